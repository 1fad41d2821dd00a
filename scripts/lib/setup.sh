# Shared by the scripts: installs what is missing, builds,
# prepares the build tree's Wine prefix, and starts a private X server.
# Sourced, not run.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_native="$repo/build/native"

# Chooses the Windows build the functions below work on, by its CMake preset
# (windows, windows-clang or windows-x64). Each build tree has its own Wine
# prefixes; a 64-bit build's are made and run by the 64-bit Wine (such a
# prefix is 64-bit, with 32-bit support beside it).
#   use_windows_build PRESET
use_windows_build() {
    windows_preset=$1
    build_windows="$repo/build/$1"
    wine_prefix="$build_windows/wine-prefix"   # the tests', with a virtual desktop
    run_prefix="$build_windows/wine-run"       # scripts/run's: windows on the user's own desktop
    wine_template="$build_windows/wine-template"  # what every prefix of the tree is made from
    case $1 in
        *-x64) wine=$(command -v wine64 || echo /usr/lib/wine/wine64) ;;  # Debian keeps it out of the PATH
        *) wine=wine ;;
    esac
}
use_windows_build windows
cjk_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
cjk_face="WenQuanYi Micro Hei"

# Wine runs without address space randomization where the system allows it
# (cmake/wine-exec.in says why): "${no_aslr[@]}" before a command that starts
# Wine, or run_wine for the chosen build's Wine.
no_aslr=()
setarch "$(uname -m)" -R true 2>/dev/null && no_aslr=(setarch "$(uname -m)" -R)
run_wine() { "${no_aslr[@]}" "$wine" "$@"; }

# Wine's errors on, its fixme notes off (see cmake/wine-exec.in).
export WINEDEBUG=fixme-all
# Neither Mono nor Gecko: the programs need neither, and installing them asks.
export WINEDLLOVERRIDES="mscoree,mshtml="

packages=(
    cmake ninja-build g++-mingw-w64-i686 googletest clang libclang-rt-14-dev
    wine wine32:i386 wine64 fonts-wine fonts-wqy-microhei xvfb xdotool x11-apps x11-utils imagemagick
)

say() { printf '%s\n' "$*" >&2; }

# A duration in seconds, as people read it: "45 s", "4 min 5 s".
elapsed() {
    if [ "$1" -lt 60 ]; then echo "$1 s"; else echo "$(($1 / 60)) min $(($1 % 60)) s"; fi
}

# A named step of a script: its name as it starts, its time and result as it
# ends. Under set -e a failing step ends the script there; its EXIT trap
# closes the step with end_open_stage.
#   stage NAME COMMAND [ARGUMENTS...]
open_stage=""
open_stage_started=0
stage() {
    open_stage=$1
    open_stage_started=$SECONDS
    shift
    say "==> $open_stage"
    "$@"
    local status=$?
    end_open_stage "$status"
    return "$status"
}

# Closes the step that stage opened, if one is open.
#   end_open_stage EXIT_CODE
end_open_stage() {
    [ -n "$open_stage" ] || return 0
    local result=""
    [ "$1" -ne 0 ] && result=", failed (exit code $1)"
    say "<== $open_stage: $(elapsed $((SECONDS - open_stage_started)))$result"
    open_stage=""
}

# Stops a run, before it builds anything, when the disk that holds build/
# has too little room for what the run would add to it. A Windows build tree
# takes about 1.3 GB, nearly all of it the Wine template (its build 40 MB,
# each prefix 4 MB), and the native tree 0.1 GB, as measured (README). The
# native tree counts unless the run builds none (--without-native).
#   check_free_disk [--without-native] PRESET...
check_free_disk() {
    local needed=200 preset free   # MB; the rest is room for logs and release zips
    if [ "${1:-}" = --without-native ]; then
        shift
    elif [ ! -d "$build_native" ]; then
        needed=$((needed + 100))
    fi
    for preset in "$@"; do
        [ -f "$repo/build/$preset/wine-template/.made-by" ] || needed=$((needed + 1300))
        [ -d "$repo/build/$preset/bin" ] || needed=$((needed + 50))
    done
    mkdir -p "$repo/build"
    free=$(df -Pm "$repo/build" | awk 'NR == 2 { print $4 }')
    if [ "$free" -lt "$needed" ]; then
        say "Too little free disk: this run needs about $needed MB for build/, and $free MB are free."
        say "Free some, or remove the build trees you no longer need (rm -rf build/windows-clang, ...)."
        return 1
    fi
    say "$free MB free; this run needs about $needed MB more for build/"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    local package
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "Installing: ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_programs() {
    cmake --preset "$windows_preset" >/dev/null
}

build_programs() {
    configure_programs
    cmake --build --preset "$windows_preset"
}

# Builds only the named targets of the chosen build, and what they need:
# a script that runs the programs need not wait for every test executable.
#   build_targets TARGET...
build_targets() {
    configure_programs
    cmake --build --preset "$windows_preset" --target "$@"
}

# The programs of the chosen build, one a line, as its configure step lists
# them (the build's own list, which every program joins in its CMakeLists.txt).
program_list() {
    cat "$build_windows/programs.txt"
}

build_native_tests() {
    cmake --preset native >/dev/null
    cmake --build --preset native
}

# Every prefix of a build tree is made from the tree's template: a prefix made
# once by wineboot, with Wine's own "MS Sans Serif" and friends copied in (a
# fresh prefix has none), and a CJK font that stands in for the ones Wine
# links to for Chinese, Japanese and Korean text, so that such captions show
# as text rather than boxes. Nearly all of a prefix's 1.3 GB are the DLLs and
# programs that wineboot copies from Wine, which Wine only reads: a prefix
# takes the template's files as hard links, and has copies of its own of the
# files Wine writes to (the registry, win.ini and system.ini). The template is
# made anew, and its prefixes with it, when the Wine that made it changes.
# check_template_untouched shows afterwards that no prefix wrote through a link.
#   prepare_template
prepare_template() {
    local made="$wine_template/.made-by"
    local wine_version
    wine_version=$("$wine" --version)
    [ -f "$made" ] && [ "$(cat "$made")" = "$wine_version" ] && return 0
    local started=$SECONDS
    # Said in full: the first run of a build tree spends some 15 s here in silence.
    say "Making the Wine template $wine_template, once for this build tree and this Wine:"
    say "  wineboot fills it with Wine's DLLs and programs (1.3 GB, some 15 s) ..."
    rm -rf "$wine_template"
    mkdir -p "$wine_template"
    WINEPREFIX="$wine_template" run_wine wineboot -i >/dev/null 2>&1
    say "  copying Wine's fonts in, and a CJK font for Chinese, Japanese and Korean captions ..."
    cp /usr/share/wine/fonts/* "$wine_template/drive_c/windows/Fonts/"
    cp "$cjk_font" "$wine_template/drive_c/windows/Fonts/"
    local linked
    for linked in "MS UI Gothic" SimSun Gulim PMingLiU; do
        prefix_reg "$wine_template" 'HKCU\Software\Wine\Fonts\Replacements' /v "$linked" /d "$cjk_face"
    done
    # The server writes the registry out as it ends.
    WINEPREFIX="$wine_template" wineserver -w
    printf '%s\n' "$wine_version" >"$made"
    say "  made, in $(elapsed $((SECONDS - started)))"
}

# Files of the template that changed after it was made, one a line: what a
# prefix wrote through a hard link. Nothing, as a rule.
template_changes() {
    [ -f "$wine_template/.made-by" ] || return 0
    find "$wine_template" -newer "$wine_template/.made-by" ! -type d
}

# Fails, naming them, if a prefix wrote to a file it shares with the template.
check_template_untouched() {
    local changed
    changed=$(template_changes)
    [ -z "$changed" ] && return 0
    say "A Wine prefix wrote to files it shares with $wine_template:"
    printf '%s\n' "$changed" >&2
    return 1
}

# A prefix, made from the template if it is not there yet (prepare_template
# first), at a DPI of its own.
#   prepare_prefix PREFIX [DPI] [desktop|plain]
# A test prefix has a virtual desktop, without which every teardown of a
# shown window waits 2 s for a window manager.
prepare_prefix() {
    local prefix=$1 dpi=${2:-96} kind=${3:-desktop}
    local stamp="$prefix/.prepared-$dpi-$kind" made
    made="$(cat "$wine_template/.made-by") $(stat -c %i "$wine_template")"
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$made" ] && return 0
    say "Preparing the Wine prefix $prefix"
    rm -rf "$prefix"
    mkdir -p "$prefix"
    cp -a --link "$wine_template/drive_c" "$prefix/"
    cp -a "$wine_template/dosdevices" "$wine_template/.update-timestamp" "$wine_template"/*.reg "$prefix/"
    local written
    for written in win.ini system.ini; do
        cp -p --remove-destination "$wine_template/drive_c/windows/$written" "$prefix/drive_c/windows/$written"
    done
    if [ "$kind" = desktop ]; then
        prefix_reg "$prefix" 'HKCU\Software\Wine\Explorer' /v Desktop /d Default
        prefix_reg "$prefix" 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768
    fi
    prefix_reg "$prefix" 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi"
    WINEPREFIX="$prefix" wineserver -w
    printf '%s\n' "$made" >"$stamp"
}

# scripts/run's prefix, made from the template (prepare_template first):
# windows shown on the user's own display, each with the title bar that Wine
# draws itself (icon, caption, buttons), as on Windows. Without that Wine
# leaves the frame to the window manager, which draws no Windows icon and
# no system menu, and without one there is no frame at all (README says why
# this, and not a virtual desktop).
#   prepare_run_prefix
prepare_run_prefix() {
    prepare_prefix "$run_prefix" 96 plain
    local stamp="$run_prefix/.title-bars-by-wine"
    [ -f "$stamp" ] && return 0
    prefix_reg "$run_prefix" 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N
    WINEPREFIX="$run_prefix" wineserver -w
    : >"$stamp"
}

prefix_reg() {
    local prefix=$1
    shift
    WINEPREFIX="$prefix" run_wine reg add "$@" /f >/dev/null 2>&1
}

# A wineserver that stays up between test processes makes each start ~0.1 s.
# So does a desktop that stays up (see tests/support/desktop_keeper.cpp).
# A server left by an earlier run may belong to another X display: end it first.
start_wineserver() {
    local prefix=$1
    stop_wineserver "$prefix"
    WINEPREFIX="$prefix" wineserver -p
    WINEPREFIX="$prefix" run_wine cmd /c exit 0 >/dev/null 2>&1
    WINEPREFIX="$prefix" setsid "${no_aslr[@]}" "$wine" "$build_windows/bin/desktop_keeper.exe" >/dev/null 2>&1 </dev/null &
}

stop_wineserver() {
    WINEPREFIX="$1" wineserver -k 2>/dev/null || true
}

# Starts Xvfb on a display no one else uses and exports DISPLAY. Each call
# starts another server; stop_xvfb ends them all.
xvfb_pids=()
start_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" </dev/null >/dev/null 2>&1 &
    xvfb_pids+=($!)
    local tries=0
    while [ ! -s "$display_file" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
    rm -f "$display_file"
}

stop_xvfb() {
    local pid
    for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    xvfb_pids=()
}

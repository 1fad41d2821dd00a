#include "link_opener.h"

#include "wide_text.h"
#include "ui/com.h"
#include "ui/system_library.h"

namespace tessaly {
namespace {

ShellLinkOpener::ShellExecuteFunction ShellsOwn() {
    // The shell is loaded when the first link is opened rather than at start:
    // it brings a dozen DLLs with it, a twentieth of the program's start-up.
    static const auto shellExecute = ui::LookUp<ShellLinkOpener::ShellExecuteFunction>(
        ui::LoadSystemLibrary("shell32.dll"), "ShellExecuteW");
    return shellExecute;
}

// Wine says so through a function of its own in ntdll, which Windows lacks.
bool RunsOnWine() { return ui::LookUp<FARPROC>(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

}  // namespace

std::size_t ShellLinkOpener::LongestTargetOfTheShell() {
    return RunsOnWine() ? kWineShellLongestTarget : kLongestTarget;
}

void ShellLinkOpener::Open(HWND owner, const LinkText& target) {
    if (target.size() > longestTarget_) return;
    const ShellExecuteFunction shellExecute = shellExecute_ ? shellExecute_ : ShellsOwn();
    // Some targets are opened through shell extensions, which need COM.
    ui::ComApartment::Enter();
    // No parameters and no working directory: a target that names a program
    // gets no stray argument, and starts in the caller's directory. A target
    // that cannot be opened is the shell's to report, not ours.
    if (shellExecute) shellExecute(owner, L"open", WideText(target), nullptr, nullptr, SW_SHOW);
}

}  // namespace tessaly

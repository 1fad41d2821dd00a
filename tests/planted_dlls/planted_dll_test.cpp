// Each real program, copied into a folder that also holds a DLL under the
// name of one that Windows' modules, or Wine's, load by name, and run with
// that name looked for in the program's folder first: as Windows does for
// any name that is not a known DLL, and as Wine does when its settings for
// the program make the name native first. The program starts, an
// accessibility client asks for its window's object, its About dialog opens
// and closes, Tessaly opens a link; a planted DLL that the program can keep
// out is never loaded; of the others, the test says which loaded.
#include "tests/support/accessibility_reader.h"
#include "tests/programs/programs.h"
#include "tests/support/input.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace testing_support;

struct PlantedName {
    const char* dll;
    bool keptOut;          // whether the program keeps a DLL of this name out
    const char* loadedBy;  // who loads it by name, and when
};

void PrintTo(const PlantedName& name, std::ostream* out) { *out << name.dll; }

const PlantedName kPlantedNames[] = {
    // DLL              kept out  loaded by name by, and when
    {"uxtheme.dll",     true,     "user32, as the first window class is registered"},
    {"comctl32.dll",    true,     "user32, for the About dialog's controls (common controls 6, from the manifest)"},
    {"oleacc.dll",      true,     "the program, when a client first asks for a window's object"},
    {"oleaut32.dll",    true,     "the program and oleacc, which imports it, for that client"},
    {"shell32.dll",     true,     "Tessaly, at its first link"},
    {"shlwapi.dll",     true,     "shell32, which imports it"},
    {"shcore.dll",      true,     "shlwapi, which imports it"},
    // Under Wine, Wine's own modules load these before the program's code
    // runs, or through delayed imports, which look in the program's folder
    // first whatever the program said.
    {"version.dll",     false,    "Wine's user32, which imports it, before WinMain"},
    {"zlib1.dll",       false,    "Wine's user32, which imports it, before WinMain"},
    {"imm32.dll",       false,    "Wine's user32 as it starts, before WinMain"},
    {"ole32.dll",       false,    "a delayed import of Wine's imm32, as the first window is made"},
    {"combase.dll",     false,    "ole32, which imports it, in that same load"},
    {"rpcrt4.dll",      false,    "ole32, which imports it, in that same load"},
    {"msimg32.dll",     false,    "a delayed import of Wine's uxtheme, as it first draws a dialog's controls"},
};

// Windows' name for the DLL is its file name; Wine's load order names it without ".dll".
std::wstring LoadOrderName(const char* dll) {
    std::string name(dll);
    if (name.size() > 4 && name.ends_with(".dll")) name.resize(name.size() - 4);
    return std::wstring(name.begin(), name.end());
}

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Under Wine, the DLL's name looked for in the program's folder first, as
// Windows looks for any name that is not a known DLL, for the processes of
// this exe's name started while this lives. Wine reads it from the settings
// of the exe's name when a process starts. (WINEDLLOVERRIDES, which says
// the same, comes from the Unix environment: a process under Wine cannot
// set it for the processes it starts.)
class NativeFirst {
public:
    NativeFirst(const std::wstring& exeName, const std::wstring& dll)
        : settings_(L"Software\\Wine\\AppDefaults\\" + exeName) {
        if (!UnderWine()) return;
        const std::wstring order = L"native,builtin";
        const auto bytes = static_cast<DWORD>((order.size() + 1) * sizeof(wchar_t));
        set_ = RegSetKeyValueW(HKEY_CURRENT_USER, (settings_ + L"\\DllOverrides").c_str(), dll.c_str(), REG_SZ,
                               order.c_str(), bytes) == ERROR_SUCCESS;
    }
    ~NativeFirst() {
        if (!set_) return;
        RegDeleteTreeW(HKEY_CURRENT_USER, settings_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, settings_.c_str());
    }
    NativeFirst(const NativeFirst&) = delete;
    NativeFirst& operator=(const NativeFirst&) = delete;

    // Whether the program will look in its own folder first (on Windows, as it always does).
    bool holds() const { return set_ || !UnderWine(); }

private:
    std::wstring settings_;  // the exe's own, under HKEY_CURRENT_USER
    bool set_ = false;
};

// The programs that loaded the planted DLL so far, one per load, as its log says.
std::vector<std::string> LoadersIn(const std::wstring& log) {
    std::vector<std::string> loaders;
    const ui::UniqueFile file(
        CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return loaders;
    std::wstring text(1 << 14, L'\0');
    DWORD read = 0;
    ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
    text.resize(read / sizeof(wchar_t));
    for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        const std::wstring line = text.substr(start, end - start);
        loaders.push_back(Narrow(line.substr(line.find(L'\t') + 1)));
    }
    return loaders;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += "\n  " + line;
    return joined;
}

// Tessaly's first link, chosen from the keyboard: Alt selects "About The
// Author", Right moves to Links, Down opens it on its first item.
void ChooseFirstLink(HWND window) {
    PostMenuKey(window, 0);
    PostVirtualKey(window, VK_RIGHT);
    OpenPopupWithKey(window, VK_DOWN);
    PostVirtualKey(window, VK_RETURN);
}

// The About dialog opened from the menu bar, and closed with Enter.
void OpenAndCloseAbout(const ProgramEntry& program, HWND window) {
    ChooseAbout(window, program.aboutPosition);
    HWND dialog = nullptr;
    ASSERT_TRUE((dialog = WaitForAboutDialog(window)) != nullptr) << "no About dialog";
    SetForegroundWindow(dialog);
    GUITHREADINFO thread{sizeof thread};
    ASSERT_TRUE(WaitUntil([&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread) && thread.hwndFocus &&
               IsChild(dialog, thread.hwndFocus);
    })) << "the dialog has no focus inside";
    PostKey(thread.hwndFocus, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "Enter closes the dialog";
}

// What loads DLLs once the window is there: an accessibility client asking
// for the window's object, the About dialog, and (where `recorder` names a
// target the program's first link opens) that link.
void UseWhatLoadsDllsLater(const ProgramEntry& program, HWND window, const std::wstring& recorder) {
    {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(window);
        ASSERT_TRUE(object) << "no accessible object from the program";
        EXPECT_EQ(NameOf(*object.get()), program.caption);
    }
    OpenAndCloseAbout(program, window);
    if (!recorder.empty()) {
        ChooseFirstLink(window);
        const std::wstring started = recorder + L".log";
        EXPECT_TRUE(WaitUntil([&] { return GetFileAttributesW(started.c_str()) != INVALID_FILE_ATTRIBUTES; }))
            << "the link's target was not started";
    }
    EXPECT_TRUE(RoundTrip(window)) << "the program goes on";
}

class PlantedDll : public testing::TestWithParam<std::tuple<ProgramEntry, PlantedName>> {
protected:
    void SetUp() override { ASSERT_TRUE(com_.started()); }

    ClientApartment com_;
};

TEST_P(PlantedDll, IsNotLoadedWhereTheProgramCanKeepItOut) {
    const auto& [program, planted] = GetParam();
    const TempFolder folder(L"planted");
    const TempFolder targets(L"planted-targets");
    // A name of the case's own for the exe: Wine's settings go by it.
    const std::wstring exeName = Wide(program.name) + L"-" + LoadOrderName(planted.dll) + L".exe";
    const std::wstring exe = folder.File(exeName);
    ASSERT_TRUE(CopyFileW(ExeOf(program).c_str(), exe.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((BinFolder() + L"\\planted_dll.dll").c_str(), folder.File(Wide(planted.dll)).c_str(), FALSE));
    // Tessaly alone opens links; its one link starts the recorder.
    const bool opensLinks = std::string(program.name) == "Tessaly";
    const std::wstring recorder = targets.File(L"recorder.exe");
    if (opensLinks) {
        ASSERT_TRUE(CopyFileW((BinFolder() + L"\\recorder.exe").c_str(), recorder.c_str(), FALSE));
        folder.Write(L"URL.txt", "Record," + Narrow(recorder) + "\r\n");
    }
    const NativeFirst order(exeName, LoadOrderName(planted.dll));
    ASSERT_TRUE(order.holds()) << "Wine's settings could not be written";

    // A folder that a run cut short left behind may come back under the same name.
    const std::wstring log = folder.File(L"planted.log");
    DeleteFileW(log.c_str());

    RunningProgram running(exe);
    ASSERT_TRUE(running.started());
    // A program whose own modules import the name does not start once the DLL declines.
    HWND window = nullptr;
    WaitUntil([&] { return (window = running.WaitForWindow(program.caption, 0)) || running.WaitForExit(0); });
    if (window) {
        UseWhatLoadsDllsLater(program, window, opensLinks ? recorder : std::wstring());
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(running.WaitForExit(), 0u);
    }
    const std::vector<std::string> loaders = LoadersIn(log);
    if (!planted.keptOut) {
        if (!loaders.empty()) std::printf("%s loaded, beyond the program's reach: %s\n", planted.dll, planted.loadedBy);
        return;
    }
    EXPECT_NE(window, nullptr) << "the program did not start";
    EXPECT_TRUE(loaders.empty()) << planted.dll << ", planted beside the program, was loaded by" << Joined(loaders);
}

INSTANTIATE_TEST_SUITE_P(Programs, PlantedDll,
                         testing::Combine(testing::ValuesIn(Programs()), testing::ValuesIn(kPlantedNames)),
                         [](const auto& info) {
                             std::string dll = std::get<1>(info.param).dll;
                             dll.resize(dll.find('.'));
                             return std::string(std::get<0>(info.param).name) + "_" + dll;
                         });

}  // namespace

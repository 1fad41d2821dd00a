#include "program_runner.h"

#include "author_dialog_driver.h"
#include "input.h"
#include "wait.h"

#include <vector>

namespace testing_support {
namespace {

constexpr UINT kRespondTimeoutMs = 2000;

struct WindowSearch {
    DWORD processId;
    const char* caption;  // null: any visible window
    HWND except;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window) || window == search.except) return TRUE;
    if (search.caption) {
        char caption[256] = {};
        GetWindowTextA(window, caption, sizeof caption);
        if (std::string(caption) != search.caption) return TRUE;
    }
    search.found = window;
    return FALSE;
}

HWND FindProgramWindow(DWORD processId, const char* caption, HWND except) {
    WindowSearch search{processId, caption, except, nullptr};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct ProcessWindows {
    DWORD processId;
    std::vector<std::string> shown;
};

BOOL CALLBACK CollectShown(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<ProcessWindows*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window)) return TRUE;
    char name[256] = {};
    if (!GetWindowTextA(window, name, sizeof name)) GetClassNameA(window, name, sizeof name);
    search.shown.emplace_back(name);
    return TRUE;
}

}  // namespace

std::wstring BinFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring folder(path.data(), length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

RunningProgram::RunningProgram(const std::wstring& exe) {
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        return;
    CloseHandle(process.hThread);
    process_.reset(process.hProcess);
    processId_ = process.dwProcessId;
    WaitForInputIdle(process.hProcess, kStartTimeoutMs);
}

RunningProgram::~RunningProgram() {
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), kExitTimeoutMs);
    }
}

HWND RunningProgram::WaitForWindow(const char* caption, DWORD timeoutMs) {
    // Waits for the program to show a window, whatever its caption, and then
    // looks for the caption once: a wrong one fails as soon as it shows.
    WaitUntil([&] { return FindProgramWindow(processId_, nullptr, nullptr) || WaitForExit(0); }, timeoutMs);
    return FindProgramWindow(processId_, caption, nullptr);
}

std::optional<DWORD> RunningProgram::WaitForExit(DWORD timeoutMs) {
    if (!process_ || WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.get(), &exitCode);
    return exitCode;
}

bool RunningProgram::Responds(HWND window) const { return RoundTrip(window, kRespondTimeoutMs); }

bool RunningProgram::ShowsAnotherWindow(HWND window) const {
    return FindProgramWindow(processId_, nullptr, window) != nullptr;
}

std::vector<std::string> ShownWindowsOf(DWORD processId) {
    ProcessWindows search{processId};
    EnumWindows(&CollectShown, reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

namespace {

// The menu loop of the other process takes one step at a time: the next is
// posted once the program has come back to its queue twice (the first answer
// may come before the step was read, from the same wait that reads it).
void AfterStep(HWND window) {
    RoundTrip(window);
    RoundTrip(window);
}

DWORD ThreadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

bool InMenuMode(HWND window) {
    GUITHREADINFO thread{sizeof thread};
    return GetGUIThreadInfo(ThreadOf(window), &thread) && (thread.flags & GUI_INMENUMODE);
}

}  // namespace

int PopupMenusShown(HWND window) {
    int shown = 0;
    for (HWND popup = nullptr; (popup = FindWindowExA(nullptr, popup, "#32768", nullptr));)
        shown += ThreadOf(popup) == ThreadOf(window) && IsWindowVisible(popup);
    return shown;
}

void PostMenuKey(HWND window, char letter) {
    // A menu key that comes while the last menu loop is still ending is lost.
    WaitUntil([&] { return !InMenuMode(window); });
    PostMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(letter));
    // The menu loop has begun; the system menu opens its popup with a key the
    // loop posts to itself, so a step posted before the popup shows is taken
    // too early.
    WaitUntil([&] { return InMenuMode(window); });
    if (letter == ' ') WaitUntil([&] { return PopupMenusShown(window) > 0; });
    AfterStep(window);
}

void PostVirtualKey(HWND window, UINT key) {
    PostKey(window, key);
    AfterStep(window);
}

void OpenPopupWithKey(HWND window, UINT key) {
    const int before = PopupMenusShown(window);
    PostKey(window, key);
    WaitUntil([&] { return PopupMenusShown(window) > before; });
    AfterStep(window);
}

void PostCharacter(HWND window, char character) {
    PostMessageA(window, WM_CHAR, static_cast<unsigned char>(character), 1);
    AfterStep(window);
}

// Alt selects the bar's first item; Right walks to About; Enter chooses it.
void ChooseAbout(HWND window, int position) {
    PostMenuKey(window, 0);
    for (int step = 0; step < position; ++step) PostVirtualKey(window, VK_RIGHT);
    PostVirtualKey(window, VK_RETURN);
}

HWND WaitForAboutDialog(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const auto dialogShown = [processId] {
        for (HWND dialog = nullptr; (dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr));) {
            DWORD owner = 0;
            GetWindowThreadProcessId(dialog, &owner);
            if (owner == processId && IsWindowVisible(dialog)) return true;
        }
        return false;
    };
    WaitUntil(dialogShown);
    return AboutDialogOf(window);
}

HWND AboutDialogOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HWND dialog = nullptr;
    while ((dialog = FindWindowExA(nullptr, dialog, "#32770", about::testing::kDialogCaption))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(dialog, &owner);
        if (owner == processId && IsWindowVisible(dialog)) return dialog;
    }
    return nullptr;
}

}  // namespace testing_support

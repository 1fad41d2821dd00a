// Starts a real program of this build as its own process, finds its main
// window, drives it with posted messages and waits for its exit code.
#pragma once

#include "ui/handles.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The folder that holds the test executable, and with it every program.
std::wstring BinFolder();

inline constexpr DWORD kStartTimeoutMs = 20000;
inline constexpr DWORD kExitTimeoutMs = 20000;

class RunningProgram {
public:
    // Starts `exe` in its own folder. Check started() before anything else.
    explicit RunningProgram(const std::wstring& exe);
    // Ends the program if the test has not already done so.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return static_cast<bool>(process_); }

    // The program's visible top-level window with this caption (null: any),
    // once it shows a window: null if the window it shows has another caption.
    HWND WaitForWindow(const char* caption, DWORD timeoutMs = kStartTimeoutMs);
    // The exit code, once the process has ended; none if it is still running.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kExitTimeoutMs);
    // True while the program answers messages.
    bool Responds(HWND window) const;
    // Whether the program shows a visible top-level window besides `window`.
    bool ShowsAnotherWindow(HWND window) const;

private:
    ui::UniqueKernelHandle process_;
    DWORD processId_ = 0;
};

// The visible top-level windows of a process, by caption (class name when
// untitled).
std::vector<std::string> ShownWindowsOf(DWORD processId);

// Keyboard steps posted to a program's window, each once the program has
// taken the one before, the way the menu loop reads them: a menu key (WM_SYSCOMMAND SC_KEYMENU with the
// letter, 0 for the bare Alt key), virtual keys, or characters.
void PostMenuKey(HWND window, char letter);
void PostVirtualKey(HWND window, UINT key);
void PostCharacter(HWND window, char character);
// A key that opens a popup (Down on the bar, Right on a popup's item): the
// next step waits until the popup shows.
void OpenPopupWithKey(HWND window, UINT key);
// How many popup menus the program of `window` shows.
int PopupMenusShown(HWND window);

// The About dialog of the program of `window`, opened from its menu bar:
// chooses "About The Author", the bar's item at `position`, from the keyboard.
void ChooseAbout(HWND window, int position);
// The visible About dialog of the process that owns `window`, or null.
HWND AboutDialogOf(HWND window);
// The same, once the process shows a dialog: null if the dialog it shows is
// not the About dialog, or if none shows in time.
HWND WaitForAboutDialog(HWND window);

}  // namespace testing_support

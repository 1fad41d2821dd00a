// Driving a window's own menu loop in-process from the keyboard, one step
// each time the loop tells its owner (WM_ENTERIDLE, MSGF_MENU) that it has
// handled all that came before and waits for input: a look at what is open,
// then a key. No step waits a fixed time. The commands the window gets
// while the loop runs are kept, in the order they came.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace testing_support {

class MenuLoop {
public:
    // How the loop opens: as Alt does, the menu bar's first item selected,
    // or as Alt+Space does, the system menu open on its first entry.
    enum class Start { kMenuBar, kSystemMenu };

    struct Step {
        Step(UINT key) : key(key) {}  // a key alone, with nothing to look at
        Step(std::function<void()> look, UINT key) : look(std::move(look)), key(key) {}

        std::function<void()> look;  // may be empty
        UINT key;
    };

    // A command that reached the window: WM_COMMAND with the id in its low
    // word, or WM_SYSCOMMAND with the whole of wParam.
    struct Command {
        UINT message;
        UINT id;
        bool operator==(const Command&) const = default;
    };

    MenuLoop(HWND window, std::vector<Step> steps, Start start = Start::kMenuBar)
        : window_(window), steps_(std::move(steps)), start_(start) {}
    MenuLoop(const MenuLoop&) = delete;
    MenuLoop& operator=(const MenuLoop&) = delete;

    // Opens the menu, takes the steps and leaves the loop, if the last key
    // has not left it already; then lets the window handle what the loop
    // posted on its way out. Fails if the loop had not ended by the wait's
    // timeout.
    testing::AssertionResult Run();

    // The WM_COMMAND and WM_SYSCOMMAND the window got from Run's start to
    // its end, but for the SC_KEYMENU that opened the menu.
    const std::vector<Command>& Commands() const { return commands_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Next();

    HWND window_;
    std::vector<Step> steps_;
    Start start_;
    std::size_t next_ = 0;
    WNDPROC original_ = nullptr;
    bool inLoop_ = false;
    bool ended_ = false;
    bool gaveUp_ = false;
    bool drained_ = false;
    std::vector<Command> commands_;
};

void PrintTo(const MenuLoop::Command& command, std::ostream* out);

// The window that shows a popup menu of this thread (class #32768), or null.
HWND PopupWindowOf(HMENU popup);

}  // namespace testing_support

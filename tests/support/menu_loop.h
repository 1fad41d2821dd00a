// Driving a window's own menu loop in-process from the keyboard, one step
// each time the loop tells its owner (WM_ENTERIDLE, MSGF_MENU) that it has
// handled all that came before and waits for input: a look at what is open,
// then a key. No step waits a fixed time.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace testing_support {

class MenuLoop {
public:
    struct Step {
        std::function<void()> look;  // may be empty
        UINT key;
    };

    MenuLoop(HWND window, std::vector<Step> steps) : window_(window), steps_(std::move(steps)) {}
    MenuLoop(const MenuLoop&) = delete;
    MenuLoop& operator=(const MenuLoop&) = delete;

    // Opens the menu bar as the Alt key does, takes the steps and leaves the
    // loop; false if the loop had not ended after the wait's timeout.
    bool Run();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Next();

    HWND window_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    WNDPROC original_ = nullptr;
    bool ended_ = false;
    bool gaveUp_ = false;
};

// The window that shows a popup menu of this thread (class #32768), or null.
HWND PopupWindowOf(HMENU popup);

}  // namespace testing_support

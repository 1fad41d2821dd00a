#include "menu_loop.h"

#include "input.h"
#include "wait.h"
#include "window_test_support.h"

#include <string>

namespace testing_support {
namespace {

constexpr char kProperty[] = "MenuLoopTest";
constexpr UINT_PTR kGiveUpTimer = 0x7E57;

}  // namespace

bool MenuLoop::Run() {
    SetPropA(window_, kProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuLoop::Procedure)));
    SetTimer(window_, kGiveUpTimer, kWaitTimeoutMs, nullptr);
    PostMessageA(window_, WM_SYSCOMMAND, SC_KEYMENU, 0);
    WaitUntil([this] { return ended_; }, 2 * kWaitTimeoutMs);
    KillTimer(window_, kGiveUpTimer);
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropA(window_, kProperty);
    return ended_ && !gaveUp_;
}

LRESULT CALLBACK MenuLoop::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<MenuLoop*>(GetPropA(window, kProperty));
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) self->Next();
    if (message == WM_EXITMENULOOP) self->ended_ = true;
    if (message == WM_TIMER && wParam == kGiveUpTimer) {
        self->gaveUp_ = true;
        PostMessageA(window, WM_CANCELMODE, 0, 0);
        return 0;
    }
    return CallWindowProcA(self->original_, window, message, wParam, lParam);
}

void MenuLoop::Next() {
    if (next_ == steps_.size()) {
        ++next_;
        PostMessageA(window_, WM_CANCELMODE, 0, 0);  // leaves the loop
    }
    if (next_ > steps_.size()) return;
    const Step& step = steps_[next_++];
    if (step.look) step.look();
    PostKey(window_, step.key);
}

HWND PopupWindowOf(HMENU popup) {
    for (HWND window : ThreadWindows()) {
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        if (std::string(className) == "#32768" && IsWindowVisible(window) &&
            reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)) == popup)
            return window;
    }
    return nullptr;
}

}  // namespace testing_support

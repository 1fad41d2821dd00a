/*
 * Drives one menu loop by replacing the window's procedure for as long as the loop lasts. Run
 * installs Procedure and posts the command that opens the menu; each WM_ENTERIDLE then reaches
 * Next, which posts one key, or cancels the loop when no steps are left. Run and Procedure share
 * the object's flags, and nothing resets them or the step counter, so one MenuLoop serves one Run.
 */
#include "menu_loop.h"

#include "input.h"
#include "wait.h"
#include "window_test_support.h"

#include <ostream>
#include <string>

namespace testing_support {
namespace {

constexpr char kProperty[] = "MenuLoopTest";
constexpr UINT_PTR kGiveUpTimer = 0x7E57;
// Posted once the loop has ended: what the loop posted before it, the
// chosen command among it, has been handled when it arrives.
constexpr UINT kDrained = WM_APP + 0x7E5;
constexpr WPARAM kSystemCommandMask = 0xFFF0;  // the low four bits are the system's own

}  // namespace

testing::AssertionResult MenuLoop::Run() {
    // Set before the procedure is swapped: Procedure finds its object through this property and
    // uses the pointer unchecked, from the first message on.
    SetPropA(window_, kProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuLoop::Procedure)));
    // Bounds a loop that stalls. The menu loop dispatches timer messages too, so Procedure gets
    // this one even while a menu is open.
    SetTimer(window_, kGiveUpTimer, kWaitTimeoutMs, nullptr);
    // Alt+Space names the system menu by its key, the space; Alt names no item.
    PostMessageA(window_, WM_SYSCOMMAND, SC_KEYMENU, start_ == Start::kSystemMenu ? ' ' : 0);
    // Given up, the loop may still be leaving; given up without one, it never came.
    WaitUntil([this] { return ended_ || (gaveUp_ && !inLoop_); }, 2 * kWaitTimeoutMs);
    KillTimer(window_, kGiveUpTimer);
    PostMessageA(window_, kDrained, 0, 0);
    WaitUntil([this] { return drained_; });
    // Undone in the reverse order, so that no message meets Procedure without its property.
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropA(window_, kProperty);

    // A loop that the timer cancelled has set both ended_ and gaveUp_, so having ended is not yet
    // success.
    if (!ended_) return testing::AssertionFailure() << "the menu loop did not end";
    if (gaveUp_)
        return testing::AssertionFailure() << "the menu loop waited on after " << next_ << " of " << steps_.size()
                                           << " steps, and was cancelled";
    if (!drained_) return testing::AssertionFailure() << "the window stopped reading its queue";
    return testing::AssertionSuccess();
}

LRESULT CALLBACK MenuLoop::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<MenuLoop*>(GetPropA(window, kProperty));
    switch (message) {
        case WM_ENTERIDLE:
            // Dialogs send WM_ENTERIDLE as well, with another wParam; those must not use up a
            // step.
            if (wParam == MSGF_MENU) self->Next();
            break;
        case WM_ENTERMENULOOP: self->inLoop_ = true; break;
        case WM_EXITMENULOOP:
            self->inLoop_ = false;
            self->ended_ = true;
            break;
        case WM_TIMER:
            if (wParam != kGiveUpTimer) break;
            self->gaveUp_ = true;
            KillTimer(window, kGiveUpTimer);
            PostMessageA(window, WM_CANCELMODE, 0, 0);
            return 0;
        case kDrained: self->drained_ = true; return 0;
        case WM_COMMAND: self->commands_.push_back({message, LOWORD(wParam)}); break;
        case WM_SYSCOMMAND:
            // A wParam of 0xF101 masks to 0xF100, SC_KEYMENU, and is left out. Other commands are
            // kept unmasked.
            if ((wParam & kSystemCommandMask) != SC_KEYMENU)
                self->commands_.push_back({message, static_cast<UINT>(wParam)});
            break;
    }
    return CallWindowProcA(self->original_, window, message, wParam, lParam);
}

void MenuLoop::Next() {
    // With two steps, the first two idles post keys, the third posts the cancel and moves next_ to
    // 3, and later idles do nothing.
    if (next_ == steps_.size()) {
        ++next_;
        PostMessageA(window_, WM_CANCELMODE, 0, 0);  // leaves the loop
    }
    if (next_ > steps_.size()) return;
    const Step& step = steps_[next_++];
    if (step.look) step.look();
    PostKey(window_, step.key);
}

void PrintTo(const MenuLoop::Command& command, std::ostream* out) {
    const char* message = command.message == WM_COMMAND      ? "WM_COMMAND "
                          : command.message == WM_SYSCOMMAND ? "WM_SYSCOMMAND "
                                                             : "message ";
    *out << message << command.id;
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

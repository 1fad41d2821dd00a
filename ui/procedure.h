// The one window-procedure thunk of every form: it keeps `this` with the
// window from its first message on, hands each message to the form, and
// forgets the window on WM_NCDESTROY. Instantiated as a window procedure for
// top-level forms and as a dialog procedure for modal ones.
#pragma once

#include <windows.h>

namespace ui {

struct WindowProcedure {
    using Result = LRESULT;
    static constexpr UINT kFirstMessage = WM_NCCREATE;
    static constexpr int kSlot = GWLP_USERDATA;
    static void* FormOf(LPARAM lParam) { return reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams; }
    static Result Default(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

struct DialogProcedure {
    using Result = INT_PTR;
    static constexpr UINT kFirstMessage = WM_INITDIALOG;
    static constexpr int kSlot = DWLP_USER;
    static void* FormOf(LPARAM lParam) { return reinterpret_cast<void*>(lParam); }
    static Result Default(HWND, UINT, WPARAM, LPARAM) { return FALSE; }  // the dialog manager's own handling
};

// Form provides Attach(HWND), Detach() and Dispatch(UINT, WPARAM, LPARAM).
template <class Form, class Kind>
struct Procedure {
    static typename Kind::Result CALLBACK Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* form = reinterpret_cast<Form*>(GetWindowLongPtrA(window, Kind::kSlot));
        if (message == Kind::kFirstMessage) {
            // Only the window's own start carries its form. The same message
            // again, posted or sent by another program, does nothing: its
            // parameter is no form of ours.
            if (form || !lParam) return {};
            form = static_cast<Form*>(Kind::FormOf(lParam));
            if (!form) return {};
            form->Attach(window);
            SetWindowLongPtrA(window, Kind::kSlot, reinterpret_cast<LONG_PTR>(form));
        }
        if (!form) return Kind::Default(window, message, wParam, lParam);
        const typename Kind::Result result = form->Dispatch(message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(window, Kind::kSlot, 0);
            form->Detach();
        }
        return result;
    }
};

}  // namespace ui

// FormCore: the core of every form, a program's main window (main_form.h)
// or a dialog (modal_form.h). It makes the child windows of its rows, lays
// the form out in twips at its DPI, and answers, in one place, what every
// form answers alike: painting, a change of DPI, an accessibility client,
// and a change of the system's colours.
//
// Procedure is the one window-procedure thunk of every form: it keeps the
// form with its window from the first message on, hands it each message, and
// forgets the window on WM_NCDESTROY. The first message and the last come
// once, from the system: the same again from another program does nothing.
#pragma once

#include "accessible.h"
#include "child_windows.h"
#include "form_view.h"
#include "system_messages.h"

#include <optional>

namespace ui {

// A fixed single border with the system menu, minimize button and close box.
inline constexpr DWORD kFixedSingleStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

struct FormSpec {
    const char* className;  // none for a modal form: a dialog's class is the system's
    const char* caption;
    int width, height;  // client area, twips
    DWORD style = kFixedSingleStyle;
    // The class its picture boxes and frames are registered under, as a
    // window spy names them.
    const char* containerClass = "FormContainer";
};

// Resizes the window so that its client area is exactly `client` pixels.
void SetClientSize(HWND window, SIZE client);
// The placing functions below find a monitor's work area with
// System().GetMonitorInfoA (a test's answer where Wine's is the whole screen,
// which SPI_SETWORKAREA leaves so).
// Centres the window on the work area of its monitor.
void CentreOnScreen(HWND window);
// Centres the window on another window, kept inside the work area of that
// window's monitor.
void CentreOnWindow(HWND window, HWND owner);

// Registers the container class of Derived's table once, if it has
// containers; a registration that failed is tried again the next time.
template <class Derived>
bool RegisterContainersOnce() {
    if constexpr (HasContainerWindows(Derived::kControls)) {
        static bool registered = false;
        if (!registered) registered = RegisterContainerClass(Derived::kForm.containerClass);
        return registered;
    } else {
        return true;
    }
}

class FormCore : public FormView {
protected:
    // Whether the form paints the whole of its client area, as a main window
    // does, or only its rows over the background the dialog manager erased.
    enum class Background { Painted, Erased };

    FormCore(Layout layout, const FormSpec& form, Background background);
    ~FormCore() = default;

    void Attach(HWND window);
    // The window has gone, and its child windows with it: so do the fonts.
    void Detach();

    // Takes the window's DPI, makes the fonts and creates the child windows,
    // front to back; LayOut then places them. Once a window: the form's kind
    // calls it on the window's first message. False if a child window could
    // not be made, with the system's reason in StartError.
    bool Start();
    bool Started() const { return started_; }
    DWORD StartError() const { return startError_; }
    // Sizes the client area, and places every child window and gives it its
    // font, at the form's DPI.
    void LayOut();
    // WM_DESTROY, before any handler of the form's own: no client reaches
    // the window through its accessible object from now on.
    void LetClientsGo() { accessible_.Disconnect(); }

    // The messages every form answers alike. The answer, or none for the
    // form's kind to give: WM_PAINT and WM_PRINTCLIENT paint the rows;
    // WM_DPICHANGED lays the form out again at the DPI and in the rectangle
    // it gives, if it can be the system's (dpi.h); WM_GETOBJECT gives
    // accessibility clients the form's object; a change of the system's
    // colours or of high contrast repaints the form and its children, and
    // goes on to the system.
    std::optional<LRESULT> AnswerCommon(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Paint(HDC dc) const;
    // In this order: make the new fonts; move and size the window and its
    // children; send the children the new fonts; only then release the old
    // ones, which the children held until then.
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    SIZE client_;  // twips
    Background background_;
    AccessibleLink accessible_;
    bool started_ = false;  // for the window attached
    DWORD startError_ = ERROR_SUCCESS;
};

struct WindowProcedure {
    using Result = LRESULT;
    static constexpr UINT kFirstMessage = WM_NCCREATE;
    // Answered, and not given to DefWindowProc, which on WM_NCDESTROY would
    // free the window's title.
    static constexpr Result kAnswered = 0;
    static constexpr int kSlot = GWLP_USERDATA;
    static void* FormOf(LPARAM lParam) {
        if (!lParam) return nullptr;
        return reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams;
    }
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
    static constexpr Result kAnswered = TRUE;  // the dialog manager does nothing more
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
        if (IsStrayEnd(window, message)) return Kind::kAnswered;
        const typename Kind::Result result = form->Dispatch(message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(window, Kind::kSlot, 0);
            form->Detach();
        }
        return result;
    }
};

}  // namespace ui

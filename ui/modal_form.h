// ModalForm<Derived>: a form shown modally, as a dialog over its owner. It
// runs an in-memory dialog template without controls, makes the child
// windows of its rows when the dialog loads, centres it on its owner, keeps
// its default button looking like one, and answers accessibility clients.
//
// Derived provides:
//   static constexpr ui::FormSpec kForm, whose style is the dialog's;
//   static constexpr ui::Control kControls[];
//   INT_PTR HandleMessage(UINT, WPARAM, LPARAM), ending in ModalForm's;
//   void Form_Load(), run once the controls are made and placed;
//   `friend struct ui::FormAccess;` if these are private.
#pragma once

#include "form.h"
#include "messages.h"

namespace ui {

template <class Derived>
class ModalForm : public FormCore {
public:
    // Shows the form over `owner` (over the screen if null) and returns once
    // it has been unloaded.
    void ShowModal(HWND owner) {
        owner_ = owner;
        if (!RegisterContainersOnce<Derived>()) return;
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &kTemplate.header, owner,
                                &Procedure<ModalForm, DialogProcedure>::Handle, reinterpret_cast<LPARAM>(this));
    }

protected:
    ModalForm()
        : FormCore(Derived::kControls, {Derived::kForm.width, Derived::kForm.height}, Derived::kForm.containerClass) {
        static_assert(ContainersResolve(Derived::kControls));
        static_assert(std::size(Derived::kControls) <= FormCore::kMaxRows);
    }

    void Unload(int result) { EndDialog(hwnd(), result); }

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                Load();
                return FALSE;  // Form_Load has placed the focus
            case WM_COMMAND:
                // The default button stays drawn as such while a text box has
                // the focus. Wine's dialog manager takes that look away when
                // the focus moves to a control that is not a button; putting
                // it back must wait until the dialog has finished moving it.
                if (HIWORD(wParam) == EN_SETFOCUS && IsTextBox(LOWORD(wParam)))
                    PostMessageA(hwnd(), kKeepDefaultButton, 0, 0);
                return TRUE;
            case kKeepDefaultButton:
                SendMessageA(Child(kDefaultButton), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
                return TRUE;
            case WM_PAINT: {
                PaintDc paint(hwnd());  // the dialog manager has filled the background
                PaintControls(paint.get());
                return TRUE;
            }
            case WM_PRINTCLIENT:
                PaintControls(reinterpret_cast<HDC>(wParam));
                return TRUE;
            case WM_DPICHANGED:
                // As in Form: a posted message may carry no rectangle.
                if (lParam) OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return TRUE;
            case WM_GETOBJECT:
                // A dialog procedure gives its answer through DWLP_MSGRESULT.
                if (const LRESULT answer = OnGetObject(wParam, lParam)) {
                    SetWindowLongPtrA(hwnd(), DWLP_MSGRESULT, answer);
                    return TRUE;
                }
                return FALSE;
        }
        if (ChangesColours(message, wParam)) Repaint();
        return FALSE;
    }

private:
    friend struct Procedure<ModalForm, DialogProcedure>;

    // A dialog template without controls: they are made from kControls when
    // the dialog loads. Its caption is set then too, through the ANSI function.
    struct EmptyDialogTemplate {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;  // none of each
    };
    alignas(DWORD) static constexpr EmptyDialogTemplate kTemplate{{Derived::kForm.style, 0, 0, 0, 0, 0, 0}, 0, 0, 0};
    static constexpr int kDefaultButton = DefaultButtonId(Derived::kControls);

    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DESTROY) DisconnectAccessible();
        return FormAccess::HandleMessage(static_cast<Derived&>(*this), message, wParam, lParam);
    }

    void Load() {
        SetWindowTextA(hwnd(), Derived::kForm.caption);
        if (!Start()) {
            EndDialog(hwnd(), IDCANCEL);
            return;
        }
        LayOut();
        if (kDefaultButton != kNoId) SendMessageA(hwnd(), DM_SETDEFID, kDefaultButton, 0);
        if (owner_)
            CentreOnWindow(hwnd(), owner_);
        else
            CentreOnScreen(hwnd());
        FormAccess::Load(static_cast<Derived&>(*this));
    }

    bool IsTextBox(int id) const {
        for (const Control& control : layout())
            if (control.id == id && control.kind == Kind::TextBox) return true;
        return false;
    }

    HWND owner_ = nullptr;
};

}  // namespace ui

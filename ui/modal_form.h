// ModalForm<Derived>: a form shown modally, as a dialog over its owner. The
// one file of the layer to read to know when a dialog's handlers run.
//
// A dialog is a class of its own that derives from ModalForm<itself> and
// gives its tables:
//   static constexpr ui::FormSpec kForm;        its caption, client size and dialog style
//   static constexpr ui::Control kControls[];   its controls, front to back
// and its handlers, which the layer calls:
//   std::optional<INT_PTR> OnMessage(UINT, WPARAM, LPARAM)   (if it has one)
//       with every message first, as a dialog procedure gets them (an
//       answer of TRUE says it was handled, as a dialog procedure's does;
//       none gives it to the layer);
//   void Form_Load()
//       once, when the dialog starts: its child windows exist, laid out and
//       centred on the owner, and the default button is the row with
//       BS_DEFPUSHBUTTON.
// It declares `friend class ui::ModalForm<Derived>;` for its handlers.
#pragma once

#include "failure.h"
#include "form.h"
#include "system_calls.h"

namespace ui {

template <class Derived>
class ModalForm : public FormCore {
public:
    // Shows the form over `owner` (over the screen if null) and returns once
    // it has been unloaded. If the system cannot make it, says so in a
    // message box over the owner. While a form of this kind is shown, does
    // nothing: the owner is disabled, but what is posted to it still reaches
    // it through the dialog's loop, and each request to show the form again
    // would open one more inside it, without end.
    void ShowModal(HWND owner) {
        if (shown_) return;
        shown_ = true;
        owner_ = owner;
        INT_PTR result = kNotShown;
        if (RegisterContainersOnce<Derived>())
            result = System().DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &kTemplate.header, owner,
                                                      &Procedure<ModalForm, DialogProcedure>::Handle,
                                                      reinterpret_cast<LPARAM>(this));
        if (result == kNotShown) {
            const DWORD error = GetLastError();
            ReportFailure(owner, Derived::kForm.caption, kNotOpened, StartError() ? StartError() : error);
        }
        shown_ = false;
    }

protected:
    ModalForm() : FormCore(Derived::kControls, Derived::kForm, Background::Erased) {
        static_assert(ContainersResolve(Derived::kControls) && std::size(Derived::kControls) <= kMaxRows);
    }

    void Unload(int result) { EndDialog(hwnd(), result); }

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
    // What DialogBoxIndirectParam gives when it cannot make the dialog, and
    // what Load ends it with when its child windows cannot be made.
    static constexpr INT_PTR kNotShown = -1;
    static constexpr const char* kNotOpened = "The dialog could not be opened.";
    // Per kind of form, in the program's one thread of windows.
    static inline bool shown_ = false;

    Derived& derived() { return static_cast<Derived&>(*this); }

    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DESTROY) LetClientsGo();
        if constexpr (requires { derived().OnMessage(message, wParam, lParam); }) {
            if (const std::optional<INT_PTR> answer = derived().OnMessage(message, wParam, lParam)) return *answer;
        }
        if (message == WM_INITDIALOG) {
            Load();
            return FALSE;  // Form_Load has placed the focus
        }
        // A dialog procedure gives an answer through DWLP_MSGRESULT.
        if (const std::optional<LRESULT> answer = AnswerCommon(message, wParam, lParam)) {
            SetWindowLongPtrA(hwnd(), DWLP_MSGRESULT, *answer);
            return TRUE;
        }
        return FALSE;
    }

    void Load() {
        SetWindowTextA(hwnd(), Derived::kForm.caption);
        if (!Start()) {
            EndDialog(hwnd(), kNotShown);
            return;
        }
        LayOut();
        if (kDefaultButton != kNoId) SendMessageA(hwnd(), DM_SETDEFID, kDefaultButton, 0);
        if (owner_)
            CentreOnWindow(hwnd(), owner_);
        else
            CentreOnScreen(hwnd());
        derived().Form_Load();
    }

    HWND owner_ = nullptr;
};

}  // namespace ui

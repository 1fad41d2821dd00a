#include "frmAuthor.h"

namespace about {

void ShowAuthorDialog(HWND owner) {
    frmAuthor dialog;
    dialog.ShowModal(owner);
}

INT_PTR frmAuthor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            break;
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<INT_PTR>(
                OnColourRequest(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case WM_CLOSE:
            return TRUE;  // no close button, and Alt+F4 does nothing: "Bye " is the way out
    }
    return ModalForm::HandleMessage(message, wParam, lParam);
}

void frmAuthor::Form_Load() {
    // WM_NEXTDLGCTL, unlike SetFocus, lets the dialog remember the focus. It
    // selects the whole text, as Tab does; the opening shows none selected.
    SendMessageA(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Child(kFirstFocus)), TRUE);
    SendMessageA(Child(kFirstFocus), EM_SETSEL, 0, 0);
}

void frmAuthor::OnCommand(int id, WORD code) {
    switch (id) {
        case kOkId:
            cmdOk_Click();
            break;
        case kFrame1Id:
            if (code == ui::kPointerMoved) Frame1_MouseMove();
            break;
        case kFrame2Id:
            if (code == ui::kPointerMoved) Frame2_MouseMove();
            break;
        // IDCANCEL, from Esc or Alt+F4, does nothing.
    }
}

HBRUSH frmAuthor::OnColourRequest(HDC dc, HWND control) const {
    if (control != Child(kText1Id) && control != Child(kText2Id)) return nullptr;  // the dialog's default
    // A read-only text box keeps the look of a text box: window colours.
    const ui::Colour colour = control == Child(kText1Id) ? text1Colour_ : text2Colour_;
    SetTextColor(dc, ui::Resolve(colour, COLOR_WINDOWTEXT, ui::HighContrastOn()));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

void frmAuthor::cmdOk_Click() { Unload(kOkId); }

void frmAuthor::Frame1_MouseMove() {
    SetTextColour(kText1Id, kHighlightedText);
    SetTextColour(kText2Id, kOtherText);
}

void frmAuthor::Frame2_MouseMove() {
    SetTextColour(kText2Id, kHighlightedText);
    SetTextColour(kText1Id, kOtherText);
}

void frmAuthor::SetTextColour(ControlId textBox, ui::Colour colour) {
    ui::Colour& current = textBox == kText1Id ? text1Colour_ : text2Colour_;
    // The pointer moves often: repaint only when the colour changes.
    if (current == colour) return;
    current = colour;
    InvalidateRect(Child(textBox), nullptr, TRUE);
}

}  // namespace about

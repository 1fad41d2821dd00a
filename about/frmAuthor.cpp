#include "frmAuthor.h"

#include "ui/system_messages.h"

namespace about {
namespace {

// Posted when a text box has taken the focus: the default button is to look
// like one again (see KeepDefaultButton). From WM_APP on, where the system
// defines no message.
constexpr UINT kKeepDefaultButton = WM_APP;

// Tab, Enter and Esc reach the dialog from a text box too. A multi-line edit
// asks for every key, and handles these itself by turning to its own parent
// (here a frame) as if it were the dialog: Tab and Enter would do nothing.
// Classic subclassing, not comctl32's: loading comctl32 at start-up would
// cost every program several megabytes and a tenth of its start-up time.
constexpr char kTextBoxOriginal[] = "TextBoxOriginalProcedure";

bool IsDialogKey(WPARAM key) { return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE; }

LRESULT CALLBACK TextBoxProcedure(HWND textBox, UINT message, WPARAM wParam, LPARAM lParam) {
    // Subclassed once made: a making message now, or an end while it shows,
    // comes from another program, and would make the edit start again or
    // throw its text away.
    if (message == WM_NCCREATE || message == WM_CREATE || ui::IsStrayEnd(textBox, message)) return 0;
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(textBox, kTextBoxOriginal));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(textBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropA(textBox, kTextBoxOriginal);
    }
    LRESULT result = CallWindowProcA(original, textBox, message, wParam, lParam);
    // The dialog manager asks with the key's message; others may ask without.
    if (message == WM_GETDLGCODE && lParam) {
        const MSG& key = *reinterpret_cast<const MSG*>(lParam);
        if (key.message == WM_KEYDOWN && IsDialogKey(key.wParam))
            result &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
    }
    return result;
}

void PassDialogKeysOn(HWND textBox) {
    SetPropA(textBox, kTextBoxOriginal, reinterpret_cast<HANDLE>(GetWindowLongPtrA(textBox, GWLP_WNDPROC)));
    SetWindowLongPtrA(textBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextBoxProcedure));
}

}  // namespace

void ShowAuthorDialog(HWND owner) {
    frmAuthor dialog;
    dialog.ShowModal(owner);
}

std::optional<INT_PTR> frmAuthor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_SETCURSOR:
            // Every move of the pointer over a child window asks the dialog
            // first: DefWindowProc hands WM_SETCURSOR up to the parent, naming
            // the window the pointer is over, a frame or the text box in it.
            // The cursor stays the child's own.
            if (HIWORD(lParam) == WM_MOUSEMOVE) OnPointerOver(reinterpret_cast<HWND>(wParam));
            return FALSE;
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<INT_PTR>(
                OnColourRequest(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case kKeepDefaultButton:
            KeepDefaultButton();
            return TRUE;
        case WM_CLOSE:
            return TRUE;  // no close button, and Alt+F4 does nothing: "Bye " is the way out
    }
    return std::nullopt;
}

void frmAuthor::Form_Load() {
    PassDialogKeysOn(Child(kText1Id));
    PassDialogKeysOn(Child(kText2Id));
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
        // The default button stays drawn as such while a text box has the
        // focus. Wine's dialog manager takes that look away when the focus
        // moves to a control that is not a button; putting it back must wait
        // until the dialog has finished moving it.
        case kText1Id:
        case kText2Id:
            if (code == EN_SETFOCUS) PostMessageA(hwnd(), kKeepDefaultButton, 0, 0);
            break;
        // IDCANCEL, from Esc or Alt+F4, does nothing.
    }
}

void frmAuthor::OnPointerOver(HWND window) {
    // Over a frame's own surface, its border and caption strip, and not over
    // its text box.
    if (window == Child(kFrame1Id)) Frame1_MouseMove();
    if (window == Child(kFrame2Id)) Frame2_MouseMove();
}

HBRUSH frmAuthor::OnColourRequest(HDC dc, HWND control) const {
    if (control != Child(kText1Id) && control != Child(kText2Id)) return nullptr;  // the dialog's default
    // A read-only text box keeps the look of a text box: window colours.
    const ui::Colour colour = control == Child(kText1Id) ? text1Colour_ : text2Colour_;
    SetTextColor(dc, ui::Resolve(colour, COLOR_WINDOWTEXT, ui::HighContrastOn()));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

void frmAuthor::KeepDefaultButton() { SendMessageA(Child(kOkId), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE); }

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

#include "frmAuthor.h"

#include "container_window.h"
#include "ui/form.h"

namespace about {
namespace {

// Every row's container is a row listed before it, so that it exists when
// the row's window is created.
constexpr bool ContainersComeFirst() {
    for (std::size_t row = 0; row < std::size(frmAuthor::kControls); ++row) {
        const std::string_view container = frmAuthor::kControls[row].container;
        if (container.empty()) continue;
        bool found = false;
        for (std::size_t earlier = 0; earlier < row; ++earlier)
            found |= frmAuthor::kControls[earlier].name == container;
        if (!found) return false;
    }
    return true;
}
static_assert(ContainersComeFirst());

// Fixed single border and a caption, without system menu or title-bar buttons.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION;

// A dialog template without controls: they are made from kControls when the
// dialog loads. Its caption is set then too, through the ANSI function.
struct EmptyDialogTemplate {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;  // none of each
};
alignas(DWORD) constexpr EmptyDialogTemplate kTemplate{{kDialogStyle, 0, 0, 0, 0, 0, 0}, 0, 0, 0};

struct KindStyle {
    const char* windowClass;
    DWORD style;
    DWORD extendedStyle;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

KindStyle StyleOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::PictureBox:
            return {kContainerClass, kChild | WS_CLIPCHILDREN, WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT};
        case ControlKind::Frame:
            return {kContainerClass, kChild | WS_CLIPCHILDREN | kContainerFrame, WS_EX_CONTROLPARENT};
        case ControlKind::TextBox:
            return {"EDIT", kChild | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::CommandButton:
            break;
    }
    return {"BUTTON", kChild | WS_TABSTOP, 0};
}

// Tab, Enter and Esc reach the dialog from a text box too. A multi-line edit
// asks for every key, and handles these itself by turning to its own parent
// (here a frame) as if it were the dialog: Tab and Enter would do nothing.
// Classic subclassing, not comctl32's: loading comctl32 at start-up would
// cost every program several megabytes and a tenth of its start-up time.
constexpr char kTextBoxOriginal[] = "TextBoxOriginalProcedure";

bool IsDialogKey(WPARAM key) { return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE; }

LRESULT CALLBACK TextBoxProcedure(HWND textBox, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(textBox, kTextBoxOriginal));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(textBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropA(textBox, kTextBoxOriginal);
    }
    LRESULT result = CallWindowProcA(original, textBox, message, wParam, lParam);
    if (message == WM_GETDLGCODE && lParam) {
        const MSG& key = *reinterpret_cast<const MSG*>(lParam);
        if (key.message == WM_KEYDOWN && IsDialogKey(key.wParam))
            result &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
    }
    return result;
}

void SubclassTextBox(HWND textBox) {
    SetPropA(textBox, kTextBoxOriginal, reinterpret_cast<HANDLE>(GetWindowLongPtrA(textBox, GWLP_WNDPROC)));
    SetWindowLongPtrA(textBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextBoxProcedure));
}

// Posted to the dialog when a text box takes the focus (see OnCommand).
constexpr UINT kKeepDefaultButton = WM_APP + 1;

COLORREF OrDefault(COLORREF colour, int systemColour) {
    return colour == ui::kDefaultColour ? GetSysColor(systemColour) : colour;
}

}  // namespace

void ShowAuthorDialog(HWND owner) {
    frmAuthor dialog;
    dialog.Show(owner);
}

void frmAuthor::Show(HWND owner) {
    owner_ = owner;
    if (!RegisterContainerClass()) return;
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &kTemplate.header, owner, &DialogProcedure,
                            reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK frmAuthor::DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<frmAuthor*>(lParam);
        self->hwnd_ = dialog;
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    }
    auto* self = reinterpret_cast<frmAuthor*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!self) return FALSE;
    const INT_PTR result = self->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(dialog, DWLP_USER, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

INT_PTR frmAuthor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Form_Load();
            return FALSE;  // Form_Load has placed the focus
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<INT_PTR>(
                OnColourRequest(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case kKeepDefaultButton:
            SendMessageA(Item(kOkId), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            return TRUE;
        case WM_CLOSE:
            return TRUE;  // no close button, and Alt+F4 does nothing: "Bye " is the way out
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return TRUE;
    }
    return FALSE;
}

void frmAuthor::Form_Load() {
    dpi_ = ui::DpiOf(hwnd_);
    fonts_.emplace(dpi_);
    SetWindowTextA(hwnd_, kCaption);
    CreateControls();
    LayOut();
    SendMessageA(hwnd_, DM_SETDEFID, kOkId, 0);
    if (owner_)
        ui::CentreOnWindow(hwnd_, owner_);
    else
        ui::CentreOnScreen(hwnd_);
    // WM_NEXTDLGCTL, unlike SetFocus, lets the dialog remember the focus. It
    // selects the whole text, as Tab does; the opening shows none selected.
    SendMessageA(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kFirstFocus)), TRUE);
    SendMessageA(Item(kFirstFocus), EM_SETSEL, 0, 0);
}

void frmAuthor::CreateControls() {
    // Rows are listed front to back, and each new child goes behind its
    // siblings, so creating them in row order stacks them as listed.
    for (std::size_t row = 0; row < std::size(kControls); ++row) {
        const ControlRow& control = kControls[row];
        HWND parent = hwnd_;
        for (std::size_t earlier = 0; earlier < row; ++earlier)
            if (kControls[earlier].name == control.container) parent = windows_[earlier];
        const KindStyle kind = StyleOf(control.kind);
        windows_[row] = CreateWindowExA(kind.extendedStyle, kind.windowClass, control.caption,
                                        kind.style | control.settings, 0, 0, 0, 0, parent,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                        GetModuleHandleA(nullptr), nullptr);
        if (control.kind == ControlKind::TextBox)
            SubclassTextBox(windows_[row]);
    }
}

// Sizes the dialog and places and fonts every control, at the dialog's DPI.
void frmAuthor::LayOut() {
    ui::SetClientSize(hwnd_, {ui::TwipsToPixels(kWidth, dpi_), ui::TwipsToPixels(kHeight, dpi_)});
    for (std::size_t row = 0; row < std::size(kControls); ++row) {
        const ControlRow& control = kControls[row];
        SetWindowPos(windows_[row], nullptr, ui::TwipsToPixels(control.left, dpi_),
                     ui::TwipsToPixels(control.top, dpi_), ui::TwipsToPixels(control.width, dpi_),
                     ui::TwipsToPixels(control.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageA(windows_[row], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(control.font)), TRUE);
    }
}

void frmAuthor::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    ui::FontSet fonts(dpi_);  // the controls keep the old fonts until LayOut
    std::swap(*fonts_, fonts);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
}

void frmAuthor::OnCommand(int id, WORD code) {
    switch (id) {
        case kOkId:
            cmdOk_Click();
            break;
        case kFrame1Id:
            if (code == kPointerMoved) Frame1_MouseMove();
            break;
        case kFrame2Id:
            if (code == kPointerMoved) Frame2_MouseMove();
            break;
        case kText1Id:
        case kText2Id:
            // "Bye " stays the default button, drawn as such, while a text box
            // has the focus. Wine's dialog manager takes that look away when
            // the focus moves to a control that is not a button; putting it
            // back must wait until the dialog has finished moving the focus.
            if (code == EN_SETFOCUS) PostMessageA(hwnd_, kKeepDefaultButton, 0, 0);
            break;
        // IDCANCEL, from Esc or Alt+F4, does nothing.
    }
}

HBRUSH frmAuthor::OnColourRequest(HDC dc, HWND control) const {
    if (control == Item(kText1Id) || control == Item(kText2Id)) {
        // A read-only text box keeps the look of a text box: window colours.
        const COLORREF colour = control == Item(kText1Id) ? text1Colour_ : text2Colour_;
        SetTextColor(dc, OrDefault(colour, COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    for (std::size_t row = 0; row < std::size(kControls); ++row) {
        if (windows_[row] != control || kControls[row].kind != ControlKind::Frame) continue;
        SetTextColor(dc, OrDefault(kControls[row].colour, COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    return nullptr;  // the dialog's default
}

void frmAuthor::cmdOk_Click() { EndDialog(hwnd_, kOkId); }

void frmAuthor::Frame1_MouseMove() {
    SetTextColour(kText1Id, ui::kBlue);
    SetTextColour(kText2Id, ui::kBlack);
}

void frmAuthor::Frame2_MouseMove() {
    SetTextColour(kText2Id, ui::kBlue);
    SetTextColour(kText1Id, ui::kBlack);
}

void frmAuthor::SetTextColour(ControlId textBox, COLORREF colour) {
    COLORREF& current = textBox == kText1Id ? text1Colour_ : text2Colour_;
    // The pointer moves often: repaint only when the colour changes.
    if (current == colour) return;
    current = colour;
    InvalidateRect(Item(textBox), nullptr, TRUE);
}

HWND frmAuthor::Item(ControlId id) const {
    for (std::size_t row = 0; row < std::size(kControls); ++row)
        if (kControls[row].id == id) return windows_[row];
    return nullptr;
}

}  // namespace about

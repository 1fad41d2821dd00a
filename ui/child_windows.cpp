#include "child_windows.h"

#include "form.h"
#include "form_core.h"
#include "messages.h"

namespace ui {
namespace {

// A container's window extra bytes: the font that WM_SETFONT gave (owned by
// the form), the form, and the container's row in the form's table.
constexpr int kFontSlot = 0;
constexpr int kFormSlot = sizeof(LONG_PTR);
constexpr int kRowSlot = 2 * sizeof(LONG_PTR);
constexpr int kContainerExtraBytes = 3 * sizeof(LONG_PTR);

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr DWORD kContainer = kChild | WS_CLIPCHILDREN;
constexpr DWORD kTextBox = kChild | WS_TABSTOP | ES_MULTILINE | WS_VSCROLL | ES_READONLY;
constexpr DWORD kButton = kChild | WS_TABSTOP;

HFONT FontOf(HWND container) { return reinterpret_cast<HFONT>(GetWindowLongPtrA(container, kFontSlot)); }

// The background, a frame's box with its caption in the row's colour, and
// the windowless rows inside. The box is drawn by hand rather than by a
// group box, whose caption ignores the colour under visual styles.
void PaintContainer(HWND container, HDC dc) {
    RECT client{};
    GetClientRect(container, &client);
    FillBackground(dc, client);
    const auto* form = reinterpret_cast<const FormCore*>(GetWindowLongPtrA(container, kFormSlot));
    if (!form) return;  // not yet filled in
    const Control& row = form->layout()[static_cast<std::size_t>(GetWindowLongPtrA(container, kRowSlot))];
    const bool highContrast = HighContrastOn();
    if (row.kind == Kind::FrameBox) DrawFrame(dc, client, row.caption, ColourOf(row, highContrast), FontOf(container));
    PaintControls(dc, form->layout(), form->dpi(), form->fonts(), highContrast, row.name);
}

bool IsColourRequest(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// Passes its children's notifications and colour requests on to its parent,
// so that the form receives them as if they were its own children.
LRESULT CALLBACK ContainerProcedure(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // PaintContainer fills the whole client area
        case WM_PAINT: {
            PaintDc paint(container);
            PaintContainer(container, paint.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintContainer(container, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SETFONT:
            SetWindowLongPtrA(container, kFontSlot, static_cast<LONG_PTR>(wParam));
            if (LOWORD(lParam)) InvalidateRect(container, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(FontOf(container));
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcA(container, message, wParam, lParam);
            InvalidateRect(container, nullptr, TRUE);
            return result;
        }
        case WM_MOUSEMOVE:
            SendMessageA(GetParent(container), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(container), kPointerMoved),
                         reinterpret_cast<LPARAM>(container));
            return 0;
        case WM_COMMAND:
            return SendMessageA(GetParent(container), message, wParam, lParam);
        case WM_CLOSE:
            return 0;  // only the form closes; a control asking for it (an edit's Esc) is ignored
    }
    if (IsColourRequest(message)) return SendMessageA(GetParent(container), message, wParam, lParam);
    return DefWindowProcA(container, message, wParam, lParam);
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

struct WindowKind {
    const char* windowClass;
    DWORD style;
    DWORD extendedStyle;
};

WindowKind WindowKindOf(Kind kind, const char* containerClass) {
    switch (kind) {
        case Kind::PictureBox: return {containerClass, kContainer, WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT};
        case Kind::FrameBox: return {containerClass, kContainer, WS_EX_CONTROLPARENT};
        case Kind::TextBox: return {"EDIT", kTextBox, WS_EX_CLIENTEDGE};
        case Kind::PushButton: break;
        // Windowless rows never become windows.
        case Kind::Label:
        case Kind::AutoSizeLabel:
        case Kind::Shape:
        case Kind::Frame:
        case Kind::RaisedPanel: break;
    }
    return {"BUTTON", kButton, 0};
}

}  // namespace

bool RegisterContainerClass(const char* className) {
    WNDCLASSEXA windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = &ContainerProcedure;
    windowClass.cbWndExtra = kContainerExtraBytes;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = className;
    // A second form with the same container class finds it registered.
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateChildWindow(const FormCore& form, std::size_t row, HWND parent) {
    const Control& control = form.layout()[row];
    const WindowKind kind = WindowKindOf(control.kind, form.containerClass());
    const HWND window = CreateWindowExA(kind.extendedStyle, kind.windowClass, control.caption,
                                        kind.style | control.style, 0, 0, 0, 0, parent,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                        GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    if (HoldsControls(control.kind)) {
        SetWindowLongPtrA(window, kFormSlot, reinterpret_cast<LONG_PTR>(&form));
        SetWindowLongPtrA(window, kRowSlot, static_cast<LONG_PTR>(row));
    }
    if (control.kind == Kind::TextBox) SubclassTextBox(window);
    return window;
}

}  // namespace ui

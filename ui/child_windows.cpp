#include "child_windows.h"

#include "handles.h"
#include "system_calls.h"
#include "system_messages.h"

namespace ui {
namespace {

// A container's window extra bytes: the font that WM_SETFONT gave (owned by
// the form), the form, and the container's row in the form's table.
constexpr int kFontSlot = 0;
constexpr int kFormSlot = sizeof(LONG_PTR);
constexpr int kRowSlot = 2 * sizeof(LONG_PTR);
constexpr int kContainerExtraBytes = 3 * sizeof(LONG_PTR);

HFONT FontOf(HWND container) { return reinterpret_cast<HFONT>(GetWindowLongPtrA(container, kFontSlot)); }

// The background, the container's own surface (a frame's box with its
// caption), and the painted rows inside.
void PaintContainer(HWND container, HDC dc) {
    RECT client{};
    GetClientRect(container, &client);
    FillBackground(dc, client);
    const auto* form = reinterpret_cast<const FormView*>(GetWindowLongPtrA(container, kFormSlot));
    if (!form) return;  // not yet filled in
    const Control& row = form->layout()[static_cast<std::size_t>(GetWindowLongPtrA(container, kRowSlot))];
    const Painting painting{form->fonts(), HighContrastOn()};
    if (const Painter paint = TraitsOf(row.kind).paint) paint(dc, row, client, painting);
    PaintControls(dc, form->layout(), form->dpi(), painting, row.name);
}

bool IsColourRequest(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// Passes its children's notifications and colour requests on to its parent,
// so that the form receives them as if they were its own children.
LRESULT CALLBACK ContainerProcedure(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    // Made once, with the form filled in right after; DefWindowProc would
    // take the caption from a second WM_NCCREATE, and free it on a
    // WM_NCDESTROY that is not the window's end.
    const bool madeAlready = GetWindowLongPtrA(container, kFormSlot) != 0;
    if (((message == WM_NCCREATE || message == WM_CREATE) && madeAlready) || IsStrayEnd(container, message))
        return 0;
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
        case WM_COMMAND:
            return SendMessageA(GetParent(container), message, wParam, lParam);
        case WM_CLOSE:
            return 0;  // only the form closes; a control asking for it (an edit's Esc) is ignored
    }
    if (IsColourRequest(message)) return SendMessageA(GetParent(container), message, wParam, lParam);
    return DefWindowProcA(container, message, wParam, lParam);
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
    return System().RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateChildWindow(const FormView& form, std::size_t row, HWND parent) {
    const Control& control = form.layout()[row];
    const KindTraits& kind = TraitsOf(control.kind);
    const char* windowClass = kind.windowClass ? kind.windowClass : form.containerClass();
    const HWND window = System().CreateWindowExA(kind.extendedStyle, windowClass, control.caption,
                                                 kind.style | control.style, 0, 0, 0, 0, parent,
                                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                                 GetModuleHandleA(nullptr), nullptr);
    if (window && kind.holdsControls) {
        SetWindowLongPtrA(window, kFormSlot, reinterpret_cast<LONG_PTR>(&form));
        SetWindowLongPtrA(window, kRowSlot, static_cast<LONG_PTR>(row));
    }
    return window;
}

}  // namespace ui

/*
 * Paints the containers and relays to the parent what their children send, so that the dialog
 * answers commands and colour requests from controls nested inside frames. The one thing kept per
 * window is the font handle in its extra bytes; caption and style are read afresh at each paint.
 * The class must be registered before such a window can be created.
 */
#include "container_window.h"

#include "ui/form.h"
#include "ui/handles.h"
#include "ui/layout.h"

namespace about {
namespace {

// Window extra bytes: the font that WM_SETFONT gave, owned by the dialog.
constexpr int kFontSlot = 0;
constexpr int kCaptionCapacity = 256;

HFONT FontOf(HWND container) { return reinterpret_cast<HFONT>(GetWindowLongPtrA(container, kFontSlot)); }

void Paint(HWND container, HDC dc) {
    RECT client{};
    GetClientRect(container, &client);
    ui::FillBackground(dc, client);
    if (!(GetWindowLongA(container, GWL_STYLE) & kContainerFrame)) return;
    char caption[kCaptionCapacity] = {};
    GetWindowTextA(container, caption, sizeof caption);
    // The parent chooses the caption's colour, as it does for a static control.
    SendMessageA(GetParent(container), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(container));
    // The parent's answer is read back from the DC, so the request must come before this call; the
    // brush it returns is not used.
    ui::DrawFrame(dc, client, caption, GetTextColor(dc), FontOf(container));
}

// Relies on the colour messages having consecutive numbers, 0x0132 to 0x0138.
bool IsColourRequest(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

LRESULT CALLBACK ContainerProcedure(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // Paint fills the whole client area
        case WM_PAINT: {
            ui::PaintDc paint(container);
            Paint(container, paint.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(container, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SETFONT:
            SetWindowLongPtrA(container, kFontSlot, static_cast<LONG_PTR>(wParam));
            if (LOWORD(lParam)) InvalidateRect(container, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(FontOf(container));
        // The default procedure stores the text first; the repaint then reads the new caption.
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
            return 0;  // only the dialog closes; a control asking for it (an edit's Esc) is ignored
    }
    // The result is the brush, so it must travel back to the child. A text box in a frame in the
    // picture box climbs one parent at a time: frame, picture box, dialog.
    if (IsColourRequest(message)) return SendMessageA(GetParent(container), message, wParam, lParam);
    return DefWindowProcA(container, message, wParam, lParam);
}

}  // namespace

bool RegisterContainerClass() {
    // Runs on the first call only; a failure is remembered too, and later calls return false
    // without another try.
    static const ATOM atom = [] {
        WNDCLASSEXA windowClass{sizeof windowClass};
        windowClass.lpfnWndProc = &ContainerProcedure;
        windowClass.cbWndExtra = sizeof(LONG_PTR);
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.lpszClassName = kContainerClass;
        return RegisterClassExA(&windowClass);
    }();
    return atom != 0;
}

}  // namespace about

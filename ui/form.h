// Form<Derived>: a top-level window described by a FormSpec and a layout
// table. It keeps `this` with the window, creates the window hidden, sized in
// twips at its DPI and centred, with the child windows of its rows, paints
// the windowless rows from WM_PAINT and WM_PRINTCLIENT, lays itself out
// again when its DPI changes, and answers accessibility clients.
//
// Derived provides:
//   static constexpr ui::FormSpec kForm;
//   static constexpr ui::Control kControls[];
//   LRESULT HandleMessage(UINT, WPARAM, LPARAM), ending in its base's;
//   `friend struct ui::FormAccess;` if that is private.
// A program's main window builds on MainForm (main_form.h) instead.
#pragma once

#include "child_windows.h"
#include "dpi.h"
#include "form_access.h"
#include "form_core.h"
#include "handles.h"
#include "procedure.h"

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
// How the placing functions below find a monitor's work area: GetMonitorInfoA,
// unless a test has put a query of its own in its place (Wine's is the whole
// screen, and SPI_SETWORKAREA leaves it so).
using MonitorInfoQuery = decltype(&GetMonitorInfoA);
// Puts `query` in the system's place (null: the system again); gives the one before.
MonitorInfoQuery SetMonitorInfoQuery(MonitorInfoQuery query);
// Centres the window on the work area of its monitor.
void CentreOnScreen(HWND window);
// Centres the window on another window, kept inside the work area of that
// window's monitor.
void CentreOnWindow(HWND window, HWND owner);
// The background of every form and of the controls that show it.
void FillBackground(HDC dc, const RECT& rect);

// Registers the container class of Derived's table once, if it has containers.
template <class Derived>
bool RegisterContainersOnce() {
    static_assert(ContainersResolve(Derived::kControls));
    static_assert(std::size(Derived::kControls) <= FormCore::kMaxRows);
    if constexpr (HasContainerWindows(Derived::kControls)) {
        static const bool registered = RegisterContainerClass(Derived::kForm.containerClass);
        return registered;
    } else {
        return true;
    }
}

template <class Derived>
class Form : public FormCore {
protected:
    Form() : FormCore(Derived::kControls, {Derived::kForm.width, Derived::kForm.height}, Derived::kForm.containerClass) {}
    ~Form() {
        // Reached with a window only if nothing destroyed it while the derived
        // part was whole (MainWindow does): that part is gone, so let
        // DefWindowProc end it.
        if (hwnd()) {
            SetWindowLongPtrA(hwnd(), GWLP_USERDATA, 0);
            DestroyWindow(hwnd());
        }
    }

    // Destroys the window while the derived object is still whole, so that
    // its handlers see WM_DESTROY.
    void DestroyForm() {
        if (hwnd()) DestroyWindow(hwnd());
    }

    // Creates the window, hidden, with `menuBar` as its menu bar, laid out and
    // centred on the screen. The menu belongs to the window from then on.
    bool CreateForm(UniqueMenu menuBar) {
        if (!RegisterClassOnce() || !RegisterContainersOnce<Derived>()) return false;
        const FormSpec& form = Derived::kForm;
        HWND window = CreateWindowExA(0, form.className, form.caption, form.style, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menuBar.get(),
                                      GetModuleHandleA(nullptr), this);
        if (!window) return false;
        menuBar.release();
        LayOut();
        CentreOnScreen(window);
        return true;
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CREATE:
                return Start() ? 0 : -1;
            case WM_ERASEBKGND:
                return 1;  // Paint fills the whole client area
            case WM_PAINT: {
                PaintDc paint(hwnd());
                Paint(paint.get());
                return 0;
            }
            case WM_PRINTCLIENT:
                Paint(reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_DPICHANGED:
                // The system always sends the suggested rectangle; a message
                // that another program posts may carry none.
                if (lParam) OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_GETOBJECT:
                if (const LRESULT answer = OnGetObject(wParam, lParam)) return answer;
                break;
        }
        if (ChangesColours(message, wParam)) Repaint();
        return DefWindowProcA(hwnd(), message, wParam, lParam);
    }

private:
    friend struct Procedure<Form, WindowProcedure>;

    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DESTROY) DisconnectAccessible();
        return FormAccess::HandleMessage(static_cast<Derived&>(*this), message, wParam, lParam);
    }

    static bool RegisterClassOnce() {
        static const ATOM atom = [] {
            WNDCLASSEXA windowClass{sizeof windowClass};
            windowClass.lpfnWndProc = &Procedure<Form, WindowProcedure>::Handle;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(kAppIconId));
            windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.lpszClassName = Derived::kForm.className;
            return RegisterClassExA(&windowClass);
        }();
        return atom != 0;
    }

    void Paint(HDC dc) {
        RECT client{};
        GetClientRect(hwnd(), &client);
        FillBackground(dc, client);
        PaintControls(dc);
    }

    static constexpr WORD kAppIconId = 1;
};

}  // namespace ui

// Form<Derived>: a top-level window described by a FormSpec and a layout
// table. It keeps `this` with the window, creates the window hidden, sized in
// twips at its DPI and centred, paints the layout's windowless controls from
// WM_PAINT and WM_PRINTCLIENT, and lays itself out again when its DPI changes.
//
// Derived provides:
//   static constexpr ui::FormSpec kForm;
//   static constexpr ui::Control kControls[];
//   LRESULT HandleMessage(UINT, WPARAM, LPARAM), ending in its base's;
//   `friend struct ui::FormAccess;` if that is private.
// A program's main window builds on MainForm (main_form.h) instead.
#pragma once

#include "dpi.h"
#include "fonts.h"
#include "form_access.h"
#include "handles.h"
#include "layout.h"

#include <optional>

namespace ui {

// A fixed single border with the system menu, minimize button and close box.
inline constexpr DWORD kFixedSingleStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

struct FormSpec {
    const char* className;
    const char* caption;
    int width, height;  // client area, twips
    DWORD style = kFixedSingleStyle;
};

// Resizes the window so that its client area is exactly `client` pixels.
void SetClientSize(HWND window, SIZE client);
// Centres the window on the work area of its monitor.
void CentreOnScreen(HWND window);
// Centres the window on another window, kept inside that window's monitor.
void CentreOnWindow(HWND window, HWND owner);
// The background of every form and of the controls that show it.
void FillBackground(HDC dc, const RECT& rect);

template <class Derived>
class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND hwnd() const { return hwnd_; }
    UINT dpi() const { return dpi_; }
    const FontSet& fonts() const { return *fonts_; }

protected:
    Form() = default;
    ~Form() {
        // Reached with a window only if nothing destroyed it while the derived
        // part was whole (MainWindow does): that part is gone, so let
        // DefWindowProc end it.
        if (hwnd_) {
            SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
            DestroyWindow(hwnd_);
        }
    }

    // Destroys the window while the derived object is still whole, so that
    // its handlers see WM_DESTROY.
    void DestroyForm() {
        if (hwnd_) DestroyWindow(hwnd_);
    }

    // Creates the window, hidden, with `menuBar` as its menu bar, laid out and
    // centred on the screen. The menu belongs to the window from then on.
    bool CreateForm(UniqueMenu menuBar) {
        static_assert(ContainersResolve(Derived::kControls));
        if (!RegisterClassOnce()) return false;
        const FormSpec& form = Derived::kForm;
        HWND window = CreateWindowExA(0, form.className, form.caption, form.style, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menuBar.get(),
                                      GetModuleHandleA(nullptr), this);
        if (!window) return false;
        menuBar.release();
        SetClientSize(window, ClientSize());
        CentreOnScreen(window);
        return true;
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CREATE:
                dpi_ = DpiOf(hwnd_);
                fonts_.emplace(dpi_);
                return 0;
            case WM_ERASEBKGND:
                return 1;  // Paint fills the whole client area
            case WM_PAINT: {
                PaintDc paint(hwnd_);
                Paint(paint.get());
                return 0;
            }
            case WM_PRINTCLIENT:
                Paint(reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_DPICHANGED:
                OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
        }
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }

private:
    static bool RegisterClassOnce() {
        static const ATOM atom = [] {
            WNDCLASSEXA windowClass{sizeof windowClass};
            windowClass.lpfnWndProc = &Form::Procedure;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(kAppIconId));
            windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.lpszClassName = Derived::kForm.className;
            return RegisterClassExA(&windowClass);
        }();
        return atom != 0;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            self->hwnd_ = window;
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (!self) return DefWindowProcA(window, message, wParam, lParam);
        const LRESULT result = FormAccess::HandleMessage(*static_cast<Derived*>(self), message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
        }
        return result;
    }

    SIZE ClientSize() const {
        return {TwipsToPixels(Derived::kForm.width, dpi_), TwipsToPixels(Derived::kForm.height, dpi_)};
    }

    void Paint(HDC dc) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        FillBackground(dc, client);
        PaintControls(dc, Derived::kControls, dpi_, *fonts_);
    }

    void OnDpiChanged(UINT dpi, const RECT& suggested) {
        dpi_ = dpi;
        fonts_.emplace(dpi_);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetClientSize(hwnd_, ClientSize());
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    static constexpr WORD kAppIconId = 1;

    HWND hwnd_ = nullptr;
    UINT dpi_ = kDefaultDpi;
    std::optional<FontSet> fonts_;
};

}  // namespace ui

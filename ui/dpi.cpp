#include "dpi.h"

namespace ui {
namespace {

// GetProcAddress yields a generic function pointer; this gives it its type.
template <typename Function>
Function LookUp(const char* module, const char* name) {
    HMODULE library = GetModuleHandleA(module);
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

UINT DpiOf(HWND window) {
    // Windows 10 1607 and later.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = LookUp<GetDpiForWindowFn>("user32.dll", "GetDpiForWindow");
    if (getDpiForWindow && window) {
        if (UINT dpi = getDpiForWindow(window)) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

}  // namespace ui

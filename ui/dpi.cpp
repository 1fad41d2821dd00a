/*
 * Takes a window's DPI from GetDpiForWindow where user32 exports it, and otherwise from the
 * screen's device context.
 */
#include "dpi.h"

#include "handles.h"
#include "system_library.h"

namespace ui {

UINT DpiOf(HWND window) {
    // Windows 10 1607 and later.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = LookUp<GetDpiForWindowFn>(GetModuleHandleA("user32.dll"), "GetDpiForWindow");
    if (getDpiForWindow && window) {
        // Zero means the handle was not valid; the screen's value then serves.
        if (UINT dpi = getDpiForWindow(window)) return dpi;
    }
    const int dpi = GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

}  // namespace ui

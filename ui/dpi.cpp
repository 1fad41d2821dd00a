#include "dpi.h"

#include "handles.h"
#include "system_calls.h"

namespace ui {
namespace {

bool IsOnAMonitor(const RECT& rect) {
    return rect.right > rect.left && rect.bottom > rect.top && MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
}

}  // namespace

UINT DpiOf(HWND window) {
    if (const auto query = System().GetDpiForWindow; query && window) {
        if (UINT dpi = query(window)) return dpi;
    }
    const int dpi = GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

std::optional<DpiChange> DpiChangeOf(HWND window, UINT current, WPARAM wParam, LPARAM lParam) {
    const UINT dpi = LOWORD(wParam);
    if (HIWORD(wParam) != dpi || dpi < kLowestDpi || dpi > kHighestDpi || dpi == current || !lParam) return std::nullopt;
    // Where Windows reports a window's DPI, it reports the new one by now.
    // Wine 8 reports the session's, whatever a message says.
    if (const auto query = System().GetDpiForWindow; query && query(window) != dpi) return std::nullopt;
    // Wine 8 reads a page that is reserved or has no access as zeros, where
    // Windows fails: either way nothing faults, and an empty rectangle is
    // refused below.
    DpiChange change{dpi, {}};
    SIZE_T read = 0;
    if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &change.suggested,
                           sizeof change.suggested, &read) ||
        read != sizeof change.suggested || !IsOnAMonitor(change.suggested))
        return std::nullopt;
    return change;
}

}  // namespace ui

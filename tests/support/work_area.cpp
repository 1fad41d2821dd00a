#include "work_area.h"

namespace testing_support {
namespace {

Insets g_insets{};

BOOL WINAPI InsetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    if (!GetMonitorInfoA(monitor, info)) return FALSE;
    const RECT& whole = info->rcMonitor;
    // On a 1920 by 1080 monitor at the origin, insets of 10, 20, 30 and 40 give (10, 20) to (1890,
    // 1040).
    info->rcWork = {whole.left + g_insets.left, whole.top + g_insets.top, whole.right - g_insets.right,
                    whole.bottom - g_insets.bottom};
    return TRUE;
}

}  // namespace

WorkAreaInset::WorkAreaInset(Insets insets) : inset_(&InsetMonitorInfo) { g_insets = insets; }

WorkAreaInset::~WorkAreaInset() = default;

RECT WorkAreaInset::Of(HWND window) {
    MONITORINFO info{sizeof info};
    InsetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

}  // namespace testing_support

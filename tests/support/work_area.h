// A work area of the test's own, smaller than the monitor, as a taskbar or
// a docked window makes it. Wine's is the whole screen, and SPI_SETWORKAREA
// changes only what the same call reads back in the calling process: the
// window layer is given the test's answer to GetMonitorInfoA (ui/system_calls.h).
#pragma once

#include "system_call_replaced.h"

#include <windows.h>

namespace testing_support {

// How far the work area lies in from each edge of the monitor, in pixels.
struct Insets {
    LONG left, top, right, bottom;
};

// For the scope, the window layer finds the work area of every monitor that
// far inside it.
class WorkAreaInset {
public:
    explicit WorkAreaInset(Insets insets);
    ~WorkAreaInset();
    WorkAreaInset(const WorkAreaInset&) = delete;
    WorkAreaInset& operator=(const WorkAreaInset&) = delete;

    // The work area the window layer now finds for the window's monitor.
    static RECT Of(HWND window);

private:
    SystemCallReplaced<&ui::SystemCalls::GetMonitorInfoA> inset_;
};

}  // namespace testing_support

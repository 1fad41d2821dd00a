#include "form.h"

#include <algorithm>

namespace ui {
namespace {

SIZE ClientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void MoveCentred(HWND window, const RECT& around, const RECT& within) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    LONG left = around.left + (around.right - around.left - width) / 2;
    LONG top = around.top + (around.bottom - around.top - height) / 2;
    left = std::max(within.left, std::min(left, within.right - width));
    top = std::max(within.top, std::min(top, within.bottom - height));
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MonitorInfoQuery monitorInfoQuery = &GetMonitorInfoA;

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{sizeof monitor};
    monitorInfoQuery(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

}  // namespace

MonitorInfoQuery SetMonitorInfoQuery(MonitorInfoQuery query) {
    const MonitorInfoQuery before = monitorInfoQuery;
    monitorInfoQuery = query ? query : &GetMonitorInfoA;
    return before;
}

void SetClientSize(HWND window, SIZE client) {
    // Measured rather than computed: the menu bar may wrap onto a second line
    // at the new width, so a second pass corrects for that.
    for (int pass = 0; pass < 2; ++pass) {
        const SIZE now = ClientSizeOf(window);
        if (now.cx == client.cx && now.cy == client.cy) return;
        RECT frame{};
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + client.cx - now.cx,
                     frame.bottom - frame.top + client.cy - now.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CentreOnScreen(HWND window) {
    const RECT workArea = WorkAreaOf(window);
    MoveCentred(window, workArea, workArea);
}

void CentreOnWindow(HWND window, HWND owner) {
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    MoveCentred(window, ownerRect, WorkAreaOf(owner));
}

void FillBackground(HDC dc, const RECT& rect) { FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE)); }

}  // namespace ui

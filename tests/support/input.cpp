#include "input.h"

#include "wait.h"

namespace testing_support {
namespace {

constexpr LPARAM kRepeatOnce = 1;
constexpr LPARAM kAltDown = 1 << 29;
constexpr LPARAM kKeyReleased = (1u << 30) | (1u << 31);  // was down, is going up

LPARAM ScanCodeOf(UINT key) { return static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16; }

// Absolute positions run from 0 to 65535 across the primary screen.
LONG Absolute(int pixel, int metric) {
    return static_cast<LONG>((pixel * 65535 + GetSystemMetrics(metric) / 2) / (GetSystemMetrics(metric) - 1));
}

}  // namespace

void PostKey(HWND window, UINT key) {
    const LPARAM down = kRepeatOnce | ScanCodeOf(key);
    PostMessageA(window, WM_KEYDOWN, key, down);
    PostMessageA(window, WM_KEYUP, key, down | kKeyReleased);
}

void PostAltKey(HWND window, UINT key) {
    const LPARAM down = kRepeatOnce | ScanCodeOf(key) | kAltDown;
    PostMessageA(window, WM_SYSKEYDOWN, key, down);
    PostMessageA(window, WM_SYSKEYUP, key, down | kKeyReleased);
}

bool ClickAt(POINT screen) {
    // Put there again for as long as it is not: a stale move from before,
    // taken after this one, leaves the pointer where that move went.
    const bool there = WaitUntil([&] {
        POINT at{};
        if (GetCursorPos(&at) && at.x == screen.x && at.y == screen.y) return true;
        SetCursorPos(screen.x, screen.y);
        return false;
    });
    INPUT clicks[2] = {};
    for (INPUT& click : clicks) {
        click.type = INPUT_MOUSE;
        click.mi.dx = Absolute(screen.x, SM_CXSCREEN);
        click.mi.dy = Absolute(screen.y, SM_CYSCREEN);
    }
    clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof clicks[0]);
    return there;
}

}  // namespace testing_support

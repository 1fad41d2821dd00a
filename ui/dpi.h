// Twips to pixels at a window's DPI, the DPI functions that newer versions
// of Windows have, looked up at run time, and what a WM_DPICHANGED says.
#pragma once

#include <windows.h>

#include <optional>

namespace ui {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr UINT kDefaultDpi = 96;  // 15 twips a pixel
// The DPIs of the scales Windows offers a monitor: 100 % to 500 %.
inline constexpr UINT kLowestDpi = kDefaultDpi;
inline constexpr UINT kHighestDpi = 5 * kDefaultDpi;

inline int TwipsToPixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch); }

// The DPI the window is laid out for: its monitor's under per-monitor
// awareness, else the system's.
UINT DpiOf(HWND window);

// A change of DPI as WM_DPICHANGED gives it: the new DPI, and the window's
// place and size that the system suggests for it.
struct DpiChange {
    UINT dpi;
    RECT suggested;
};

// What a WM_DPICHANGED to a window laid out at `current` says, if it can be
// the system's own; none if it cannot. The system sends it once it has
// changed the window's DPI, with the same DPI for both axes, a scale it
// offers, and a rectangle on a monitor. Another program can send one with
// any number for the rectangle's address (Wine passes it on as it is): it is
// read only if the rest holds, and then by a read that cannot fault.
std::optional<DpiChange> DpiChangeOf(HWND window, UINT current, WPARAM wParam, LPARAM lParam);

}  // namespace ui

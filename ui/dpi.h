// Twips to pixels at a window's DPI, and the DPI functions that newer
// versions of Windows have, looked up at run time.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr UINT kDefaultDpi = 96;  // 15 twips a pixel

inline int TwipsToPixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch); }

// The DPI the window is laid out for: its monitor's under per-monitor
// awareness, else the system's.
UINT DpiOf(HWND window);

}  // namespace ui

// Input as the keyboard and the mouse give it: keys posted to one window with
// their scan codes, and real clicks on the screen.
#pragma once

#include <windows.h>

namespace testing_support {

// Posts a key press and its release to the window, as the keyboard would
// deliver them.
void PostKey(HWND window, UINT key);
// The same with Alt held down: WM_SYSKEYDOWN and WM_SYSKEYUP.
void PostAltKey(HWND window, UINT key);

// Clicks the left button at a point on the screen with real input, once the
// pointer is there; false if it never got there. Each button event carries
// the position itself: Wine may still deliver a stale pointer move from
// before (seen under load), and the button must come up where it went down;
// such a move may also take the pointer away again before the click, so it
// is put there again until it stays.
bool ClickAt(POINT screen);

}  // namespace testing_support

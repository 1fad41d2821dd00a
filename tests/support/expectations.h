// What the tests expect, worked out by the tests themselves: their own
// arithmetic for twips and points, the DPI a run asks for, and checks of a
// window's frame and fonts against values each test states as literals.
// Nothing here reads the programs' tables or constants.
#pragma once

#include "pixels.h"
#include "ui/handles.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// 1440 twips and 72 points an inch; rounded to the nearest pixel, halves up.
constexpr int PixelsFromTwips(int twips, UINT dpi) { return (twips * static_cast<int>(dpi) + 720) / 1440; }
// A font's character height for a size in hundredths of a point.
constexpr int PixelsFromPoints(int pointsx100, UINT dpi) { return (pointsx100 * static_cast<int>(dpi) + 3600) / 7200; }

static_assert(PixelsFromTwips(2895, 96) == 193 && PixelsFromTwips(1725, 96) == 115);
static_assert(PixelsFromPoints(825, 96) == 11 && PixelsFromPoints(975, 96) == 13);

// The DPI this run asks for: TEST_DPI when the tests run again at another
// DPI, else 96.
UINT TestDpi();

// The DPI this run asks for, checked against the window's own.
void ExpectTestDpi(HWND window);

// Sends WM_DPICHANGED for each DPI in turn, from the run's, as Windows does
// when the window moves from monitor to monitor. Meanwhile it expects every
// child window, as it is given its new font, still to hold a live one: the
// old fonts go only after. After each it expects the window's top left
// corner where the message suggested and, if the window is shown and has no
// child windows, the screen to show it as it paints, then runs the checks
// for that DPI.
void AfterEachDpiChange(HWND window, const std::vector<UINT>& dpis, const std::function<void(UINT dpi)>& checks);

// A value stated for each DPI the tests run at.
template <class T>
struct ByDpi {
    T at96, at120, at144, at192;
    const T& At(UINT dpi) const {
        switch (dpi) {
            case 120: return at120;
            case 144: return at144;
            case 192: return at192;
        }
        return at96;
    }
};

// A rectangle given in twips, as a layout gives it.
struct TwipsRect {
    int left, top, width, height;
};
// Its corners in pixels at the DPI, each edge rounded on its own.
RECT PixelsFromTwips(const TwipsRect& twips, UINT dpi);

// A rectangle as a failed check prints it: "{left, top, right, bottom}".
std::string Describe(const RECT& rect);

// A control's place as the tests read it from the layout: its twips, and its
// pixels at 96 DPI worked out by hand.
struct Placed {
    const char* name;
    TwipsRect twips;
    RECT at96;
    // The stated pixels at 96 DPI; elsewhere the twips, scaled.
    RECT At(UINT dpi) const { return dpi == 96 ? at96 : PixelsFromTwips(twips, dpi); }
};

// A main window as every program has it, not yet shown: the caption, a fixed
// single border with minimize and close boxes and no maximize box, the
// client area as stated for the run's DPI, centred on the screen's work area.
void ExpectFixedMainWindow(HWND window, const char* caption, const ByDpi<SIZE>& client);
// The window's frame lies in the middle of the area, to a pixel.
void ExpectCentredIn(HWND window, const RECT& area);

// A font as a user sees it: face, character height (the negative LOGFONT
// height) and weight.
struct FontLook {
    const char* face;
    int pointsx100;
    int heightAt96;  // pixels, stated; other DPIs from the points
    LONG weight;
};
void ExpectFont(HFONT font, const FontLook& look, UINT dpi);
// A font of the tests' own with the look, at the DPI, made as a window
// makes its fonts.
ui::UniqueFont MakeFont(const FontLook& look, UINT dpi);

// A text drawn alone by the test, as a label or a text box would draw it:
// in `font` and `colour`, with the DrawText format, inside `box` on a
// canvas of the given size filled with a system colour (COLOR_*).
Image TextDrawnAlone(const std::string& text, HFONT font, SIZE canvas, const RECT& box, COLORREF colour, UINT format,
                     int background = COLOR_BTNFACE);
// The pixels of `colour` in a text drawn alone in a box of the given size;
// for telling bold from regular and one caption from another by their ink.
int InkOfText(const std::string& text, HFONT font, SIZE box, COLORREF colour, UINT format,
              int background = COLOR_BTNFACE);
// Inside `area`, the painted pixels of `colour` are exactly those of the
// text drawn alone (a picture of the same size).
void ExpectInkAsAlone(const char* name, const Image& painted, const Image& alone, const RECT& area, COLORREF colour);

// The text fits the box in the font: wrapped at its width it needs no more
// than its height; on one line, no more than the window's client area.
void ExpectTextFits(HWND window, const char* name, const std::string& text, HFONT font, const RECT& box, bool wraps);

}  // namespace testing_support

// Colours as layouts give them, worked out each time a window paints: a
// value the table fixes, or one of the system's colours. With high contrast
// on, every colour is the system's. Nothing is cached: after the user
// changes the system's colours, the next paint shows them.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr COLORREF kBlack = RGB(0x00, 0x00, 0x00);
inline constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kBlue  = RGB(0x00, 0x00, 0xFF);

// The system colour of a row's kind: a label's or a frame caption's text
// follows the form's background (COLOR_BTNTEXT), a shape's fill is the
// window colour.
inline constexpr int kKindsSystemColour = -1;

struct Colour {
    COLORREF value = CLR_INVALID;    // the table's own; CLR_INVALID when it gives none
    int system = kKindsSystemColour;  // COLOR_*: painted where there is no value, and under high contrast
    bool operator==(const Colour&) const = default;
};

// The system's colour for the row's kind, always.
inline constexpr Colour kDefaultColour{};
// One of the system's colours, always.
constexpr Colour SystemColour(int index) { return {CLR_INVALID, index}; }
// A value of the table's own, which gives way to a system colour under high contrast.
constexpr Colour Fixed(COLORREF value, int highContrastColour) { return {value, highContrastColour}; }
// A band or panel the table fills with a value of its own, and a text on it:
// under high contrast, the window's colours.
constexpr Colour BandFill(COLORREF value) { return Fixed(value, COLOR_WINDOW); }
constexpr Colour BandText(COLORREF value) { return Fixed(value, COLOR_WINDOWTEXT); }

// Whether high contrast is on, as SPI_GETHIGHCONTRAST says (through
// System(), where a test answers as Windows does with high contrast on:
// Wine cannot switch it on, and always answers off).
bool HighContrastOn();

// The colour to paint with; `kindsColour` is the system colour that stands
// for kKindsSystemColour.
COLORREF Resolve(Colour colour, int kindsColour, bool highContrast);

// True for the messages after which a window's colours may have changed:
// the system's colours, or high contrast switched on or off.
bool ChangesColours(UINT message, WPARAM wParam);

}  // namespace ui

/*
 * Picks each paint colour from the table or the system, and asks about high contrast through a
 * replaceable pointer that starts at the real system query.
 */
#include "colours.h"

namespace ui {
namespace {

bool SystemHighContrastOn() {
    HIGHCONTRASTA highContrast{sizeof highContrast};
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof highContrast, &highContrast, 0) &&
           (highContrast.dwFlags & HCF_HIGHCONTRASTON);
}

HighContrastQuery highContrastQuery = &SystemHighContrastOn;

}  // namespace

bool HighContrastOn() { return highContrastQuery(); }

HighContrastQuery SetHighContrastQuery(HighContrastQuery query) {
    const HighContrastQuery before = highContrastQuery;
    highContrastQuery = query ? query : &SystemHighContrastOn;
    return before;
}

// A fixed blue is returned as it is with high contrast off; with it on, GetSysColor gets
// colour.system, or kindsColour if that is -1.
COLORREF Resolve(Colour colour, int kindsColour, bool highContrast) {
    if (colour.value != CLR_INVALID && !highContrast) return colour.value;
    return GetSysColor(colour.system == kKindsSystemColour ? kindsColour : colour.system);
}

bool ChangesColours(UINT message, WPARAM wParam) {
    return message == WM_SYSCOLORCHANGE || (message == WM_SETTINGCHANGE && wParam == SPI_SETHIGHCONTRAST);
}

}  // namespace ui

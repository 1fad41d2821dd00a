/*
 * Turns a row's colour into the COLORREF to paint with, and picks out the messages after which a
 * form has to repaint.
 */
#include "colours.h"

#include "system_calls.h"

namespace ui {

bool HighContrastOn() {
    HIGHCONTRASTA highContrast{sizeof highContrast};
    return System().SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof highContrast, &highContrast, 0) &&
           (highContrast.dwFlags & HCF_HIGHCONTRASTON);
}

COLORREF Resolve(Colour colour, int kindsColour, bool highContrast) {
    // Fixed(kBlue, COLOR_WINDOWTEXT) gives blue normally, and the system's window text colour
    // under high contrast.
    if (colour.value != CLR_INVALID && !highContrast) return colour.value;
    return GetSysColor(colour.system == kKindsSystemColour ? kindsColour : colour.system);
}

bool ChangesColours(UINT message, WPARAM wParam) {
    return message == WM_SYSCOLORCHANGE || (message == WM_SETTINGCHANGE && wParam == SPI_SETHIGHCONTRAST);
}

}  // namespace ui

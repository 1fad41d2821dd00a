// The colours the system paints with, changed for one scope. SetSysColors
// changes them for every program of the session (under Wine, for as long as
// the wineserver runs), which each test has to itself; tests that use it
// restore the colours when they end, a failed assertion included. High
// contrast, which Wine cannot switch on, is faked through the window layer's
// query.
#pragma once

#include "system_call_replaced.h"
#include "ui/colours.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace testing_support {

struct SystemColour {
    int index;  // COLOR_*
    COLORREF colour;
};

// Colours of the tests' own for the system's to be changed to: none is one
// that a window fixes or that the usual scheme gives, so a pixel in one of
// them shows that the change has reached the window.
inline constexpr COLORREF kChangedFace = RGB(0x20, 0x60, 0x40);        // for COLOR_BTNFACE
inline constexpr COLORREF kChangedButtonText = RGB(0xF0, 0xE0, 0x10);  // COLOR_BTNTEXT
inline constexpr COLORREF kChangedWindow = RGB(0x30, 0x10, 0x50);      // COLOR_WINDOW
inline constexpr COLORREF kChangedWindowText = RGB(0x90, 0xF0, 0xC0);  // COLOR_WINDOWTEXT

// Sets the colours for the scope and puts back the ones before.
class SystemColoursChanged {
public:
    explicit SystemColoursChanged(std::initializer_list<SystemColour> colours);
    ~SystemColoursChanged();
    SystemColoursChanged(const SystemColoursChanged&) = delete;
    SystemColoursChanged& operator=(const SystemColoursChanged&) = delete;

private:
    std::vector<int> indices_;
    std::vector<COLORREF> before_;
};

// A pixel of a window's client area that shows when changed colours have
// reached the window: in them it is `changed`, before and after it is not.
struct ColourProbe {
    POINT at;
    COLORREF changed;
};

// Changes the colours, handles what the window was sent and posted (its
// repaint included), checks that it shows them, runs the checks, puts the
// colours back and checks, the same way, that it shows the ones before.
// False, with a failure, if it did not repaint; the checks are not run then.
bool CheckInSystemColours(HWND window, std::initializer_list<SystemColour> colours, ColourProbe probe,
                          const std::function<void()>& checks);
// The same with the button and the window colours changed to the kChanged*
// ones, the change seen at a pixel of the form's background.
bool CheckInChangedButtonAndWindowColours(HWND window, POINT form, const std::function<void()>& checks);

// For the scope, SystemParametersInfo answers SPI_GETHIGHCONTRAST with
// these flags, as Windows does when the user has them so (by default: high
// contrast on); every other question goes to the system.
class HighContrastFaked {
public:
    explicit HighContrastFaked(DWORD flags = HCF_HIGHCONTRASTON | HCF_AVAILABLE);
    ~HighContrastFaked();
    HighContrastFaked(const HighContrastFaked&) = delete;
    HighContrastFaked& operator=(const HighContrastFaked&) = delete;

private:
    static BOOL WINAPI Answer(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);
    static inline DWORD flags_ = 0;
    DWORD flagsBefore_;
    SystemCallReplaced<&ui::SystemCalls::SystemParametersInfoA> answering_;
};

}  // namespace testing_support

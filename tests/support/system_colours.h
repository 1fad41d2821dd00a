// The colours the system paints with, changed for one scope. SetSysColors
// changes them for every program of the session (under Wine, for as long as
// the wineserver runs), so tests that use it run serially and restore the
// colours when they end, a failed assertion included; high contrast, which
// Wine cannot switch on, is faked through the window layer's query.
#pragma once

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

// Changes the colours, waits until the window has repainted in them, runs
// the checks, puts the colours back and waits until the window has
// repainted again. False, with a failure, if a repaint did not come; the
// checks are not run then.
bool CheckInSystemColours(HWND window, std::initializer_list<SystemColour> colours, ColourProbe probe,
                          const std::function<void()>& checks);

// High contrast on, as far as the window layer can tell, for the scope.
class HighContrastFaked {
public:
    HighContrastFaked() : before_(ui::SetHighContrastQuery([] { return true; })) {}
    ~HighContrastFaked() { ui::SetHighContrastQuery(before_); }
    HighContrastFaked(const HighContrastFaked&) = delete;
    HighContrastFaked& operator=(const HighContrastFaked&) = delete;

private:
    ui::HighContrastQuery before_;
};

}  // namespace testing_support

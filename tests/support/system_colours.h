// The colours the system paints with, changed for one scope. SetSysColors
// changes them for every program of the session (under Wine, for as long as
// the wineserver runs), so tests that use it run serially and restore the
// colours when they end, a failed assertion included; high contrast, which
// Wine cannot switch on, is faked through the window layer's query.
#pragma once

#include "ui/colours.h"

#include <windows.h>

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

/*
 * Puts the system's colours, or its answer about high contrast, into a chosen state for a scope
 * and shows by one probe pixel that a window followed. CheckInSystemColours looks at the pixel
 * once inside the scope of SystemColoursChanged and once after it has closed. HighContrastFaked
 * leaves the real setting alone and replaces only the call; its flags are static because a plain
 * function pointer carries no object.
 */
#include "system_colours.h"

#include "pixels.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

SystemColoursChanged::SystemColoursChanged(std::initializer_list<SystemColour> colours) {
    std::vector<COLORREF> wanted;
    for (const SystemColour& colour : colours) {
        indices_.push_back(colour.index);
        // Read before anything is set, so an index listed twice still saves the original colour
        // both times.
        before_.push_back(GetSysColor(colour.index));
        wanted.push_back(colour.colour);
    }
    SetSysColors(static_cast<int>(indices_.size()), indices_.data(), wanted.data());
}

SystemColoursChanged::~SystemColoursChanged() {
    SetSysColors(static_cast<int>(indices_.size()), indices_.data(), before_.data());
}

bool CheckInSystemColours(HWND window, std::initializer_list<SystemColour> colours, ColourProbe probe,
                          const std::function<void()>& checks) {
    // The system tells the window of the change as SetSysColors runs; what
    // it posts itself, and the repaint, are handled here before the look.
    const auto probed = [&] {
        PumpMessages();
        return ShownImage(window).At(probe.at.x, probe.at.y);
    };
    {
        const SystemColoursChanged changed(colours);
        if (probed() != probe.changed) {
            ADD_FAILURE() << "the window did not repaint in the changed colours";
            return false;
        }
        checks();
    }
    // The scope above has closed, so the old colours are back. They are not known here: any pixel
    // other than `probe.changed` counts as restored.
    if (probed() != probe.changed) return true;
    ADD_FAILURE() << "the window did not repaint in the colours before";
    return false;
}

bool CheckInChangedButtonAndWindowColours(HWND window, POINT form, const std::function<void()>& checks) {
    return CheckInSystemColours(window,
                                {{COLOR_BTNFACE, kChangedFace},
                                 {COLOR_BTNTEXT, kChangedButtonText},
                                 {COLOR_WINDOW, kChangedWindow},
                                 {COLOR_WINDOWTEXT, kChangedWindowText}},
                                {form, kChangedFace}, checks);
}

// `flagsBefore_` is declared before `answering_`, so the flags are in place when the call is
// replaced. An inner fake gives the outer one its flags back.
HighContrastFaked::HighContrastFaked(DWORD flags)
    : flagsBefore_(std::exchange(flags_, flags)), answering_(&Answer) {}

HighContrastFaked::~HighContrastFaked() { flags_ = flagsBefore_; }

BOOL WINAPI HighContrastFaked::Answer(UINT action, UINT uiParam, PVOID pvParam, UINT winIni) {
    // Calls the API by name: ui::System() holds this very function while the fake lives, and going
    // through it would recurse.
    if (action != SPI_GETHIGHCONTRAST) return SystemParametersInfoA(action, uiParam, pvParam, winIni);
    // As Windows and Wine do: a structure whose size is not set is refused.
    auto* highContrast = static_cast<HIGHCONTRASTA*>(pvParam);
    if (!highContrast || highContrast->cbSize != sizeof(HIGHCONTRASTA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Static, because the caller reads the name through a pointer after this function has
    // returned.
    static char scheme[] = "High Contrast Black";
    highContrast->dwFlags = flags_;
    highContrast->lpszDefaultScheme = scheme;
    return TRUE;
}

}  // namespace testing_support

// High contrast as the window layer reads it, from the answer that
// SystemParametersInfo gives: Windows sets the other flags of the answer as
// the user's settings have them, and most systems say that high contrast is
// available, with its hot key, while it is off.
#include "ui/colours.h"
#include "tests/support/system_call_replaced.h"
#include "tests/support/system_colours.h"

#include <gtest/gtest.h>

namespace {

using testing_support::HighContrastFaked;

constexpr DWORD kEveryOtherFlag =
    HCF_AVAILABLE | HCF_HOTKEYACTIVE | HCF_CONFIRMHOTKEY | HCF_HOTKEYSOUND | HCF_INDICATOR | HCF_HOTKEYAVAILABLE;

TEST(HighContrast, IsOnOnlyWhenTheSystemSaysItIsOn) {
    const struct {
        const char* name;
        DWORD flags;
        bool on;
    } cases[] = {
        {"no flag, as Wine answers", 0, false},
        {"available", HCF_AVAILABLE, false},
        {"available, with its hot key, as most Windows systems answer", kEveryOtherFlag, false},
        {"on", HCF_HIGHCONTRASTON, true},
        {"on and available", HCF_HIGHCONTRASTON | HCF_AVAILABLE, true},
        {"on, with every other flag", HCF_HIGHCONTRASTON | kEveryOtherFlag, true},
    };
    for (const auto& [name, flags, on] : cases) {
        const HighContrastFaked answer(flags);
        EXPECT_EQ(ui::HighContrastOn(), on) << name;
    }
}

// A call that fails answers nothing, whatever the structure holds after it.
BOOL WINAPI FailingAfterSettingHighContrastOn(UINT, UINT, PVOID pvParam, UINT) {
    static_cast<HIGHCONTRASTA*>(pvParam)->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

TEST(HighContrast, IsOffWhenTheSystemCannotSay) {
    const testing_support::SystemCallReplaced<&ui::SystemCalls::SystemParametersInfoA> failing(
        &FailingAfterSettingHighContrastOn);
    EXPECT_FALSE(ui::HighContrastOn());
}

}  // namespace

// Where a main window opens, made in-process: each program's, while a
// taskbar and a window docked at the side take edges of the screen, opens
// centred on what they leave, the work area of its monitor, not the whole
// screen.
#include "tests/programs/programs.h"
#include "tests/support/expectations.h"
#include "tests/support/window_test_support.h"
#include "tests/support/work_area.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testing_support;

// A window docked along the left edge, 120 pixels wide, and a taskbar along
// the bottom, 48 high.
constexpr Insets kDockedAndTaskbar{120, 0, 0, 48};

class MainWindowPlace : public testing::TestWithParam<ProgramEntry> {};

TEST_P(MainWindowPlace, IsCentredOnTheWorkAreaLeftByATaskbarAndADockedWindow) {
    {
        const WorkAreaInset workArea(kDockedAndTaskbar);
        const std::unique_ptr<ProgramWindow> window = GetParam().create();
        ASSERT_NE(window, nullptr);
        ExpectCentredIn(window->hwnd(), WorkAreaInset::Of(window->hwnd()));
    }
    TakeQuitMessage();
}

INSTANTIATE_TEST_SUITE_P(Windows, MainWindowPlace, testing::ValuesIn(Programs()), ProgramName());

}  // namespace

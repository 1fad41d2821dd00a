// Each main window shows the application icon in its title bar and the task
// bar: its class holds it, the large image at 32 x 32 and the small one at
// 16 x 16. This test executable carries the icon as the programs do.
#include "tests/programs/programs.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testing_support;

// The side of the icon's colour image, 0 if there is no icon.
int SideOf(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return colour.bmWidth;
}

class WindowIcon : public testing::TestWithParam<ProgramEntry> {};

TEST_P(WindowIcon, IsTheApplicationIconLargeAndSmall) {
    {
        const std::unique_ptr<ProgramWindow> window = GetParam().create();
        ASSERT_NE(window, nullptr);
        const HWND shown = window->hwnd();
        EXPECT_EQ(SideOf(reinterpret_cast<HICON>(GetClassLongPtrA(shown, GCLP_HICON))), GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(SideOf(reinterpret_cast<HICON>(GetClassLongPtrA(shown, GCLP_HICONSM))),
                  GetSystemMetrics(SM_CXSMICON));
    }
    TakeQuitMessage();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowIcon, testing::ValuesIn(Programs()), ProgramName());

}  // namespace

// Where a main window opens and the size it takes, made in-process: each
// program's, while a taskbar and a window docked at the side take edges of
// the screen, opens centred on what they leave, the work area of its
// monitor, not the whole screen; and a window whose menu bar wraps onto a
// second line at its width still gets the client area its layout gives.
#include "tests/programs/programs.h"
#include "tests/support/expectations.h"
#include "tests/support/window_test_support.h"
#include "tests/support/work_area.h"
#include "ui/main_form.h"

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

// A main window of the test's own, 2400 x 900 twips, whose eight popups
// need more than its width: at its size the bar takes two lines or more.
class WrappingBar : public ui::MainForm<WrappingBar> {
public:
    static constexpr ui::FormSpec kForm{"WrappingBarTest", "Wrapping bar", 2400, 900};
    static constexpr ui::Control kControls[] = {
        {"Label1", ui::Kind::Label, "", 60, 60, 2280, 300, "Eight popups"},
    };
    static constexpr ui::MenuRow kMenuBar[] = {
        {"mnuFile", "File", 0},     {"mnuEdit", "Edit", 0},     {"mnuView", "View", 0},
        {"mnuInsert", "Insert", 0}, {"mnuFormat", "Format", 0}, {"mnuTools", "Tools", 0},
        {"mnuWindow", "Window", 0}, {"mnuHelp", "Help", 0},
    };

protected:
    WrappingBar() = default;

private:
    friend class ui::MainForm<WrappingBar>;
    void Form_Load() {}
};

TEST(MainWindowSize, IsTheLayoutsClientAreaWhenTheMenuBarWrapsAtItsWidth) {
    {
        ui::MainWindow<WrappingBar> window;
        ASSERT_TRUE(window.Create());
        MENUBARINFO bar{sizeof bar};
        ASSERT_TRUE(GetMenuBarInfo(window.hwnd(), OBJID_MENU, 0, &bar));
        ASSERT_GT(bar.rcBar.bottom - bar.rcBar.top, GetSystemMetrics(SM_CYMENU)) << "the bar on one line";
        // 2400 x 900 twips at 96 DPI, 15 twips a pixel.
        const SIZE client = ClientSizeOf(window.hwnd());
        EXPECT_EQ(client.cx, 160);
        EXPECT_EQ(client.cy, 60);
    }
    TakeQuitMessage();
}

}  // namespace

// Each main window shows the application icon in its title bar and the task
// bar: its class holds it, the large image at 32 x 32 and the small one at
// 16 x 16. This test executable carries the icon as the programs do.
#include "Caskel/frmMain.h"
#include "Menu/Main.h"
#include "Tessaly/frmMain.h"
#include "tests/support/recording_link_opener.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace testing_support;

struct WindowCase {
    const char* name;
    std::function<void(const std::function<void(HWND)>& inspect)> withWindow;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

template <typename Window, typename... Arguments>
void WithWindow(const std::function<void(HWND)>& inspect, Arguments&&... arguments) {
    {
        Window window(std::forward<Arguments>(arguments)...);
        ASSERT_TRUE(window.Create());
        inspect(window.hwnd());
    }
    TakeQuitMessage();
}

const WindowCase kWindows[] = {
    {"Menu", [](const auto& inspect) { WithWindow<ui::MainWindow<menu::Main>>(inspect); }},
    {"Tessaly",
     [](const auto& inspect) {
         testing_support::RecordingLinkOpener opener;
         WithWindow<ui::MainWindow<tessaly::frmMain>>(inspect, opener, std::wstring(L"missing\\URL.txt"));
     }},
    {"Caskel", [](const auto& inspect) { WithWindow<ui::MainWindow<caskel::frmMain>>(inspect); }},
};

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

class WindowIcon : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowIcon, IsTheApplicationIconLargeAndSmall) {
    GetParam().withWindow([](HWND window) {
        EXPECT_EQ(SideOf(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON))), GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(SideOf(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM))),
                  GetSystemMetrics(SM_CXSMICON));
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowIcon, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The real Menu.exe: it ends with exit code 0 on Quit, on its close box and
// on the system menu's Close, and keeps running when an item without an
// action is chosen.
#include "Main_expected.h"
#include "tests/support/input.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testing_support;
using menu::expected::kCaption;

// Alt selects File, the first item of the bar; Down opens it on Open.
void ChooseQuit(HWND window) {
    PostMenuKey(window, 0);
    OpenPopupWithKey(window, VK_DOWN);
    PostVirtualKey(window, VK_DOWN);  // Save
    PostVirtualKey(window, VK_DOWN);  // Quit
    PostVirtualKey(window, VK_RETURN);
}

// A real click in the middle of the close box, where the window says it is,
// once the window is in front: on a loaded machine a click that has to
// activate the window first may lose its button-up to the activation. The
// close box closes only if the button comes up over it.
void ClickCloseBox(HWND window) {
    SetForegroundWindow(window);
    EXPECT_TRUE(WaitUntil([window] { return GetForegroundWindow() == window; })) << "the window comes to the front";
    RECT frame{};
    GetWindowRect(window, &frame);
    const int y = frame.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    int right = frame.right;
    while (right > frame.left && SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(right, y)) != HTCLOSE) --right;
    int left = right;
    while (left > frame.left && SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(left - 1, y)) == HTCLOSE) --left;
    ASSERT_GT(right, frame.left) << "no close box on the title bar";
    const POINT middle{(left + right) / 2, y};
    EXPECT_TRUE(ClickAt(middle)) << "the pointer reaches the close box";
}

// The space bar opens the system menu; "&Close" is its C. The menu loop opens
// the popup with a key it posts itself, so C waits until the popup shows.
void ChooseSystemClose(HWND window) {
    PostMenuKey(window, ' ');
    ASSERT_TRUE(WaitUntil([window] { return PopupMenusShown(window) > 0; })) << "the system menu did not open";
    PostCharacter(window, 'c');
}

// The program's visible windows, by caption or class.
std::string Shown(HWND window) {
    DWORD program = 0;
    GetWindowThreadProcessId(window, &program);
    std::string shown;
    for (const std::string& name : ShownWindowsOf(program)) shown += "\"" + name + "\" ";
    return shown;
}

struct Ending {
    const char* name;
    void (*end)(HWND window);
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class MenuProgramEnding : public testing::TestWithParam<Ending> {};

TEST_P(MenuProgramEnding, EndsWithExitCodeZeroAndNoQuestion) {
    RunningProgram program(BinFolder() + L"\\Menu.exe");
    ASSERT_TRUE(program.started());
    const HWND window = program.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);
    GetParam().end(window);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, MenuProgramEnding,
                         testing::Values(Ending{"Quit", &ChooseQuit}, Ending{"CloseBox", &ClickCloseBox},
                                         Ending{"SystemMenuClose", &ChooseSystemClose}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST(MenuProgram, KeepsRunningWhenOpenOrICantIsChosen) {
    RunningProgram program(BinFolder() + L"\\Menu.exe");
    const HWND window = program.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    PostMenuKey(window, 0);              // File
    OpenPopupWithKey(window, VK_DOWN);   // opens it on Open
    PostVirtualKey(window, VK_RETURN);

    PostMenuKey(window, 0);
    PostVirtualKey(window, VK_RIGHT);    // Edit
    OpenPopupWithKey(window, VK_DOWN);   // opens it on Cut
    PostVirtualKey(window, VK_DOWN);     // Paste
    PostVirtualKey(window, VK_DOWN);     // Clip
    OpenPopupWithKey(window, VK_RIGHT);  // opens Clip on "I can't"
    PostVirtualKey(window, VK_RETURN);

    // The menu loop posts the chosen command as it ends; the key steps saw the
    // program back at its queue, and a further answer comes only after the
    // command was handled.
    ASSERT_TRUE(RoundTrip(window)) << "the program still answers after the choices";
    ASSERT_TRUE(RoundTrip(window));
    EXPECT_FALSE(program.WaitForExit(0).has_value()) << "still running";
    EXPECT_TRUE(program.Responds(window));
    // The popups close as the loop ends; a message would stay.
    EXPECT_TRUE(WaitUntil([&] { return !program.ShowsAnotherWindow(window); }))
        << "no menu left open, no message; shown: " << Shown(window);

    ChooseQuit(window);
    EXPECT_EQ(program.WaitForExit(), 0u) << "the menu still works";
}

}  // namespace

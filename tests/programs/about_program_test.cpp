// Each real program opens the About dialog from its menu bar: the main
// window takes no input while it is open, Enter closes it, and the program
// goes on.
#include "tests/programs/programs.h"
#include "tests/support/author_dialog_driver.h"
#include "tests/support/input.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;
using namespace about::testing;

// After a click has been taken, how long nothing new may appear.
constexpr DWORD kQuietMs = 300;

// The window of the dialog's thread that has the focus, and the active one.
struct Focus {
    HWND focus = nullptr;
    HWND active = nullptr;
};

Focus FocusOf(HWND dialog) {
    GUITHREADINFO thread{sizeof thread};
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread)) return {};
    return {thread.hwndFocus, thread.hwndActive};
}

bool HasTheFocus(HWND dialog, const Focus& seen) {
    return seen.active == dialog && seen.focus && IsChild(dialog, seen.focus);
}

// The point of the main window's client area farthest from the dialog.
POINT UncoveredPointOf(HWND window, HWND dialog) {
    RECT frame{}, covered{};
    GetWindowRect(dialog, &covered);
    // Moved aside, or the dialog, centred on the window, would hide all of it.
    GetWindowRect(window, &frame);
    SetWindowPos(dialog, nullptr, frame.right + 10, covered.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(window, &client);
    POINT point{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &point);
    return point;
}

class AboutFromTheMenu : public testing::TestWithParam<ProgramEntry> {};

TEST_P(AboutFromTheMenu, OpensModallyAndEnterClosesIt) {
    const ProgramEntry& program = GetParam();
    RunningProgram running(ExeOf(program));
    ASSERT_TRUE(running.started());
    const HWND window = running.WaitForWindow(program.caption);
    ASSERT_NE(window, nullptr);

    ChooseAbout(window, program.aboutPosition);
    HWND dialog = nullptr;
    ASSERT_TRUE((dialog = WaitForAboutDialog(window)) != nullptr) << "no About dialog";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
    EXPECT_FALSE(IsWindowEnabled(window));

    // Opened, the dialog is active with the focus on a control of its own.
    Focus seen;
    ASSERT_TRUE(WaitUntil([&] { return HasTheFocus(dialog, seen = FocusOf(dialog)); }))
        << "the dialog is not active with the focus inside: active " << seen.active << ", focus " << seen.focus;

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const std::vector<std::string> shownBefore = ShownWindowsOf(processId);
    ClickAt(UncoveredPointOf(window, dialog));
    // The click is in the program's queue once SendInput returns; the second
    // answer comes only after the program has come back for more, past it.
    ASSERT_TRUE(RoundTrip(window));
    ASSERT_TRUE(RoundTrip(window));
    QuietPeriod(kQuietMs);
    EXPECT_TRUE(IsWindow(dialog)) << "a click on the main window leaves the dialog open";
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(ShownWindowsOf(processId), shownBefore) << "and opens nothing";

    // Enter goes to the control with the focus, which passes it to the dialog.
    // Windows gives the activation back to the dialog after a click on its
    // disabled owner; Wine, on a loaded machine, may leave no window active
    // at all (seen: active and focus null for good). So the dialog is brought
    // to the front, as a user would click on it, before Enter.
    SetForegroundWindow(dialog);
    ASSERT_TRUE(WaitUntil([&] { return HasTheFocus(dialog, seen = FocusOf(dialog)); }))
        << "after the click the dialog is not active with the focus inside: active " << seen.active << ", focus "
        << seen.focus;
    PostKey(seen.focus, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "Enter closes the dialog";

    // Twice: a quit posted as the dialog closed would be read after the first.
    EXPECT_TRUE(RoundTrip(window));
    EXPECT_TRUE(RoundTrip(window)) << "the program goes on";
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_FALSE(running.WaitForExit(0).has_value());
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, AboutFromTheMenu, testing::ValuesIn(Programs()), ProgramName());

}  // namespace

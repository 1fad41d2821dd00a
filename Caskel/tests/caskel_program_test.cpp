// The real Caskel.exe: choosing from its menus by keyboard leaves it running;
// Close in its system menu ends it.
#include "frmMain_expected.h"
#include "tests/support/program_runner.h"
#include "tests/support/scoped_note.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using caskel::expected::kCaption;

// A menu shows as a popup window of the program's own; nothing else opens.
bool MenuShows(const RunningProgram& caskel, HWND window) { return caskel.ShowsAnotherWindow(window); }

// Alt+Space; the system opens the menu a little after it has read the key,
// so the next key waits until the menu shows.
void OpenSystemMenu(RunningProgram& caskel, HWND window) {
    PostMenuKey(window, ' ');
    EXPECT_TRUE(WaitUntil([&] { return MenuShows(caskel, window); })) << "the system menu opens";
}

// Presses Enter on the highlighted item of an open menu and checks that the
// menu was open, has closed, and that the program is running as before.
void ChooseAndExpectStillOpen(RunningProgram& caskel, HWND window, const char* what) {
    const ScopedNote note(what);
    EXPECT_TRUE(WaitUntil([&] { return MenuShows(caskel, window); })) << "the menu is open";
    PostVirtualKey(window, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !MenuShows(caskel, window); })) << "the menu closes, and nothing else opens";
    // Twice: the command that the menu posted on its way out has been handled.
    EXPECT_TRUE(caskel.Responds(window));
    EXPECT_TRUE(caskel.Responds(window));
    EXPECT_FALSE(caskel.WaitForExit(0).has_value()) << "still running";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(MenuShows(caskel, window)) << "nothing opened";
}

TEST(CaskelProgram, StaysOpenAfterAnyAddedEntryOrExitAndEndsOnClose) {
    RunningProgram caskel(BinFolder() + L"\\Caskel.exe");
    ASSERT_TRUE(caskel.started());
    const HWND window = caskel.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    PostMenuKey(window, 0);              // Alt: "About The Author" is selected
    PostVirtualKey(window, VK_RIGHT);    // then File
    OpenPopupWithKey(window, VK_DOWN);   // opens it, on New
    PostVirtualKey(window, VK_UP);       // round to Exit
    ChooseAndExpectStillOpen(caskel, window, "Exit from the menu bar");

    OpenSystemMenu(caskel, window);      // on its first entry
    PostVirtualKey(window, VK_UP);       // round to File, the last
    OpenPopupWithKey(window, VK_RIGHT);  // opens it, on New
    PostVirtualKey(window, VK_UP);       // round to Exit
    ChooseAndExpectStillOpen(caskel, window, "Exit from the system menu");

    OpenSystemMenu(caskel, window);
    PostVirtualKey(window, VK_UP);
    PostVirtualKey(window, VK_UP);     // over the separator to "Quorvel"
    ChooseAndExpectStillOpen(caskel, window, "an added text item");

    OpenSystemMenu(caskel, window);
    PostCharacter(window, 'c');        // the system's own "&Close"
    EXPECT_EQ(caskel.WaitForExit(), 0u);
}

}  // namespace

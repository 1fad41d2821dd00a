// The real Caskel.exe: choosing from its menus by keyboard leaves it running;
// Close in its system menu ends it.
#include "tests/support/program_runner.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

constexpr char kCaption[] = "System Menu";
constexpr DWORD kSettleMs = 300;

// Presses Enter on the highlighted item of an open menu and checks that the
// menu was open, has closed, and that the program is running as before.
void ChooseAndExpectStillOpen(RunningProgram& caskel, HWND window, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(caskel.ShowsAnotherWindow(window)) << "the menu is open";
    PostVirtualKey(window, VK_RETURN);
    Sleep(kSettleMs);
    EXPECT_FALSE(caskel.WaitForExit(0).has_value());
    EXPECT_TRUE(caskel.Responds(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(caskel.ShowsAnotherWindow(window)) << "the menu has closed, and nothing else opened";
}

TEST(CaskelProgram, StaysOpenAfterAnyAddedEntryOrExitAndEndsOnClose) {
    RunningProgram caskel(BinFolder() + L"\\Caskel.exe");
    ASSERT_TRUE(caskel.started());
    const HWND window = caskel.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    PostMenuKey(window, 0);            // Alt: "About The Author" is selected
    PostVirtualKey(window, VK_RIGHT);  // then File
    PostVirtualKey(window, VK_DOWN);   // opens it, on New
    PostVirtualKey(window, VK_UP);     // round to Exit
    ChooseAndExpectStillOpen(caskel, window, "Exit from the menu bar");

    PostMenuKey(window, ' ');          // the system menu, on its first entry
    PostVirtualKey(window, VK_UP);     // round to File, the last
    PostVirtualKey(window, VK_RIGHT);  // opens it, on New
    PostVirtualKey(window, VK_UP);     // round to Exit
    ChooseAndExpectStillOpen(caskel, window, "Exit from the system menu");

    PostMenuKey(window, ' ');
    PostVirtualKey(window, VK_UP);
    PostVirtualKey(window, VK_UP);     // over the separator to "Quorvel"
    ChooseAndExpectStillOpen(caskel, window, "an added text item");

    PostMenuKey(window, ' ');
    PostCharacter(window, 'c');        // the system's own "&Close"
    EXPECT_EQ(caskel.WaitForExit(), 0u);
}

}  // namespace

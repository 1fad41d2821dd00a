// End to end: each real program, read from this test's process as an
// accessibility client in another process reads it, through a COM proxy:
// every text of its main window, and the About dialog's frames, texts and
// button, with their roles, names and places; the button pressed through its
// default action closes the dialog, which disconnects its object from the
// client that still holds it.
#include "tests/support/accessibility_reader.h"
#include "tests/support/author_dialog_driver.h"
#include "about/tests/frmAuthor_expected.h"
#include "tests/programs/programs.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testing_support;
using about::expected::kText1FirstLine;
using about::expected::kText2FirstLine;

class AccessibleProgram : public testing::TestWithParam<ProgramEntry> {
protected:
    ClientApartment com_;
};

TEST_P(AccessibleProgram, ShowsEveryTextOfItsWindowAndOfTheAboutDialogToAnotherProcess) {
    ASSERT_TRUE(com_.started());
    const ProgramEntry& program = GetParam();
    RunningProgram running(ExeOf(program));
    ASSERT_TRUE(running.started());
    const HWND window = running.WaitForWindow(program.caption);
    ASSERT_NE(window, nullptr);

    // Held while the dialog comes and goes, as a screen reader holds the window it reads.
    ui::UniqueCom<IAccessible> windowObject = AccessibleOf(window);
    ASSERT_TRUE(windowObject) << "no accessible object from the program";
    EXPECT_EQ(NameOf(*windowObject.get()), program.caption);
    ExpectElements(ChildrenOf(*windowObject.get()), program.texts, 96, window);

    ChooseAbout(window, program.aboutPosition);
    HWND dialog = nullptr;
    ASSERT_TRUE((dialog = WaitForAboutDialog(window)) != nullptr) << "no About dialog";
    {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(dialog);
        ASSERT_TRUE(object) << "no accessible object from the dialog";
        const std::vector<Element> children = ChildrenOf(*object.get());
        ExpectElements(children, about::expected::kElements, 96, dialog,
                       [](HWND shown, int id) { return about::testing::ControlOf(shown, id); });
        ASSERT_EQ(children.size(), 5u);
        EXPECT_EQ(children[1].value.value_or("").rfind(std::string(kText1FirstLine) + "\r\n", 0), 0u)
            << children[1];
        EXPECT_EQ(children[3].value.value_or("").rfind(std::string(kText2FirstLine) + "\r\n", 0), 0u)
            << children[3];
        EXPECT_EQ(HitTest(*object.get(), CentreOf(children[4].location)), 5) << "a hit on \"Bye \"";
        EXPECT_EQ(object.get()->accDoDefaultAction(ChildId(5)), S_OK) << "\"Bye \" pressed";
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }))
            << "\"Bye \", pressed by the client, closes the dialog";

        // The client still holds its proxy, but the program has let go of
        // the object behind it: COM answers for it (the object itself would
        // answer CO_E_OBJNOTCONNECTED), and the window's own goes on.
        long count = 0;
        EXPECT_EQ(object.get()->get_accChildCount(&count), RPC_E_DISCONNECTED)
            << "the dialog's object disconnected from its clients";
    }
    EXPECT_EQ(ChildCountOf(*windowObject.get()), static_cast<long>(program.texts.size()));
    windowObject.reset();

    EXPECT_TRUE(RoundTrip(window)) << "the program goes on";
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, AccessibleProgram, testing::ValuesIn(Programs()), ProgramName());

}  // namespace

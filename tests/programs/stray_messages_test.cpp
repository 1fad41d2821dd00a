// Messages that another program may post or send to any window: ones that
// the system sends with a pointer, here without one, or with a number that
// points nowhere. Each changes nothing, and every program lives on.
#include "tests/programs/programs.h"
#include "tests/support/expectations.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

enum class Target { MainWindow, AboutDialog, AboutTextBox };
enum class Delivery { Posted, Sent };

struct StrayMessage {
    const char* name;
    Target target;
    Delivery delivery;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

constexpr WPARAM kDpi144 = MAKEWPARAM(144, 144);
constexpr LPARAM kNowhere = 0x12345678;  // no pointer of the receiving process

const StrayMessage kStrayMessages[] = {
    // The system's WM_DPICHANGED always carries the suggested rectangle.
    {"DpiChangeWithoutItsRectangle", Target::MainWindow, Delivery::Posted, WM_DPICHANGED, kDpi144, 0},
    {"DpiChangeWithoutItsRectangleToTheDialog", Target::AboutDialog, Delivery::Posted, WM_DPICHANGED, kDpi144, 0},
    // A dialog's first message carries what it was opened with.
    {"DialogStartAgain", Target::AboutDialog, Delivery::Posted, WM_INITDIALOG, 0, kNowhere},
    // The dialog manager asks with the key's message, and may ask without.
    {"DialogCodeWithoutItsMessage", Target::AboutTextBox, Delivery::Sent, WM_GETDLGCODE, VK_RETURN, 0},
};

struct Case {
    ProgramEntry program;
    StrayMessage stray;
};

void PrintTo(const Case& testCase, std::ostream* out) { *out << testCase.program.name << "/" << testCase.stray.name; }

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const ProgramEntry& program : Programs())
        for (const StrayMessage& stray : kStrayMessages) cases.push_back({program, stray});
    return cases;
}

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.program.name) + "_" + info.param.stray.name;
}

BOOL CALLBACK FindEdit(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The first text box of the dialog, at any depth.
HWND TextBoxOf(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(dialog, &FindEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

void Deliver(HWND target, const StrayMessage& stray) {
    if (stray.delivery == Delivery::Posted) {
        EXPECT_TRUE(PostMessageA(target, stray.message, stray.wParam, stray.lParam));
    } else {
        DWORD_PTR result = 0;
        EXPECT_TRUE(SendMessageTimeoutA(target, stray.message, stray.wParam, stray.lParam, SMTO_NORMAL, kWaitTimeoutMs,
                                        &result));
    }
}

// Where a window is on the screen, and how large.
struct Frame {
    LONG left, top, right, bottom;
    bool operator==(const Frame&) const = default;
};

void PrintTo(const Frame& frame, std::ostream* out) {
    *out << Describe(RECT{frame.left, frame.top, frame.right, frame.bottom});
}

Frame FrameOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.left, frame.top, frame.right, frame.bottom};
}

class StrayMessages : public testing::TestWithParam<Case> {};

// From another process, to the real program.
TEST_P(StrayMessages, ChangeNothingInTheProgram) {
    const ProgramEntry& program = GetParam().program;
    const StrayMessage& stray = GetParam().stray;
    RunningProgram running(ExeOf(program));
    ASSERT_TRUE(running.started());
    const HWND window = running.WaitForWindow(program.caption);
    ASSERT_NE(window, nullptr);

    HWND dialog = nullptr;
    if (stray.target != Target::MainWindow) {
        ChooseAbout(window, program.aboutPosition);
        ASSERT_TRUE((dialog = WaitForAboutDialog(window)) != nullptr) << "no About dialog";
    }
    const HWND shown = dialog ? dialog : window;
    const HWND target = stray.target == Target::AboutTextBox ? TextBoxOf(dialog) : shown;
    ASSERT_NE(target, nullptr);
    const Frame before = FrameOf(shown);

    Deliver(target, stray);
    ASSERT_TRUE(RoundTrip(shown)) << "the program answers after the message";
    EXPECT_EQ(FrameOf(shown), before) << "the window stays where it was, as large as it was";
    EXPECT_FALSE(running.WaitForExit(0).has_value()) << "the program runs on";

    if (dialog) {
        EXPECT_TRUE(IsWindow(dialog));
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // "Bye "
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog still closes";
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, StrayMessages, testing::ValuesIn(Cases()), NameOf);

// The same to each main window made in this process.
class StrayMessagesInProcess : public testing::TestWithParam<ProgramEntry> {};

TEST_P(StrayMessagesInProcess, ChangeNothingInTheMainWindow) {
    EXPECT_TRUE(WithProgramWindowShown(GetParam(), SW_SHOW, [&](const ProgramWindow& window) {
        for (const StrayMessage& stray : kStrayMessages) {
            if (stray.target != Target::MainWindow) continue;
            const Frame before = FrameOf(window.hwnd());
            Deliver(window.hwnd(), stray);
            PumpMessages();
            EXPECT_EQ(FrameOf(window.hwnd()), before) << stray.name;
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(Programs, StrayMessagesInProcess, testing::ValuesIn(Programs()), ProgramName());

}  // namespace

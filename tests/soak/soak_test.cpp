// The soak test: in one process, a thousand windows of each program created,
// shown, read by an accessibility client and destroyed, and a thousand
// openings of the About dialog, with nothing left behind afterwards: no GDI
// object, no menu, no window, no accessible object.
#include "about/frmAuthor.h"
#include "tests/support/accessibility_reader.h"
#include "tests/programs/programs.h"
#include "tests/support/author_dialog_driver.h"
#include "tests/support/window_test_support.h"
#include "ui/accessible_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

// Cycles of each subject after its warm-up cycle.
constexpr int kCycles = 1000;

// What the cycles work with, made once per subject before its warm-up.
struct Bench {
    ui::UniqueWindow owner;  // the About dialog opens over it
};

// What an accessibility client does: asks for the window's object, reads
// it, and lets it go.
void ReadAccessible(HWND window) {
    const ui::UniqueCom<IAccessible> object = AccessibleOf(window);
    ASSERT_TRUE(object) << "no accessible object";
    long children = 0;
    EXPECT_EQ(object.get()->get_accChildCount(&children), S_OK);
}

// A program's main window created, shown, let paint, read, and destroyed.
void ProgramCycle(const ProgramEntry& program) {
    EXPECT_TRUE(WithProgramWindowShown(program, SW_SHOW, [](const ProgramWindow& window) {
        ReadAccessible(window.hwnd());
        window.ExpectLoaded();
    })) << "the window posts WM_QUIT when it is destroyed";
}

void AboutCycle(Bench& bench) {
    const bool closed = about::testing::WhileOpen([&] { about::ShowAuthorDialog(bench.owner.get()); },
                                                  {[](HWND dialog) {
                                                      ReadAccessible(dialog);
                                                      about::testing::PressEnter();
                                                  }});
    EXPECT_TRUE(closed) << "Enter closes the dialog";
    PumpMessages();
}

struct Subject {
    std::string name;
    std::function<void(Bench&)> cycle;
};

void PrintTo(const Subject& subject, std::ostream* out) { *out << subject.name; }

// Every program's main window, and the About dialog.
std::vector<Subject> Subjects() {
    std::vector<Subject> subjects;
    for (const ProgramEntry& program : Programs())
        subjects.push_back({std::string(program.name) + "Main", [&program](Bench&) { ProgramCycle(program); }});
    subjects.push_back({"AboutDialog", &AboutCycle});
    return subjects;
}

struct Counts {
    int gdiObjects;
    int menus;
    std::vector<HWND> windows;
};

Counts CountLive() { return {LiveGdiObjects(), LiveMenus(), ThreadWindows()}; }

class Soak : public testing::TestWithParam<Subject> {};

TEST_P(Soak, LeavesNoGdiObjectMenuOrWindowBehind) {
    const Subject& subject = GetParam();
    Bench bench;
    bench.owner = about::testing::OwnerWindow();
    ASSERT_NE(bench.owner.get(), nullptr);
    PumpMessages();

    // The first cycle makes what Wine keeps for good.
    subject.cycle(bench);
    ASSERT_FALSE(HasFailure()) << "the warm-up cycle";
    const Counts before = CountLive();
    ASSERT_GT(before.gdiObjects, 0) << "the count sees no GDI object at all, and would prove nothing";
    ASSERT_GT(before.menus, 0) << "the count sees no menu at all, and would prove nothing";

    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    for (; done < kCycles && !HasFailure(); ++done) subject.cycle(bench);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(done, kCycles) << "stopped at the first cycle that failed";

    const Counts after = CountLive();
    std::printf("%s: %d cycles in %.1f s (%.1f ms each); GDI objects %d -> %d, menus %d -> %d, windows %zu -> %zu\n",
                subject.name.c_str(), done, took.count(), done ? took.count() * 1000 / done : 0.0, before.gdiObjects,
                after.gdiObjects, before.menus, after.menus, before.windows.size(), after.windows.size());
    EXPECT_EQ(after.gdiObjects, before.gdiObjects) << "GDI objects left behind";
    EXPECT_EQ(after.menus, before.menus) << "menus left behind";
    EXPECT_EQ(after.windows.size(), before.windows.size()) << "windows left behind";
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0) << "accessible objects left behind";
}

INSTANTIATE_TEST_SUITE_P(, Soak, testing::ValuesIn(Subjects()),
                         [](const testing::TestParamInfo<Subject>& info) { return info.param.name; });

}  // namespace

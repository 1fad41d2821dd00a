// The soak test: in one process, a thousand windows of each program created,
// shown, read by an accessibility client and destroyed, and a thousand
// openings of the About dialog, with nothing left behind afterwards: no GDI
// object, no menu, no window, no accessible object.
#include "Caskel/frmMain.h"
#include "Menu/Main.h"
#include "Tessaly/frmMain.h"
#include "about/frmAuthor.h"
#include "author_dialog_driver.h"
#include "tests/support/recording_link_opener.h"
#include "tests/support/window_test_support.h"
#include "ui/accessible_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

// Cycles of each subject after its warm-up cycle.
constexpr int kCycles = 1000;

// A few lines for Tessaly's Links menu: items, and a separator.
constexpr char kLinkList[] = "Notes,C:\\notes.txt\r\n-\r\nHome,https://example.com/\r\nGames,https://example.org/\r\n";
constexpr int kLinkItems = 1 + 4;  // mnuLinks(0), the separator the menu starts with, and a line each
constexpr int kLinksPosition = 1;  // in the bar, after "About The Author"

// What the cycles work with, made once per subject before its warm-up.
struct Bench {
    TempFolder folder{L"soak-test"};
    RecordingLinkOpener opener;  // links open nowhere
    ui::UniqueWindow owner;  // the About dialog opens over it
};

// What an accessibility client does: asks for the window's object, reads
// it, and lets it go.
void ReadAccessible(HWND window) {
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    long children = 0;
    EXPECT_EQ(object->get_accChildCount(&children), S_OK);
    object->Release();
}

// Creates the window, shows it, lets it paint and has it read.
template <class Window>
void CreateAndShow(Window& window) {
    ASSERT_TRUE(window.Create());
    ShowWindow(window.hwnd(), SW_SHOW);
    UpdateWindow(window.hwnd());
    PumpMessages();
    ReadAccessible(window.hwnd());
}

// After a window has been destroyed: takes the WM_QUIT its WM_DESTROY posts.
void ExpectQuitPosted() {
    PumpMessages();
    EXPECT_TRUE(TakeQuitMessage()) << "the window posts WM_QUIT when it is destroyed";
}

void MenuCycle(Bench&) {
    {
        ui::MainWindow<menu::Main> window;
        CreateAndShow(window);
    }
    ExpectQuitPosted();
}

void TessalyCycle(Bench& bench) {
    {
        ui::MainWindow<tessaly::frmMain> window(bench.opener, bench.folder.File(L"URL.txt"));
        CreateAndShow(window);
        const HMENU links = GetSubMenu(GetMenu(window.hwnd()), kLinksPosition);
        EXPECT_EQ(GetMenuItemCount(links), kLinkItems) << "the Links menu holds the list's lines";
    }
    ExpectQuitPosted();
}

void CaskelCycle(Bench&) {
    {
        ui::MainWindow<caskel::frmMain> window;
        CreateAndShow(window);
    }
    ExpectQuitPosted();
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
    const char* name;
    void (*cycle)(Bench&);
};

void PrintTo(const Subject& subject, std::ostream* out) { *out << subject.name; }

const Subject kSubjects[] = {
    {"MenuMain", &MenuCycle},
    {"TessalyMain", &TessalyCycle},
    {"CaskelMain", &CaskelCycle},
    {"AboutDialog", &AboutCycle},
};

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
    bench.folder.Write(L"URL.txt", kLinkList);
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
                subject.name, done, took.count(), done ? took.count() * 1000 / done : 0.0, before.gdiObjects,
                after.gdiObjects, before.menus, after.menus, before.windows.size(), after.windows.size());
    EXPECT_EQ(after.gdiObjects, before.gdiObjects) << "GDI objects left behind";
    EXPECT_EQ(after.menus, before.menus) << "menus left behind";
    EXPECT_EQ(after.windows.size(), before.windows.size()) << "windows left behind";
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0) << "accessible objects left behind";
    EXPECT_TRUE(bench.opener.requests.empty()) << "no link was chosen";
}

INSTANTIATE_TEST_SUITE_P(, Soak, testing::ValuesIn(kSubjects),
                         [](const testing::TestParamInfo<Subject>& info) { return std::string(info.param.name); });

}  // namespace

// Tessaly as the tests across programs see it: its window reads a few lines
// of the test's own and opens its links nowhere.
#include "frmMain.h"
#include "frmMain_expected.h"
#include "tests/support/program_entry.h"
#include "recording_link_opener.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {
namespace {

// Items, and a separator.
constexpr char kLinkList[] = "Notes,C:\\notes.txt\r\n-\r\nHome,https://example.com/\r\nGames,https://example.org/\r\n";
constexpr int kLinkItems = 1 + 4;  // the separator the menu starts with, and a line each
constexpr int kLinksPosition = 1;  // in the bar, after "About The Author"

// Written once for every window of the process, so that making many of
// them touches no file but the one they read.
struct Links {
    Links() { folder.Write(L"URL.txt", kLinkList); }
    TempFolder folder{L"program-entry"};
    std::wstring list = folder.File(L"URL.txt");
    RecordingLinkOpener opener;
};

Links& SharedLinks() {
    static Links links;
    return links;
}

class TessalyWindow final : public MainProgramWindow<tessaly::frmMain> {
public:
    TessalyWindow() : MainProgramWindow(SharedLinks().opener, SharedLinks().list) {}

    void ExpectLoaded() const override {
        const HMENU links = GetSubMenu(GetMenu(hwnd()), kLinksPosition);
        EXPECT_EQ(GetMenuItemCount(links), kLinkItems) << "the Links menu holds the list's lines";
        EXPECT_TRUE(SharedLinks().opener.requests.empty()) << "no link was chosen";
    }
};

}  // namespace

ProgramEntry TessalyEntry() {
    using namespace tessaly::expected;
    return {"Tessaly", kCaption, 0, &CreateProgramWindow<TessalyWindow>,
            [](int show) { return ui::RunProgram<tessaly::frmMain>(show, SharedLinks().opener, SharedLinks().list); },
            kTexts};
}

}  // namespace testing_support

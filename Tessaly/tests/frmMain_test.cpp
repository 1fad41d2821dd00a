// Tessaly's window, created in-process over a URL.txt of the test's own.
#include "frmMain.h"
#include "author_dialog_driver.h"
#include "link_file.h"
#include "odd_link_files.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaly {
namespace {

using namespace testing_support;
using namespace std::literals;

struct OpenRequest {
    HWND owner;
    std::string target;
    bool operator==(const OpenRequest&) const = default;
};

void PrintTo(const OpenRequest& request, std::ostream* out) {
    *out << "{owner " << request.owner << ", \"" << request.target << "\"}";
}

class RecordingOpener final : public LinkOpener {
public:
    void Open(HWND owner, const std::string& target) override { requests.push_back({owner, target}); }
    std::vector<OpenRequest> requests;
};

class TessalyWindow : public testing::Test {
protected:
    // Creates the window over the list; no list at all when `contents` has none.
    frmMain& Open(std::optional<std::string> contents) {
        if (contents) folder_.Write(L"URL.txt", *contents);
        window_.emplace(opener_, folder_.File(L"URL.txt"));
        EXPECT_TRUE(window_->Create());
        ExpectTestDpi(window_->hwnd());
        return *window_;
    }

    HMENU Links() const { return GetSubMenu(GetMenu(window_->hwnd()), frmMain::kLinksPosition); }

    void Choose(int index) {
        SendMessageA(window_->hwnd(), WM_COMMAND, MAKEWPARAM(LinkCommand(index), 0), 0);
    }

    void TearDown() override {
        window_.reset();
        TakeQuitMessage();
    }

    TempFolder folder_;
    RecordingOpener opener_;
    std::optional<frmMain> window_;
};

constexpr const char* kSeparator = kShownSeparator;

TEST_F(TessalyWindow, HasTheFixedFrameClientSizeAndPlaceOfItsLayout) {
    ExpectFixedMainWindow(Open("").hwnd(), "Dynamic Menu", {3270, 1200});  // 218 x 80 px at 96 DPI
}

TEST_F(TessalyWindow, SizesItsFontsAndLabelsForItsDpi) {
    const frmMain& window = Open("");
    ExpectFontsAtDpi(window.fonts(), window.dpi());
    ExpectLabelsFit(window.hwnd(), frmMain::kControls, window.fonts(), window.dpi());
}

TEST_F(TessalyWindow, MenuBarHoldsAboutThenLinksWithItsSeparator) {
    const HMENU bar = GetMenu(Open("").hwnd());
    const std::vector<MenuItem> items = ItemsOf(bar);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "About The Author");
    EXPECT_EQ(items[0].submenu, nullptr);
    EXPECT_EQ(items[1].text, "Links");
    EXPECT_EQ(Shown(Links()), std::vector<std::string>{kSeparator});
}

TEST_F(TessalyWindow, LinksListTheLinesInFileOrder) {
    Open("Notes,C:\\notes.txt\r\n-\r\n&Home,C:\\a.htm,extra\r\nMistyped\r\n\r\n-,C:\\x.htm\r\n ,space\r\nLast,");
    EXPECT_EQ(Shown(Links()),
              (std::vector<std::string>{kSeparator, "Notes", kSeparator, "&Home", "Mistyped", kSeparator, " ", "Last"}));
    const std::vector<MenuItem> items = ItemsOf(Links());
    const std::pair<int, int> positionAndIndex[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 7}, {7, 8}};
    for (const auto& [position, index] : positionAndIndex)
        EXPECT_EQ(items[position].id, LinkCommand(index)) << "position " << position;
    for (const MenuItem& item : items) {
        if (IsSeparator(item)) continue;  // a separator is always disabled
        EXPECT_EQ(item.state & (MFS_DISABLED | MFS_CHECKED), 0u) << item.text;
    }
}

TEST_F(TessalyWindow, ChoosingAnItemOpensItsTargetEachTime) {
    const HWND window = Open("Notes,C:\\notes.txt\r\nHome, http://example.com/a b\r\n").hwnd();
    Choose(2);
    Choose(1);
    Choose(2);
    EXPECT_EQ(opener_.requests, (std::vector<OpenRequest>{
                                    {window, " http://example.com/a b"},
                                    {window, "C:\\notes.txt"},
                                    {window, " http://example.com/a b"},
                                }));
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(TessalyWindow, ItemsWithoutTargetOpenNothing) {
    Open("Empty,\r\nMistyped\r\n-\r\nNul\0,x\r\n"s);
    for (int index = 0; index <= 5; ++index) Choose(index);
    EXPECT_TRUE(opener_.requests.empty());
}

TEST_F(TessalyWindow, ClosingPostsTheQuitThatEndsTheProgram) {
    const HWND window = Open("").hwnd();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(TakeQuitMessage());
}

TEST_F(TessalyWindow, PaintsTheWhiteBandAndTheBlackPanel) {
    const HWND window = Open("").hwnd();
    const Capture capture(window);
    const UINT dpi = ui::DpiOf(window);
    const auto rect = [dpi](const char* name) {
        return ui::PixelRect(frmMain::kControls, ui::Find(frmMain::kControls, name), dpi);
    };
    const RECT band = rect("Shape1(1)");
    const RECT panel = rect("Shape1(0)");
    const RECT client{0, 0, capture.width(), capture.height()};
    RECT visiblePanel{};
    IntersectRect(&visiblePanel, &panel, &client);
    const auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };

    EXPECT_EQ(capture.At(0, 0), GetSysColor(COLOR_BTNFACE)) << "the form shows around the shapes";
    EXPECT_EQ(capture.Count(band, ui::kWhite) + capture.Count(band, ui::kBlack), area(band))
        << "the band is white, with the program's name in black";
    EXPECT_GT(capture.Count(rect("Label2"), ui::kBlack), 20);
    EXPECT_EQ(capture.Count(visiblePanel, ui::kWhite) + capture.Count(visiblePanel, ui::kBlack), area(visiblePanel))
        << "the panel is black, with the sentence in white";
    EXPECT_GT(capture.Count(rect("Label1"), ui::kWhite), 100);
}

class OddLinkFiles : public TessalyWindow, public testing::WithParamInterface<OddListCase> {};

TEST_P(OddLinkFiles, GiveTheLinksTheReadingRulesGive) {
    const ui::UniqueKernelHandle held = LayOut(folder_, GetParam());
    Open(std::nullopt);
    EXPECT_EQ(Shown(Links()), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(Files, OddLinkFiles, testing::ValuesIn(OddListCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkFile, IsFoundInAFolderWhoseNameIsOutsideTheAnsiCodePage) {
    const TempFolder folder(L"menu-demos-\u0416\u4E2D\u05D0");
    folder.Write(L"URL.txt", "Home,x\r\n");
    std::vector<LinkEntry> entries;
    ReadLinkFile(folder.File(L"URL.txt"), [&](int, const LinkEntry& entry) { entries.push_back(entry); });
    EXPECT_EQ(entries, (std::vector<LinkEntry>{{"Home", "x"}}));
}

TEST(LinkFile, LiesBesideTheProgram) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring expected(program);
    expected.resize(expected.find_last_of(L'\\'));
    EXPECT_EQ(Narrow(LinkListBesideProgram()), Narrow(expected + L"\\URL.txt"));
}

TEST_F(TessalyWindow, AboutTheAuthorShowsTheAboutDialogModally) {
    const HWND window = Open("").hwnd();
    ShowWindow(window, SW_SHOW);
    about::testing::ExpectMenuOpensAuthorDialog(window);
}

}  // namespace
}  // namespace tessaly

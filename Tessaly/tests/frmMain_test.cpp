// Tessaly's window, created in-process over a URL.txt of the test's own.
#include "frmMain.h"
#include "link_file.h"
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

// What a user sees of one Links item: its caption, or "-" for a separator.
std::vector<std::string> Shown(HMENU menu) {
    std::vector<std::string> shown;
    for (const MenuItem& item : ItemsOf(menu)) shown.push_back(IsSeparator(item) ? "-" : item.text);
    return shown;
}

TEST_F(TessalyWindow, HasTheFixedFrameAndClientSizeOfItsLayout) {
    const HWND window = Open("").hwnd();
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_SYSMENU | WS_CAPTION), WS_MINIMIZEBOX | WS_SYSMENU | WS_CAPTION);
    EXPECT_FALSE(IsWindowVisible(window)) << "the load step runs before the window is shown";
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Dynamic Menu");
    const SIZE client = ClientSizeOf(window);
    EXPECT_EQ(client.cx, 218);
    EXPECT_EQ(client.cy, 80);
}

TEST_F(TessalyWindow, MenuBarHoldsAboutThenLinksWithItsSeparator) {
    const HMENU bar = GetMenu(Open("").hwnd());
    const std::vector<MenuItem> items = ItemsOf(bar);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "About The Author");
    EXPECT_EQ(items[0].submenu, nullptr);
    EXPECT_EQ(items[1].text, "Links");
    EXPECT_EQ(Shown(Links()), std::vector<std::string>{"-"});
}

TEST_F(TessalyWindow, LinksListTheLinesInFileOrder) {
    Open("Notes,C:\\notes.txt\r\n-\r\n&Home,C:\\a.htm,extra\r\nMistyped\r\n\r\n-,C:\\x.htm\r\n ,space\r\nLast,");
    EXPECT_EQ(Shown(Links()),
              (std::vector<std::string>{"-", "Notes", "-", "&Home", "Mistyped", "-", " ", "Last"}));
    const std::vector<MenuItem> items = ItemsOf(Links());
    const std::pair<int, int> positionAndIndex[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 7}, {7, 8}};
    for (const auto& [position, index] : positionAndIndex)
        EXPECT_EQ(items[position].id, LinkCommand(index)) << "position " << position;
    for (const MenuItem& item : items)
        if (!IsSeparator(item)) EXPECT_EQ(item.state & (MFS_DISABLED | MFS_CHECKED), 0u) << item.text;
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
    const Capture capture(Open("").hwnd());
    const RECT band{2, 2, 217, 22};         // Shape1(1), in pixels at 96 DPI
    const RECT panel{2, 23, 217, 80};       // Shape1(0), cut by the client area
    const RECT name{9, 5, 9 + 60, 5 + 13};  // Label2
    const RECT sentence{16, 33, 16 + 183, 33 + 38};  // Label1
    EXPECT_EQ(capture.At(3, 3), ui::kWhite);
    EXPECT_EQ(capture.At(3, 78), ui::kBlack);
    EXPECT_EQ(capture.At(0, 0), GetSysColor(COLOR_BTNFACE)) << "the form shows between the shapes";
    EXPECT_GT(capture.Count(name, ui::kBlack), 20) << "the program's name in black on the band";
    EXPECT_GT(capture.Count(sentence, ui::kWhite), 100) << "the sentence in white on the panel";
    const int bandArea = (band.right - band.left) * (band.bottom - band.top);
    EXPECT_EQ(capture.Count(band, ui::kWhite) + capture.Count(band, ui::kBlack), bandArea);
    const int panelArea = (panel.right - panel.left) * (panel.bottom - panel.top);
    EXPECT_EQ(capture.Count(panel, ui::kWhite) + capture.Count(panel, ui::kBlack), panelArea);
}

// Files that cannot be read leave Links with its separator alone.
TEST_F(TessalyWindow, OpensWithOnlyTheSeparatorWhenTheListIsMissing) {
    Open(std::nullopt);
    EXPECT_EQ(Shown(Links()), std::vector<std::string>{"-"});
}

TEST_F(TessalyWindow, OpensWithOnlyTheSeparatorWhenTheListIsAFolder) {
    CreateDirectoryW(folder_.File(L"URL.txt").c_str(), nullptr);
    Open(std::nullopt);
    EXPECT_EQ(Shown(Links()), std::vector<std::string>{"-"});
}

TEST_F(TessalyWindow, OpensWithOnlyTheSeparatorWhenTheListIsHeldExclusively) {
    folder_.Write(L"URL.txt", "Home,x\r\n");
    HANDLE held = CreateFileW(folder_.File(L"URL.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ui::UniqueKernelHandle closer(held);
    Open(std::nullopt);
    EXPECT_EQ(Shown(Links()), std::vector<std::string>{"-"});
}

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

}  // namespace
}  // namespace tessaly

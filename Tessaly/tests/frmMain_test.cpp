// Tessaly's window, created in-process over a URL.txt of the test's own.
#include "frmMain.h"
#include "frmMain_expected.h"
#include "tests/support/author_dialog_driver.h"
#include "link_file.h"
#include "link_text.h"
#include "odd_link_files.h"
#include "tests/support/expectations.h"
#include "tests/support/main_window_test.h"
#include "tests/support/menu_loop.h"
#include "recording_link_opener.h"
#include "tests/support/reference_image.h"
#include "tests/support/system_colours.h"
#include "tests/support/wait.h"
#include "tests/support/window_test_support.h"
#include "ui/com.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tessaly {
namespace {

using namespace testing_support;
using namespace std::literals;

using namespace tessaly::expected;

// How the labels lay out their texts: one that sizes itself keeps to one
// line; the other wraps at its width.
constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX;

// Every pixel of the rectangle is one of the two colours.
void ExpectOnly(const char* name, const Capture& capture, const RECT& rect, COLORREF fill, COLORREF text) {
    const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
    EXPECT_EQ(capture.Count(rect, fill) + capture.Count(rect, text), area)
        << name << " " << Describe(rect) << " holds only 0x" << std::hex << fill << " and its text's 0x" << text;
}

// The ring of pixels just outside the rectangle, inside the client, shows
// the form's button face: the shape ends exactly there.
void ExpectEndsAt(const char* name, const Capture& capture, const RECT& rect) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int other = 0;
    for (int y = rect.top - 1; y <= rect.bottom; ++y)
        for (int x = rect.left - 1; x <= rect.right; ++x) {
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (inside || x < 0 || y < 0 || x >= capture.width() || y >= capture.height()) continue;
            other += capture.At(x, y) != face;
        }
    EXPECT_EQ(other, 0) << name << ": pixels just outside it that are not the button face";
}

struct ShellRequest {
    HWND owner;
    std::optional<std::string> verb, file, parameters, directory;
    int show;
    bool operator==(const ShellRequest&) const = default;
};

void PrintTo(const ShellRequest& request, std::ostream* out) {
    const auto text = [](const std::optional<std::string>& value) {
        return value ? "\"" + *value + "\"" : std::string("null");
    };
    *out << "{owner " << request.owner << ", " << text(request.verb) << ", " << text(request.file) << ", "
         << text(request.parameters) << ", " << text(request.directory) << ", show " << request.show << "}";
}

// What the fake shell was asked; a plain function cannot carry it itself.
std::vector<ShellRequest> shellRequests;

std::optional<std::string> TextOrNull(LPCWSTR text) { return text ? std::optional<std::string>(Narrow(text)) : std::nullopt; }

// The apartment the calling thread was in when the fake shell was called
// last: the shell's extensions need a single-threaded one.
std::optional<APTTYPE> apartmentAtTheCall;

std::optional<APTTYPE> CurrentApartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return std::nullopt;  // no COM on this thread
    return type;
}

HINSTANCE WINAPI RecordingShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                       INT show) {
    apartmentAtTheCall = CurrentApartment();
    shellRequests.push_back(
        {owner, TextOrNull(verb), TextOrNull(file), TextOrNull(parameters), TextOrNull(directory), show});
    constexpr INT_PTR kOpened = 33;  // above 32: what the shell answers when it has opened the target
    return reinterpret_cast<HINSTANCE>(kOpened);
}

// The window holds the opener and reads the list: the test ends it (TearDown)
// before they go.
class TessalyWindow : public MainWindowTest<frmMain> {
protected:
    // Creates the window over the list; no list at all when `contents` has none.
    frmMain& Open(std::optional<std::string> contents) { return OpenWith(opener_, std::move(contents)); }

    frmMain& OpenWith(LinkOpener& opener, std::optional<std::string> contents) {
        if (contents) folder_.Write(L"URL.txt", *contents);
        return MainWindowTest::Open(opener, folder_.File(L"URL.txt"));
    }

    // The menu bar's second item.
    HMENU Links() const { return GetSubMenu(GetMenu(hwnd()), 1); }

    void Choose(int index) { SendMessageA(hwnd(), WM_COMMAND, MAKEWPARAM(LinkCommand(index), 0), 0); }

    void TearDown() override {
        MainWindowTest::TearDown();
        shellRequests.clear();
    }

    TempFolder folder_;
    RecordingLinkOpener opener_;
};

constexpr const char* kSeparator = kShownSeparator;

TEST_F(TessalyWindow, HasTheFixedFrameClientSizeAndPlaceOfItsLayout) {
    ExpectFixedMainWindow(Open("").hwnd(), kCaption, kClientSize);
}

TEST_F(TessalyWindow, SizesItsFontsAndTextsForItsDpi) {
    const frmMain& window = Open("");
    const UINT dpi = TestDpi();
    ExpectFont(window.fonts().Get(ui::Font::Bold), kBoldFont, dpi);
    ExpectFont(window.fonts().Get(ui::Font::Regular), kRegularFont, dpi);
    const ui::UniqueFont bold = MakeFont(kBoldFont, dpi);
    const ui::UniqueFont regular = MakeFont(kRegularFont, dpi);
    ExpectTextFits(window.hwnd(), kLabel2.name, kName, bold.get(), kLabel2.At(dpi), false);
    ExpectTextFits(window.hwnd(), kLabel1.name, kSentence, regular.get(), kLabel1.At(dpi), true);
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

// The targets reach the opener as the file's encoding says, whatever the
// characters: a path outside the ANSI code page included.
TEST_F(TessalyWindow, TargetsReachTheOpenerAsTheirFileEncodesThem) {
    const struct {
        const char* name;
        std::string contents;
        std::string target;  // UTF-8
    } cases[] = {
        {"ANSI", "Caf\xE9,C:\\caf\xE9.txt\r\n", FromAnsi("C:\\caf\xE9.txt")},
        {"UTF-8 without a mark", "x,C:\\\xD0\xA1\xD1\x81\xD1\x8B\xD0\xBB\xD0\xBA\xD0\xB8\\a.exe\r\n",
         "C:\\\u0421\u0441\u044B\u043B\u043A\u0438\\a.exe"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" "x,https://example.com/\xE4\xB8\xAD\r\n", "https://example.com/\u4E2D"},
        {"UTF-16", "\xFF\xFEx\0,\0C\0:\0\\\0\x2D\x4E\\\0\r\0\n\0"s, "C:\\\u4E2D\\"},
    };
    for (const auto& [name, contents, target] : cases) {
        opener_.requests.clear();
        const HWND window = Open(contents).hwnd();
        Choose(1);
        EXPECT_EQ(opener_.requests, (std::vector<OpenRequest>{{window, target}})) << name;
        Close();
    }
}

// The ANSI rows expect what the ANSI code page makes of their bytes; the
// suite runs under Western European, as Wine gives an English locale.
TEST(LinkFileEncodings, RunUnderTheWesternEuropeanAnsiCodePage) {
    EXPECT_EQ(GetACP(), 1252u) << "this run's ANSI code page is " << GetACP()
                               << ": the captions of ANSI files are what it makes of their bytes";
}

// A caption of a megabyte, cut to what a menu shows: the Links popup still
// opens.
TEST_F(TessalyWindow, LinksPopupOpensOverACaptionOfAMegabyte) {
    const HWND window = Open(std::string(1024 * 1024, '\xFF') + ",x\r\nNext,y\r\n").hwnd();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    const HMENU links = Links();
    SIZE shown{};
    MenuLoop loop(window, {
        {nullptr, VK_RIGHT},  // from "About The Author" to Links
        {nullptr, VK_DOWN},   // opens it
        {[&] {
             RECT frame{};
             if (const HWND popup = PopupWindowOf(links); popup && IsWindowVisible(popup) && GetWindowRect(popup, &frame))
                 shown = {frame.right - frame.left, frame.bottom - frame.top};
         },
         VK_ESCAPE},
    });
    ASSERT_TRUE(loop.Run()) << "the menu loop did not end";
    EXPECT_GT(shown.cx, 0) << "the Links popup did not open";
    EXPECT_GT(shown.cy, 0) << "the Links popup did not open";
}

// The last line a list holds, its 32,766th, is a link like any other.
TEST_F(TessalyWindow, TheLastLineThatFitsOpensItsTarget) {
    Open(std::string(32765, '\n') + "Last,C:\\last.htm\r\nBeyond,C:\\beyond.htm\r\n");
    EXPECT_EQ(Shown(Links()), (std::vector<std::string>{kSeparator, "Last"}));
    Choose(32766);
    Choose(32767);
    EXPECT_EQ(opener_.requests, (std::vector<OpenRequest>{{hwnd(), "C:\\last.htm"}}));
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

TEST_F(TessalyWindow, OpensTheTargetThroughTheShellWithTheVerbOpenShown) {
    ShellLinkOpener shell(RecordingShellExecute);
    const HWND window = OpenWith(shell, "Notes,C:\\notes.txt\r\n").hwnd();
    Choose(1);
    EXPECT_EQ(shellRequests, (std::vector<ShellRequest>{
                                 {window, "open", "C:\\notes.txt", std::nullopt, std::nullopt, 5},
                             }))
        << "no parameters and no directory; shown with SW_SHOW";
}

// A thread that has not started COM, as a program's thread has not when
// the first link is opened: the shell finds a single-threaded apartment.
TEST(ShellLinkOpener, StartsComOnTheThreadBeforeItCallsTheShell) {
    shellRequests.clear();
    apartmentAtTheCall.reset();
    std::optional<APTTYPE> before;
    std::thread([&] {
        const ui::ComApartment com;  // ends COM on the thread, if the opener started it
        before = CurrentApartment();
        ShellLinkOpener(RecordingShellExecute).Open(nullptr, u"C:\\notes.txt");
    }).join();
    EXPECT_FALSE(before) << "the thread had COM before the opener ran";
    ASSERT_EQ(shellRequests.size(), 1u);
    ASSERT_TRUE(apartmentAtTheCall) << "no COM on the thread when the shell was called";
    // The process's first single-threaded apartment is its main one.
    EXPECT_TRUE(*apartmentAtTheCall == APTTYPE_STA || *apartmentAtTheCall == APTTYPE_MAINSTA)
        << "the thread was in apartment type " << *apartmentAtTheCall << " when the shell was called";
    shellRequests.clear();
}

// The longest target each shell is handed: Windows' takes the longest URL,
// 2,083 characters; Wine 8's shell overruns its stack past 971.
TEST(ShellLinkOpener, HandsTheShellNoTargetLongerThanItTakes) {
    const auto target = [](std::size_t length) { return LinkText(length, u'a'); };
    const struct {
        const char* shell;
        std::size_t longest;
    } shells[] = {{"Windows", 2083}, {"Wine", 971}};
    for (const auto& [shell, longest] : shells) {
        shellRequests.clear();
        ShellLinkOpener opener(RecordingShellExecute, longest);
        opener.Open(nullptr, target(longest));
        opener.Open(nullptr, target(longest + 1));
        ASSERT_EQ(shellRequests.size(), 1u) << shell;
        EXPECT_EQ(shellRequests[0].file->size(), longest) << shell;
    }
    shellRequests.clear();
    const bool underWine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    EXPECT_EQ(ShellLinkOpener::LongestTargetOfTheShell(), underWine ? 971u : 2083u);
}

// The colours of the band, the panel and their texts.
struct Scheme {
    COLORREF band, name, panel, sentence;
};
// As the window's table has them: a white band with the name in black above
// a black panel with the sentence in white.
constexpr Scheme kUsual{kWhite, kBlack, kBlack, kWhite};

// The band and the panel where the layout puts them at the DPI, ending where
// the form's button face begins, with the name in bold and the sentence in
// their places, in the scheme's colours.
void ExpectPainted(HWND window, UINT dpi, const Scheme& scheme) {
    const Capture capture(window);
    const SIZE client = kClientSize.At(dpi);
    ASSERT_EQ(capture.width(), client.cx);
    ASSERT_EQ(capture.height(), client.cy);
    const RECT band = kWhiteBand.At(dpi);
    RECT panel = kBlackPanel.At(dpi);
    panel.bottom = client.cy;  // the rest lies below the client area

    ExpectOnly(kWhiteBand.name, capture, band, scheme.band, scheme.name);
    ExpectEndsAt(kWhiteBand.name, capture, band);
    ExpectOnly(kBlackPanel.name, capture, panel, scheme.panel, scheme.sentence);
    ExpectEndsAt(kBlackPanel.name, capture, panel);

    const ui::UniqueFont bold = MakeFont(kBoldFont, dpi);
    const ui::UniqueFont regular = MakeFont(kRegularFont, dpi);
    const RECT name = kLabel2.At(dpi);
    const RECT sentence = kLabel1.At(dpi);
    ExpectInkAsAlone(kLabel2.name, capture.image(),
                     TextDrawnAlone(kName, bold.get(), client, name, scheme.name, kOneLine), band, scheme.name);
    ExpectInkAsAlone(kLabel1.name, capture.image(),
                     TextDrawnAlone(kSentence, regular.get(), client, sentence, scheme.sentence, kWrapped), panel,
                     scheme.sentence);

    const SIZE nameBox{name.right - name.left, name.bottom - name.top};
    const int boldInk = InkOfText(kName, bold.get(), nameBox, scheme.name, kOneLine);
    const int regularInk = InkOfText(kName, regular.get(), nameBox, scheme.name, kOneLine);
    ASSERT_NE(boldInk, regularInk) << "bold and regular cannot be told apart by their ink";
    EXPECT_EQ(capture.Count(band, scheme.name), boldInk)
        << "the name in bold; in regular it would have " << regularInk << " pixels";
}

TEST_F(TessalyWindow, PaintsItsBoldNameOnAWhiteBandAboveItsSentenceOnABlackPanel) {
    ExpectPainted(Open("").hwnd(), TestDpi(), kUsual);
}

class OddLinkFiles : public TessalyWindow, public testing::WithParamInterface<OddListCase> {};

TEST_P(OddLinkFiles, GiveTheLinksTheReadingRulesGive) {
    const ui::UniqueFile held = LayOut(folder_, GetParam());
    Open(std::nullopt);
    const std::vector<std::string> shown = Shown(Links());
    const std::vector<std::string> expected = GetParam().expected();
    EXPECT_EQ(shown.size(), expected.size());
    for (std::size_t item = 0; item < std::min(shown.size(), expected.size()); ++item)
        EXPECT_EQ(Abridged(shown[item]), Abridged(expected[item])) << "item " << item;
    if (!GetParam().opened) return;
    for (const MenuItem& item : ItemsOf(Links()))
        SendMessageA(hwnd(), WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    std::vector<std::string> opened;
    for (const OpenRequest& request : opener_.requests) opened.push_back(Abridged(request.target));
    std::vector<std::string> expectedOpened;
    for (const std::string& target : GetParam().opened()) expectedOpened.push_back(Abridged(target));
    EXPECT_EQ(opened, expectedOpened) << "the targets opened when every item is chosen in turn";
}

INSTANTIATE_TEST_SUITE_P(Files, OddLinkFiles, testing::ValuesIn(OddListCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TessalyWindow, AboutTheAuthorShowsTheAboutDialogModally) {
    const HWND window = Open("").hwnd();
    ShowWindow(window, SW_SHOW);
    about::testing::ExpectMenuOpensAuthorDialog(window);
}

// The pictures, at 96 DPI only.
class TessalyPictures : public TessalyWindow {};

TEST_F(TessalyPictures, WindowLooksAsItsReference) {
    ExpectMatchesReference("tessaly-window", Capture(Open("").hwnd()).image());
}

// The Links popup over the sample URL.txt, opened from the keyboard as a
// user would: its first link is selected.
TEST_F(TessalyPictures, LinksPopupLooksAsItsReference) {
    CopyFileW(LinkListBesideProgram().c_str(), folder_.File(L"URL.txt").c_str(), FALSE);
    const HWND window = Open(std::nullopt).hwnd();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    const HMENU links = GetSubMenu(GetMenu(window), 1);
    std::optional<Image> shown;
    MenuLoop loop(window, {
        {nullptr, VK_RIGHT},  // from "About The Author" to Links
        {nullptr, VK_DOWN},   // opens it on its first link
        {[&] {
             if (const HWND popup = PopupWindowOf(links)) shown = ShownImage(popup, true);
         },
         VK_ESCAPE},
    });
    ASSERT_TRUE(loop.Run()) << "the menu loop did not end";
    ASSERT_TRUE(shown) << "the Links popup did not open";
    ExpectMatchesReference("tessaly-links-popup", *shown);
}

// The system's colours changed for real: only the form's background
// follows them; the band, the panel and their texts keep the table's
// colours, the name black on white. SetSysColors reaches every program of
// the session: these run alone, and put the colours back however they end.
class TessalySystemColours : public TessalyWindow {};

TEST_F(TessalySystemColours, OnlyTheFormFollowsThemAndTheWindowComesBack) {
    const HWND window = Open("").hwnd();
    ShowWindow(window, SW_SHOW);
    const POINT form{0, 0};  // left of the band
    ASSERT_TRUE(CheckInChangedButtonAndWindowColours(window, form, [&] { ExpectPainted(window, 96, kUsual); }));
    ExpectMatchesReference("tessaly-window", ShownImage(window));
}

// Under high contrast the band and the panel take the window colour, and
// their texts the window text's: set here to colours of their own, which
// neither the band nor the panel has otherwise.
constexpr COLORREF kHighContrastWindow = kChangedWindow;
constexpr COLORREF kHighContrastText = kChangedWindowText;

TEST_F(TessalySystemColours, UnderHighContrastTheBandAndThePanelTakeTheWindowColours) {
    const SystemColoursChanged colours{{COLOR_WINDOW, kHighContrastWindow}, {COLOR_WINDOWTEXT, kHighContrastText}};
    const HighContrastFaked highContrast;
    ExpectPainted(Open("").hwnd(), TestDpi(),
                  {kHighContrastWindow, kHighContrastText, kHighContrastWindow, kHighContrastText});
}

// Switched on while the window is shown: the system tells it so, and it
// paints again in the window colours.
TEST_F(TessalySystemColours, RepaintsWhenHighContrastIsSwitchedOn) {
    const SystemColoursChanged colours{{COLOR_WINDOW, kHighContrastWindow}, {COLOR_WINDOWTEXT, kHighContrastText}};
    const HWND window = Open("").hwnd();
    ShowWindow(window, SW_SHOW);
    const RECT panel = kBlackPanel.At(TestDpi());
    const POINT inPanel{panel.left + 1, panel.top + 1};  // left of the sentence
    ASSERT_EQ(ShownImage(window).At(inPanel.x, inPanel.y), kBlack);
    const HighContrastFaked highContrast;
    SendMessageA(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    PumpMessages();
    EXPECT_EQ(ShownImage(window).At(inPanel.x, inPanel.y), kHighContrastWindow)
        << "the panel in the window colour on the screen";
}

// WM_DPICHANGED as Windows sends it when the window moves to a monitor of
// another DPI, at each DPI in turn, from the session's 96.
class TessalyDpiChange : public TessalyWindow, public testing::WithParamInterface<std::vector<UINT>> {};

TEST_P(TessalyDpiChange, LaysOutAndPaintsAtTheDpiItIsSent) {
    const frmMain& window = Open("");
    ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);  // so that the screen shows each new layout too
    AfterEachDpiChange(window.hwnd(), GetParam(), [&](UINT dpi) {
        const SIZE client = ClientSizeOf(window.hwnd());
        EXPECT_EQ(client.cx, kClientSize.At(dpi).cx);
        EXPECT_EQ(client.cy, kClientSize.At(dpi).cy);
        ExpectFont(window.fonts().Get(ui::Font::Bold), kBoldFont, dpi);
        ExpectFont(window.fonts().Get(ui::Font::Regular), kRegularFont, dpi);
        ExpectPainted(window.hwnd(), dpi, kUsual);
        if (dpi == 96) ExpectMatchesReference("tessaly-window", Capture(window.hwnd()).image());
    });
}

INSTANTIATE_TEST_SUITE_P(, TessalyDpiChange, testing::Values(std::vector<UINT>{144, 96}, std::vector<UINT>{192}),
                         [](const auto& info) { return NameOfDpiSteps(info.param); });

}  // namespace
}  // namespace tessaly

// Caskel's window, created in-process: its layout, texts, fonts and colours,
// its two menus, and what the File popup that they share does when the
// window goes.
#include "frmMain.h"
#include "frmMain_expected.h"
#include "tests/support/author_dialog_driver.h"
#include "tests/support/expectations.h"
#include "tests/support/input.h"
#include "tests/support/scoped_note.h"
#include "tests/support/main_window_test.h"
#include "tests/support/menu_loop.h"
#include "tests/support/reference_image.h"
#include "tests/support/system_colours.h"
#include "tests/support/wait.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace caskel {
namespace {

using namespace testing_support;
using namespace caskel::expected;

int Area(const RECT& rect) { return (rect.right - rect.left) * (rect.bottom - rect.top); }

// The regular and bold fonts as these tests make them.
ui::UniqueFont TestFont(LONG weight, UINT dpi) { return MakeFont(weight == FW_BOLD ? kBoldFont : kRegularFont, dpi); }

// One piece of text as the window draws it: recorded from its painting into
// a metafile, with the font and colour in force.
struct DrawnText {
    std::string text;
    POINT at;
    LOGFONTW font;
    COLORREF colour;
};

struct Recording {
    std::map<DWORD, LOGFONTW> fonts;  // by the metafile's object index
    LOGFONTW font{};
    COLORREF colour = kBlack;
    std::vector<DrawnText> texts;
};

int CALLBACK ReadRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context) {
    Recording& recording = *reinterpret_cast<Recording*>(context);
    switch (record->iType) {
        case EMR_EXTCREATEFONTINDIRECTW: {
            const auto& font = *reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
            recording.fonts[font.ihFont] = font.elfw.elfLogFont;
            break;
        }
        case EMR_SELECTOBJECT: {
            const auto found = recording.fonts.find(reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject);
            if (found != recording.fonts.end()) recording.font = found->second;
            break;
        }
        case EMR_SETTEXTCOLOR: recording.colour = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor; break;
        case EMR_EXTTEXTOUTW: {
            const auto& out = *reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + out.emrtext.offString);
            const std::string text = Narrow(std::wstring(chars, out.emrtext.nChars));
            if (!text.empty()) {
                const POINT at{out.emrtext.ptlReference.x, out.emrtext.ptlReference.y};
                recording.texts.push_back({text, at, recording.font, recording.colour});
            }
            break;
        }
    }
    return 1;
}

std::vector<DrawnText> TextsDrawnBy(HWND window) {
    const HDC recorder = CreateEnhMetaFileW(ui::WindowDc(window).get(), nullptr, nullptr, nullptr);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(recorder), PRF_CLIENT | PRF_ERASEBKGND);
    const HENHMETAFILE painting = CloseEnhMetaFile(recorder);
    Recording recording;
    EnumEnhMetaFile(nullptr, painting, &ReadRecord, &recording, nullptr);
    DeleteEnhMetaFile(painting);
    return recording.texts;
}

// The texts drawn from inside a control's rectangle, its lines joined by a space.
struct Label {
    std::string text;
    std::vector<DrawnText> lines;
};

Label LabelAt(const std::vector<DrawnText>& drawn, const RECT& box) {
    Label label;
    for (const DrawnText& piece : drawn) {
        if (!PtInRect(&box, piece.at)) continue;
        std::string line = piece.text;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        label.text += (label.text.empty() ? "" : " ") + line;
        label.lines.push_back(piece);
    }
    return label;
}

// The system's own system menu, as it stands on a plain window of the same frame.
std::vector<std::string> SystemMenuOfAPlainWindow() {
    static const ATOM plainClass = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "CaskelTestPlain";
        return RegisterClassA(&windowClass);
    }();
    constexpr DWORD kFixedSingle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const ui::UniqueWindow plain(CreateWindowExA(0, MAKEINTATOM(plainClass), "", kFixedSingle, 0, 0, 100, 100, nullptr,
                                                 nullptr, GetModuleHandleA(nullptr), nullptr));
    std::vector<std::string> texts;
    for (const MenuItem& item : ItemsOf(GetSystemMenu(plain.get(), FALSE))) texts.push_back(item.text);
    return texts;
}

using testing_support::Describe;  // of a rectangle; those of menus follow

// One entry as a failed check should print it.
std::string Describe(const MenuItem& item) {
    char handle[32] = {};
    std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(item.submenu));
    if (IsSeparator(item)) return "separator id " + std::to_string(item.id);
    if (item.submenu) return "popup \"" + item.text + "\" " + handle;
    return "\"" + item.text + "\" id " + std::to_string(item.id) + " state " + std::to_string(item.state);
}

std::vector<std::string> Describe(HMENU menu) {
    std::vector<std::string> described;
    for (const MenuItem& item : ItemsOf(menu)) described.push_back(Describe(item));
    return described;
}

std::vector<std::string> Texts(HMENU menu) {
    std::vector<std::string> texts;
    for (const MenuItem& item : ItemsOf(menu)) texts.push_back(item.text);
    return texts;
}

constexpr int kAdditions = 6;  // two separators, three text items, File

// Both menus as a user sees them, to show that choosing changes nothing. The
// system enables and greys its own entries as the menu opens: of those, only
// the texts count.
struct Menus {
    std::vector<std::string> bar, file, systemTexts, additions;
    bool operator==(const Menus&) const = default;
};

void PrintTo(const Menus& menus, std::ostream* out) {
    for (const auto* part : {&menus.bar, &menus.file, &menus.systemTexts, &menus.additions}) {
        *out << "\n  [";
        for (const std::string& item : *part) *out << item << "; ";
        *out << "]";
    }
}

class CaskelWindow : public MainWindowTest<frmMain> {
protected:
    HMENU Bar() const { return GetMenu(hwnd()); }
    HMENU File() const { return GetSubMenu(Bar(), 1); }
    HMENU System() const { return GetSystemMenu(hwnd(), FALSE); }
    Menus Snapshot() const {
        const std::vector<std::string> system = Describe(System());
        const auto firstAddition = system.end() - std::min<std::ptrdiff_t>(kAdditions, system.size());
        return {Describe(Bar()), Describe(File()), Texts(System()), {firstAddition, system.end()}};
    }
};

TEST_F(CaskelWindow, HasTheFixedFrameClientSizeAndPlaceOfItsLayout) {
    ExpectFixedMainWindow(Open().hwnd(), kCaption, kClientSize);
}

TEST_F(CaskelWindow, MenuBarHoldsAboutThenFileWithNewOpenExit) {
    Open();
    const std::vector<MenuItem> bar = ItemsOf(Bar());
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].text, "About The Author");
    EXPECT_EQ(bar[0].submenu, nullptr) << "a command of its own";
    EXPECT_EQ(bar[0].state, 0u) << "enabled, unchecked";
    EXPECT_EQ(bar[1].text, "File");
    ASSERT_NE(bar[1].submenu, nullptr);

    const std::vector<MenuItem> file = ItemsOf(File());
    ASSERT_EQ(Texts(File()), (std::vector<std::string>{"New", "Open", "Exit"}));
    std::vector<UINT> ids{bar[0].id};
    for (const MenuItem& item : file) {
        const ScopedNote note(item.text);
        EXPECT_EQ(item.type, UINT{MFT_STRING});
        EXPECT_EQ(item.submenu, nullptr);
        EXPECT_EQ(item.state, 0u) << "enabled, unchecked";
        ids.push_back(item.id);
    }
    for (std::size_t one = 0; one < ids.size(); ++one) {
        EXPECT_NE(ids[one], 0u) << "entry " << one << ": 0 is the added system-menu items' id";
        EXPECT_LT(ids[one], UINT{SC_SIZE}) << "entry " << one << ": clear of the system's own commands";
        for (std::size_t other = one + 1; other < ids.size(); ++other)
            EXPECT_NE(ids[one], ids[other]) << "entries " << one << " and " << other << " share an id";
    }
}

TEST_F(CaskelWindow, SystemMenuEndsWithTheSixAdditionsAfterItsOwnEntries) {
    const std::vector<std::string> own = SystemMenuOfAPlainWindow();
    ASSERT_FALSE(own.empty());
    Open();
    const std::vector<MenuItem> items = ItemsOf(System());
    ASSERT_EQ(items.size(), own.size() + 6) << "the system's own " << own.size() << " entries and six more";
    for (std::size_t position = 0; position < own.size(); ++position)
        EXPECT_EQ(items[position].text, own[position]) << "the system's own entry at " << position;

    const MenuItem* added = &items[own.size()];
    struct Expected {
        const char* name;
        UINT type;
        const char* text;
    };
    const Expected plain[] = {
        {"first separator", MFT_SEPARATOR, ""},  {"New Menu Appended", MFT_STRING, "New Menu Appended"},
        {"Made By", MFT_STRING, "Made By"},      {"Quorvel", MFT_STRING, "Quorvel"},
        {"second separator", MFT_SEPARATOR, ""},
    };
    for (std::size_t entry = 0; entry < std::size(plain); ++entry) {
        const ScopedNote note(plain[entry].name);
        EXPECT_EQ(added[entry].type, plain[entry].type);
        EXPECT_EQ(added[entry].id, 0u);
        EXPECT_EQ(added[entry].text, plain[entry].text);
        EXPECT_EQ(added[entry].submenu, nullptr);
        if (plain[entry].type == MFT_STRING) {
            EXPECT_EQ(added[entry].state, 0u) << "enabled, unchecked";
        }
    }
    const MenuItem& file = added[5];
    EXPECT_EQ(file.type, UINT{MFT_STRING});
    EXPECT_EQ(file.text, "File");
    EXPECT_EQ(file.submenu, File()) << "the menu bar's own popup, not a copy";
    EXPECT_EQ(Texts(file.submenu), (std::vector<std::string>{"New", "Open", "Exit"}));
}

TEST_F(CaskelWindow, CloseFromTheSystemMenuEndsTheProgramWithExitCodeZero) {
    const HWND window = Open().hwnd();
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    MSG quit{};
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// The system tears the window's menus down after WM_NCDESTROY: at that point
// the File popup must hang in the menu bar alone, so that it goes once.
struct TeardownProbe {
    WNDPROC original = nullptr;
    HMENU file = nullptr;
    bool seen = false;
    bool fileAlive = false;
    int inSystemMenu = 0;  // entries of the system menu that still hold it
};

constexpr char kProbeProperty[] = "CaskelTeardownProbe";

LRESULT CALLBACK ObserveTeardown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* probe = static_cast<TeardownProbe*>(GetPropA(window, kProbeProperty));
    if (message == WM_NCDESTROY) {
        RemovePropA(window, kProbeProperty);
        probe->seen = true;
        probe->fileAlive = IsMenu(probe->file) != FALSE;
        const HMENU system = GetSystemMenu(window, FALSE);
        for (int position = 0, count = GetMenuItemCount(system); position < count; ++position)
            probe->inSystemMenu += GetSubMenu(system, position) == probe->file;
    }
    return CallWindowProcA(probe->original, window, message, wParam, lParam);
}

TEST_F(CaskelWindow, DestroyingTheWindowReleasesTheSharedPopupOnceAndLeavesNoMenu) {
    constexpr int kCycles = 100;
    Open();
    Close();  // Wine caches a little on the first window of a process
    const int liveBefore = LiveMenus();

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const ScopedNote note("cycle " + std::to_string(cycle));
        Open();
        const HMENU bar = Bar(), file = File(), system = System();
        ASSERT_EQ(GetSubMenu(system, GetMenuItemCount(system) - 1), file);
        TeardownProbe probe;
        probe.file = file;
        SetPropA(hwnd(), kProbeProperty, &probe);
        probe.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ObserveTeardown)));

        Close();
        ASSERT_TRUE(probe.seen);
        EXPECT_TRUE(probe.fileAlive) << "File is still the menu bar's until the bar goes";
        EXPECT_EQ(probe.inSystemMenu, 0) << "the system menu would destroy File a second time";
        EXPECT_FALSE(IsMenu(file));
        EXPECT_FALSE(IsMenu(bar));
        EXPECT_FALSE(IsMenu(system));
        if (HasFailure()) break;
    }
    EXPECT_EQ(LiveMenus(), liveBefore) << "after " << kCycles << " windows";
}

// The real menus, driven from the keyboard: Alt+Space opens the system
// menu on its first entry, Alt the menu bar on "About The Author".
using Start = MenuLoop::Start;

constexpr int kAnAddedItem = -1;

struct ChoiceCase {
    const char* name;
    Start start;
    std::vector<UINT> keys;  // up from the first entry wraps round to the last
    int filePosition;         // the File entry chosen, or kAnAddedItem (id 0)
    bool fromSystemMenu;      // and so a File entry's message may be either
};

void PrintTo(const ChoiceCase& choice, std::ostream* out) { *out << choice.name; }

class CaskelMenuChoice : public CaskelWindow, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(CaskelMenuChoice, ArrivesAndChangesNothing) {
    const ChoiceCase& choice = GetParam();
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    PumpMessages();
    const Menus before = Snapshot();
    const UINT expectedId = choice.filePosition == kAnAddedItem ? 0u : GetMenuItemID(File(), choice.filePosition);

    MenuLoop loop(window, {choice.keys.begin(), choice.keys.end()}, choice.start);
    ASSERT_TRUE(loop.Run());
    const std::vector<MenuLoop::Command>& arrived = loop.Commands();

    ASSERT_EQ(arrived.size(), 1u) << "the keystrokes reach the entry and choose it";
    EXPECT_EQ(arrived[0].id, expectedId);
    if (choice.filePosition == kAnAddedItem) {
        EXPECT_EQ(arrived[0].message, UINT{WM_SYSCOMMAND});
    } else if (!choice.fromSystemMenu) {
        EXPECT_EQ(arrived[0].message, UINT{WM_COMMAND});
    }
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(TakeQuitMessage()) << "nothing ends the program";
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    BothMenus, CaskelMenuChoice,
    testing::Values(
        ChoiceCase{"SystemNewMenuAppended", Start::kSystemMenu, {VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}, kAnAddedItem,
                   true},
        ChoiceCase{"SystemMadeBy", Start::kSystemMenu, {VK_UP, VK_UP, VK_UP, VK_RETURN}, kAnAddedItem, true},
        ChoiceCase{"SystemQuorvel", Start::kSystemMenu, {VK_UP, VK_UP, VK_RETURN}, kAnAddedItem, true},
        ChoiceCase{"SystemFileNew", Start::kSystemMenu, {VK_UP, VK_RIGHT, VK_RETURN}, 0, true},
        ChoiceCase{"SystemFileOpen", Start::kSystemMenu, {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, 1, true},
        ChoiceCase{"SystemFileExit", Start::kSystemMenu, {VK_UP, VK_RIGHT, VK_UP, VK_RETURN}, 2, true},
        ChoiceCase{"BarFileNew", Start::kMenuBar, {VK_RIGHT, VK_DOWN, VK_RETURN}, 0, false},
        ChoiceCase{"BarFileOpen", Start::kMenuBar, {VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, 1, false},
        ChoiceCase{"BarFileExit", Start::kMenuBar, {VK_RIGHT, VK_DOWN, VK_UP, VK_RETURN}, 2, false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The colours of the band, the panel and their texts.
struct Scheme {
    COLORREF band, name, panel, sentences;
};
// As the window's table has them: a black band with the name in white above
// a white panel with the sentences in black.
constexpr Scheme kUsual{kBlack, kWhite, kWhite, kBlack};

// The band and the panel where the layout puts them at the DPI, on the
// form's button face, each holding its text and nothing else.
void ExpectBandAndPanel(HWND window, UINT dpi, const Scheme& scheme) {
    const Capture capture(window);
    const RECT band = kBand.At(dpi), panel = kPanel.At(dpi);
    const RECT name = kLabel1.At(dpi), sentences = kLabel2.At(dpi);

    const COLORREF form = GetSysColor(COLOR_BTNFACE);
    const int middle = (band.left + band.right) / 2;
    EXPECT_EQ(capture.At(band.left - 1, band.top), form) << "the form shows left of the shapes";
    EXPECT_EQ(capture.At(band.right, panel.top), form) << "and right of them";
    for (int y = band.bottom; y < panel.top; ++y) EXPECT_EQ(capture.At(middle, y), form) << "and between them, row " << y;
    ASSERT_LT(panel.bottom, capture.height());
    EXPECT_EQ(capture.At(middle, panel.bottom), form) << "and below the panel";
    EXPECT_EQ(capture.At(band.left, band.top), scheme.band) << "the band's top left corner";
    EXPECT_EQ(capture.At(band.right - 1, band.bottom - 1), scheme.band) << "the band's bottom right corner";
    EXPECT_EQ(capture.At(panel.left, panel.top), scheme.panel) << "the panel's top left corner";
    EXPECT_EQ(capture.At(panel.right - 1, panel.bottom - 1), scheme.panel) << "the panel's bottom right corner";

    EXPECT_EQ(capture.Count(band, scheme.band) + capture.Count(band, scheme.name), Area(band))
        << "band " << Describe(band);
    EXPECT_EQ(capture.Count(panel, scheme.panel) + capture.Count(panel, scheme.sentences), Area(panel))
        << "panel " << Describe(panel);
    EXPECT_GT(capture.Count(name, scheme.name), 20) << "the program's name on the band";
    EXPECT_EQ(capture.Count(band, scheme.name), capture.Count(name, scheme.name)) << "and nowhere else";
    EXPECT_GT(capture.Count(sentences, scheme.sentences), 300) << "the two sentences on the panel";
    EXPECT_EQ(capture.Count(panel, scheme.sentences), capture.Count(sentences, scheme.sentences))
        << "and nowhere else";
}

TEST_F(CaskelWindow, PaintsTheBlackBandAndTheWhitePanel) { ExpectBandAndPanel(Open().hwnd(), TestDpi(), kUsual); }

// The name, in bold white, where the layout puts it at the DPI.
void ExpectNameDrawn(HWND window, UINT dpi) {
    const RECT box = kLabel1.At(dpi);
    const Label label = LabelAt(TextsDrawnBy(window), box);
    ASSERT_EQ(label.lines.size(), 1u) << "one line, from " << Describe(box) << ": \"" << label.text << "\"";
    const DrawnText& drawn = label.lines[0];
    EXPECT_EQ(drawn.text, kName);
    EXPECT_EQ(drawn.at.x, box.left);
    EXPECT_EQ(drawn.at.y, box.top);
    EXPECT_EQ(drawn.colour, kWhite);
    const ui::UniqueFont font(CreateFontIndirectW(&drawn.font));
    ExpectFont(font.get(), kBoldFont, dpi);
    ExpectTextFits(window, "Label1", drawn.text, font.get(), box, false);

    // The ink on the band is that of the name in a bold font, not a regular one.
    const SIZE room{box.right - box.left, box.bottom - box.top};
    const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
    const int bold = InkOfText(kName, TestFont(FW_BOLD, dpi).get(), room, kWhite, format);
    const int regular = InkOfText(kName, TestFont(FW_NORMAL, dpi).get(), room, kWhite, format);
    ASSERT_NE(bold, regular);
    EXPECT_EQ(Capture(window).Count(kBand.At(dpi), kWhite), bold) << "regular would be " << regular;
}

TEST_F(CaskelWindow, DrawsTheProgramsNameInBoldWhiteOnTheBand) { ExpectNameDrawn(Open().hwnd(), TestDpi()); }

// The two sentences, in black, wrapped in the box the layout gives at the DPI.
void ExpectSentencesDrawn(HWND window, UINT dpi) {
    const RECT box = kLabel2.At(dpi);
    const Label label = LabelAt(TextsDrawnBy(window), box);
    ASSERT_FALSE(label.lines.empty()) << "no text drawn from " << Describe(box);

    // The second sentence, with the space before it: all after the first full stop.
    const std::string_view sentences = kSentences;
    const std::string second(sentences.substr(sentences.find(". ") + 1));
    ASSERT_GT(label.text.size(), second.size()) << label.text;
    const std::size_t secondStarts = label.text.size() - second.size();
    EXPECT_EQ(label.text.substr(secondStarts), second) << "the second sentence";
    // The first, in our own words: the program shows how to add menu items to
    // a window's system menu with the operating system's functions.
    const std::string first = label.text.substr(0, secondStarts);
    EXPECT_EQ(first.find('.'), first.size() - 1) << "one sentence: " << first;
    for (const char* says : {"add menu items", "system menu", "Windows API"})
        EXPECT_NE(first.find(says), std::string::npos) << "says \"" << says << "\": " << first;

    const DrawnText& top = label.lines.front();
    EXPECT_EQ(top.at.x, box.left) << "from " << Describe(box);
    EXPECT_EQ(top.at.y, box.top) << "from " << Describe(box);
    const ui::UniqueFont font(CreateFontIndirectW(&top.font));
    for (const DrawnText& line : label.lines) {
        const ScopedNote note(line.text);
        EXPECT_EQ(line.at.x, box.left) << "left-aligned";
        EXPECT_EQ(line.colour, kBlack);
        EXPECT_EQ(std::wstring(line.font.lfFaceName), std::wstring(top.font.lfFaceName)) << "one font";
        EXPECT_EQ(line.font.lfWeight, top.font.lfWeight) << "one font";
    }
    ExpectFont(font.get(), kRegularFont, dpi);
    ExpectTextFits(window, "Label2", label.text, font.get(), box, true);

    const SIZE room{box.right - box.left, box.bottom - box.top};
    const int ink = InkOfText(label.text, TestFont(FW_NORMAL, dpi).get(), room, kBlack, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(Capture(window).Count(kPanel.At(dpi), kBlack), ink) << "the panel holds these lines and no more";
}

TEST_F(CaskelWindow, ExplainsItselfInTwoBlackSentencesOnThePanel) { ExpectSentencesDrawn(Open().hwnd(), TestDpi()); }

TEST_F(CaskelWindow, WindowLooksAsItsReference) {
    ExpectMatchesReference("caskel-window", Capture(Open().hwnd()).image());
}

TEST_F(CaskelWindow, SystemMenuWithFileOpenLooksAsItsReference) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    PumpMessages();
    std::optional<Image> system, file;
    MenuLoop loop(window,
                  {
                      VK_UP,     // wraps round to File, the last entry
                      VK_RIGHT,  // opens it, on New
                      {[&] {
                           if (const HWND popup = PopupWindowOf(System())) system = ShownImage(popup, true);
                           if (const HWND popup = PopupWindowOf(File())) file = ShownImage(popup, true);
                       },
                       VK_ESCAPE},
                  },
                  Start::kSystemMenu);
    ASSERT_TRUE(loop.Run());
    ASSERT_TRUE(system) << "the system menu did not show";
    ExpectMatchesReference("caskel-system-menu", *system);
    ASSERT_TRUE(file) << "its File popup did not show";
    ExpectMatchesReference("caskel-system-menu-file", *file);
}

TEST_F(CaskelWindow, AboutTheAuthorShowsTheAboutDialogModally) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    about::testing::ExpectMenuOpensAuthorDialog(window);
}

// The system's colours changed for real: only the form's background
// follows them; the band, the panel and their texts keep the table's
// colours, the sentences black on white. SetSysColors reaches every program
// of the session: these run alone, and put the colours back however they end.
class CaskelSystemColours : public CaskelWindow {};

TEST_F(CaskelSystemColours, OnlyTheFormFollowsThemAndTheWindowComesBack) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    const POINT form{0, 0};  // left of the band
    ASSERT_TRUE(CheckInChangedButtonAndWindowColours(window, form, [&] { ExpectBandAndPanel(window, 96, kUsual); }));
    ExpectMatchesReference("caskel-window", ShownImage(window));
}

// Under high contrast the band and the panel take the window colour, and
// their texts the window text's: set here to colours of their own, which
// neither the band nor the panel has otherwise.
TEST_F(CaskelSystemColours, UnderHighContrastTheBandAndThePanelTakeTheWindowColours) {
    const SystemColoursChanged colours{{COLOR_WINDOW, kChangedWindow}, {COLOR_WINDOWTEXT, kChangedWindowText}};
    const HighContrastFaked highContrast;
    ExpectBandAndPanel(Open().hwnd(), TestDpi(),
                       {kChangedWindow, kChangedWindowText, kChangedWindow, kChangedWindowText});
}

// WM_DPICHANGED as Windows sends it when the window moves to a monitor of
// another DPI, at each DPI in turn, from the session's 96.
class CaskelDpiChange : public CaskelWindow, public testing::WithParamInterface<std::vector<UINT>> {};

TEST_P(CaskelDpiChange, LaysOutAndPaintsAtTheDpiItIsSent) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOWNOACTIVATE);  // so that the screen shows each new layout too
    AfterEachDpiChange(window, GetParam(), [&](UINT dpi) {
        const SIZE client = ClientSizeOf(window);
        EXPECT_EQ(client.cx, kClientSize.At(dpi).cx);
        EXPECT_EQ(client.cy, kClientSize.At(dpi).cy);
        ExpectBandAndPanel(window, dpi, kUsual);
        ExpectNameDrawn(window, dpi);
        ExpectSentencesDrawn(window, dpi);
        if (dpi == 96) ExpectMatchesReference("caskel-window", Capture(window).image());
    });
}

INSTANTIATE_TEST_SUITE_P(, CaskelDpiChange, testing::Values(std::vector<UINT>{144, 96}, std::vector<UINT>{192}),
                         [](const auto& info) { return NameOfDpiSteps(info.param); });

}  // namespace
}  // namespace caskel

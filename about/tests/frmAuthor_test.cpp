// The About dialog, opened in-process over an owner window of the test's own
// and driven while it is open.
#include "about/frmAuthor.h"
#include "author_dialog_driver.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace about {
namespace {

using namespace about::testing;
using testing_support::LiveGdiObjects;

constexpr const char* kOwnerClass = "AuthorTestOwner";
constexpr RECT kOwnerFrame{200, 150, 700, 550};
// Where the pointer rests while no test moves it: over nothing of ours.
constexpr POINT kPointerAway{2, 2};
// Ticks for a pointer move, and the extra moves that may follow it, to be handled.
constexpr int kSettleTicks = 4;
// Far fewer pixels than any of the texts paints in its colour.
constexpr int kTextPixels = 200;
// The text box with the focus shows its caret, a thin black line.
constexpr int kCaretPixels = 40;

class AuthorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        static const ATOM registered = [] {
            WNDCLASSEXA windowClass{sizeof windowClass};
            windowClass.lpfnWndProc = &DefWindowProcA;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            windowClass.lpszClassName = kOwnerClass;
            return RegisterClassExA(&windowClass);
        }();
        ASSERT_NE(registered, 0);
        owner_.reset(CreateWindowExA(0, kOwnerClass, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kOwnerFrame.left,
                                     kOwnerFrame.top, kOwnerFrame.right - kOwnerFrame.left,
                                     kOwnerFrame.bottom - kOwnerFrame.top, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr));
        ASSERT_NE(owner_.get(), nullptr);
        SetCursorPos(kPointerAway.x, kPointerAway.y);
    }

    // Opens the dialog over the owner and runs the steps; true if it was
    // closed by them.
    bool Run(std::vector<Step> steps) {
        return WhileOpen([this] { ShowAuthorDialog(owner_.get()); }, std::move(steps));
    }

    HWND owner() const { return owner_.get(); }

    ui::UniqueWindow owner_;
};

std::string TextOf(HWND window) {
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The lines of a text whose every line ends in CR LF; none if one does not.
std::optional<std::vector<std::string>> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size()) return std::nullopt;
    for (const std::string& line : lines)
        if (line.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    return lines;
}

// Left, top, right, bottom.
using Corners = std::array<LONG, 4>;

Corners CornersOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

Corners RectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return CornersOf(rect);
}

TEST_F(AuthorDialog, IsACaptionedFixedWindowWithoutButtonsCentredOnItsOwner) {
    HWND shown = nullptr;
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            shown = dialog;
            EXPECT_EQ(TextOf(dialog), "About The Author");
            const LONG style = GetWindowLongA(dialog, GWL_STYLE);
            EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
            EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
            EXPECT_EQ(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0), 0);
            EXPECT_EQ(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0), 0);
            EXPECT_EQ(GetClassLongPtrA(dialog, GCLP_HICON), 0);
            EXPECT_EQ(GetClassLongPtrA(dialog, GCLP_HICONSM), 0);

            RECT client{};
            GetClientRect(dialog, &client);
            EXPECT_EQ(client.right, 327);
            EXPECT_EQ(client.bottom, 262);

            EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner());
            RECT frame{};
            GetWindowRect(dialog, &frame);
            EXPECT_LE(std::abs((frame.left + frame.right) - (kOwnerFrame.left + kOwnerFrame.right)), 1);
            EXPECT_LE(std::abs((frame.top + frame.bottom) - (kOwnerFrame.top + kOwnerFrame.bottom)), 1);
        },
        [](HWND) { PressEnter(); },
    }));
    EXPECT_NE(shown, nullptr);
}

// One control as the user's screen has it: its parent, its place in the
// parent's client area in pixels at 96 DPI, and what it is.
struct ShownControl {
    const char* name;
    int id;
    int parent;  // 0: the dialog
    Corners rect;
    const char* windowClass;
    const char* caption;  // null: not checked (the text boxes' texts are)
    int fontHeight;
    DWORD style;     // bits it must have
    DWORD noStyle;   // bits it must not have
};

constexpr DWORD kButtonType = BS_TYPEMASK;
constexpr int kRegularHeight = -11;  // 8.25 pt at 96 DPI
constexpr int kLargeHeight = -13;    // 9.75 pt

const ShownControl kShownControls[] = {
    // name      id           parent       rect in parent           class             caption              font
    {"Picture1", kPicture1Id, 0,           {1, 2, 327, 260},        "AboutContainer", "",                  0,
     0, WS_TABSTOP},
    {"cmdOk",    kOkId,       kPicture1Id, {95, 226, 232, 248},     "Button",         "Bye ",              kRegularHeight,
     WS_TABSTOP | BS_DEFPUSHBUTTON, WS_DISABLED},
    {"Frame2",   kFrame2Id,   kPicture1Id, {8, 141, 314, 221},      "AboutContainer", "Contacts",          kLargeHeight,
     0, WS_TABSTOP},
    {"Text2",    kText2Id,    kFrame2Id,   {10, 19, 293, 69},       "Edit",           nullptr,             kRegularHeight,
     WS_TABSTOP | ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_DISABLED},
    {"Frame1",   kFrame1Id,   kPicture1Id, {7, 4, 313, 138},        "AboutContainer", "About the author",  kLargeHeight,
     0, WS_TABSTOP},
    {"Text1",    kText1Id,    kFrame1Id,   {11, 19, 294, 124},      "Edit",           nullptr,             kRegularHeight,
     WS_TABSTOP | ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_DISABLED},
    {"Command1", kCommand1Id, kPicture1Id, {0, 0, 322, 254},        "Button",         "",                  kRegularHeight,
     WS_DISABLED, 0},
};

TEST_F(AuthorDialog, HoldsItsControlsNestedAndStackedAsLaidOut) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            for (const ShownControl& expected : kShownControls) {
                SCOPED_TRACE(expected.name);
                const HWND control = ControlOf(dialog, expected.id);
                ASSERT_NE(control, nullptr);
                EXPECT_EQ(GetParent(control), expected.parent ? ControlOf(dialog, expected.parent) : dialog);
                EXPECT_EQ(RectInParent(control), expected.rect);
                EXPECT_EQ(ClassOf(control), expected.windowClass);
                if (expected.caption) {
                    EXPECT_EQ(TextOf(control), expected.caption);
                }
                const LONG style = GetWindowLongA(control, GWL_STYLE);
                EXPECT_EQ(style & expected.style & ~kButtonType, expected.style & ~kButtonType);
                if (expected.style & kButtonType) {
                    EXPECT_EQ(style & kButtonType, expected.style & kButtonType);
                }
                EXPECT_EQ(style & expected.noStyle, 0);
                EXPECT_TRUE(IsWindowVisible(control));
                if (!expected.fontHeight) continue;
                LOGFONTA font{};
                ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)),
                                       sizeof font, &font));
                EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
                EXPECT_EQ(font.lfHeight, expected.fontHeight);
                EXPECT_EQ(font.lfWeight, FW_NORMAL);
            }
            // The picture box's sunken edge leaves Command1 its whole inside.
            RECT inside{};
            GetClientRect(ControlOf(dialog, kPicture1Id), &inside);
            EXPECT_EQ(CornersOf(inside), (Corners{0, 0, 322, 254}));

            std::vector<int> frontToBack;
            for (HWND child = GetWindow(ControlOf(dialog, kPicture1Id), GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT))
                frontToBack.push_back(GetDlgCtrlID(child));
            EXPECT_EQ(frontToBack, (std::vector<int>{kOkId, kFrame2Id, kFrame1Id, kCommand1Id}));
            EXPECT_EQ(GetWindow(dialog, GW_CHILD), ControlOf(dialog, kPicture1Id));
            EXPECT_EQ(GetWindow(ControlOf(dialog, kPicture1Id), GW_HWNDNEXT), nullptr);
            EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(kOkId, DC_HASDEFID));
        },
        [](HWND) { PressEnter(); },
    }));
}

TEST_F(AuthorDialog, ShowsTheAuthorsNoteAndTheContactsInCrLfLines) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            const auto contacts = CrLfLines(TextOf(ControlOf(dialog, kText2Id)));
            ASSERT_TRUE(contacts) << "every line of Text2 ends in CR LF";
            ASSERT_EQ(contacts->size(), 8u);
            const std::vector<std::string>& text2 = *contacts;
            EXPECT_EQ(text2[0], "Web Site (for programming)");
            EXPECT_EQ(text2[2], "");
            EXPECT_EQ(text2[3], "Web Site (for games)");
            EXPECT_EQ(text2[5], "");
            EXPECT_EQ(text2[6], "E-mail address");
            EXPECT_EQ(text2[7], "It can be found on my web site");
            for (const std::string& address : {text2[1], text2[4]}) {
                SCOPED_TRACE(address);
                EXPECT_EQ(address.rfind("https://", 0), 0u);
                const std::string host = address.substr(8, address.find('/', 8) - 8);
                const bool documentation = host.ends_with(".example.com") || host.ends_with(".example.org") ||
                                           host == "example.com" || host == "example.org";
                EXPECT_TRUE(documentation) << host;
            }
            EXPECT_NE(text2[1], text2[4]);

            const auto note = CrLfLines(TextOf(ControlOf(dialog, kText1Id)));
            ASSERT_TRUE(note) << "every line of Text1 ends in CR LF";
            ASSERT_EQ(note->size(), 9u);
            const std::vector<std::string>& text1 = *note;
            EXPECT_NE(text1[0].find("Quorvel"), std::string::npos);
            EXPECT_NE(text1[1].find("teaching"), std::string::npos);
            EXPECT_EQ(text1[2], "");
            const std::string terms = text1[3] + " " + text1[4] + " " + text1[5] + " " + text1[6];
            for (const char* word : {"Quorvel", "MIT", "source", "passed on"})
                EXPECT_NE(terms.find(word), std::string::npos) << word;
            EXPECT_EQ(text1[7], "");
            EXPECT_NE(text1[8].find("Thank you"), std::string::npos);
        },
        [](HWND) { PressEnter(); },
    }));
}

TEST_F(AuthorDialog, TextBoxesScrollAndSelectButNeverChange) {
    std::string before1, before2;
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            for (int id : {kText1Id, kText2Id}) {
                const HWND text = ControlOf(dialog, id);
                (id == kText1Id ? before1 : before2) = TextOf(text);
                SendMessageA(text, WM_VSCROLL, SB_BOTTOM, 0);
                EXPECT_GT(SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << id << " scrolls";
                SendMessageA(text, EM_SETSEL, 3, 9);
                DWORD start = 0, end = 0;
                SendMessageA(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                EXPECT_EQ(start, 3u);
                EXPECT_EQ(end, 9u);
                for (UINT edit : {WM_CUT, WM_CLEAR, WM_PASTE, WM_UNDO}) SendMessageA(text, edit, 0, 0);
            }
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ControlOf(dialog, kText1Id)), TRUE);
        },
        [](HWND) {
            // Typing into the focused text box, and deleting.
            PostMessageA(GetFocus(), WM_CHAR, 'x', 1);
            PostKey(GetFocus(), VK_BACK);
            PostKey(GetFocus(), VK_DELETE);
            PostMessageA(GetFocus(), WM_CHAR, '\b', 1);
        },
        [&](HWND dialog) {
            EXPECT_EQ(TextOf(ControlOf(dialog, kText1Id)), before1);
            EXPECT_EQ(TextOf(ControlOf(dialog, kText2Id)), before2);
            EXPECT_EQ(GetFocus(), ControlOf(dialog, kText1Id));
        },
        [](HWND) { PressEnter(); },
    }));
}

TEST_F(AuthorDialog, TabVisitsText2ThenText1ThenByeAndRoundAgain) {
    std::vector<int> visited;
    auto record = [&](HWND dialog) {
        visited.push_back(GetDlgCtrlID(GetFocus()));
        const LONG bye = GetWindowLongA(ControlOf(dialog, kOkId), GWL_STYLE);
        EXPECT_EQ(bye & BS_TYPEMASK, BS_DEFPUSHBUTTON) << "\"Bye \" stays the default button";
    };
    auto tab = [](HWND) { PostKey(GetFocus(), VK_TAB); };
    ASSERT_TRUE(Run({record, tab, record, tab, record, tab, record, tab, record, [](HWND) { PressEnter(); }}));
    EXPECT_EQ(visited, (std::vector<int>{kText2Id, kText1Id, kOkId, kText2Id, kText1Id}));
}

TEST_F(AuthorDialog, OpensWithNoTextSelected) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            DWORD start = 1, end = 1;
            SendMessageA(ControlOf(dialog, kText2Id), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, end);
        },
        [](HWND) { PressEnter(); },
    }));
}

class EnterCloses : public AuthorDialog, public ::testing::WithParamInterface<ControlId> {};

TEST_P(EnterCloses, FromTheControlWithTheFocus) {
    HWND dialogShown = nullptr;
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            dialogShown = dialog;
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ControlOf(dialog, GetParam())), TRUE);
        },
        [](HWND dialog) {
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), GetParam());
            EXPECT_FALSE(IsWindowEnabled(GetWindow(dialog, GW_OWNER))) << "the owner takes no input meanwhile";
            PressEnter();
        },
    })) << "Enter did not close the dialog";
    EXPECT_FALSE(IsWindow(dialogShown));
    EXPECT_TRUE(IsWindowEnabled(owner()));
}

INSTANTIATE_TEST_SUITE_P(Focus, EnterCloses, ::testing::Values(kText2Id, kText1Id, kOkId),
                         [](const auto& info) {
                             switch (info.param) {
                                 case kText2Id: return std::string("Text2");
                                 case kText1Id: return std::string("Text1");
                                 default: return std::string("cmdOk");
                             }
                         });

POINT CentreOnScreen(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST_F(AuthorDialog, AClickOnByeClosesItAndGivesTheOwnerBack) {
    HWND dialogShown = nullptr;
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            dialogShown = dialog;
            EXPECT_FALSE(IsWindowEnabled(owner()));
            ClickAt(CentreOnScreen(ControlOf(dialog, kOkId)));
        },
    })) << "the click did not close the dialog";
    EXPECT_FALSE(IsWindow(dialogShown));
    EXPECT_TRUE(IsWindowEnabled(owner()));
}

TEST_F(AuthorDialog, EscAndAltF4LeaveItOpen) {
    bool stillOpen = false;
    std::vector<Step> steps{
        [](HWND) { PostKey(GetFocus(), VK_ESCAPE); },  // from Text2
        [](HWND dialog) {
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ControlOf(dialog, kOkId)), TRUE);
        },
        [](HWND) { PostKey(GetFocus(), VK_ESCAPE); },
        [](HWND) { PostAltF4(GetFocus()); },
        [](HWND dialog) { PostAltF4(dialog); },
        [](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    AddPause(steps, kSettleTicks);
    steps.push_back([&](HWND dialog) {
        stillOpen = IsWindowVisible(dialog) && !IsWindowEnabled(owner());
        PressEnter();
    });
    ASSERT_TRUE(Run(std::move(steps)));
    EXPECT_TRUE(stillOpen);
}

// Pointer positions in Picture1's client area, in pixels at 96 DPI.
constexpr POINT kFrame1Caption{150, 8};
constexpr POINT kFrame1Margin{12, 80};       // left of Text1
constexpr POINT kFrame1BelowText{150, 133};  // between Text1 and the frame's bottom edge
constexpr POINT kFrame1Edge{8, 60};          // on the etched line itself
constexpr POINT kFrame2Caption{150, 148};
constexpr POINT kFrame2Margin{308, 185};     // right of Text2
constexpr POINT kOverText1{150, 70};
constexpr POINT kOverText2{150, 185};
constexpr POINT kOverBye{160, 237};
constexpr POINT kBetweenFrames{150, 139};   // Command1's raised surface
constexpr POINT kLeftOfFrames{3, 100};

constexpr COLORREF kDefault = ui::kDefaultColour;

struct PointerCase {
    const char* name;
    std::optional<POINT> before;
    POINT over;
    COLORREF text1, text2;  // kDefault: the text box's default colour
};

void PrintTo(const PointerCase& pointerCase, std::ostream* out) { *out << pointerCase.name; }

const PointerCase kPointerCases[] = {
    // name                          before           over              Text1       Text2
    {"Frame1Caption",                std::nullopt,    kFrame1Caption,   ui::kBlue,  ui::kBlack},
    {"Frame1Margin",                 std::nullopt,    kFrame1Margin,    ui::kBlue,  ui::kBlack},
    {"Frame1BelowItsText",           std::nullopt,    kFrame1BelowText, ui::kBlue,  ui::kBlack},
    {"Frame1Edge",                   std::nullopt,    kFrame1Edge,      ui::kBlue,  ui::kBlack},
    {"Frame2Caption",                std::nullopt,    kFrame2Caption,   ui::kBlack, ui::kBlue},
    {"Frame2Margin",                 std::nullopt,    kFrame2Margin,    ui::kBlack, ui::kBlue},
    {"Frame1AfterFrame2",            kFrame2Caption,  kFrame1Margin,    ui::kBlue,  ui::kBlack},
    {"Frame2AfterFrame1",            kFrame1Caption,  kFrame2Margin,    ui::kBlack, ui::kBlue},
    {"Text1Alone",                   std::nullopt,    kOverText1,       kDefault,   kDefault},
    {"Text2Alone",                   std::nullopt,    kOverText2,       kDefault,   kDefault},
    {"Text2AfterFrame1",             kFrame1Caption,  kOverText2,       ui::kBlue,  ui::kBlack},
    {"Text1AfterFrame2",             kFrame2Caption,  kOverText1,       ui::kBlack, ui::kBlue},
    {"ByeAfterFrame1",               kFrame1Caption,  kOverBye,         ui::kBlue,  ui::kBlack},
    {"RaisedSurfaceAfterFrame2",     kFrame2Caption,  kBetweenFrames,   ui::kBlack, ui::kBlue},
    {"RaisedSurfaceAlone",           std::nullopt,    kLeftOfFrames,    kDefault,   kDefault},
};

void MovePointer(HWND dialog, POINT inPicture1) {
    ClientToScreen(ControlOf(dialog, kPicture1Id), &inPicture1);
    SetCursorPos(inPicture1.x, inPicture1.y);
}

COLORREF Shown(COLORREF colour) { return colour == kDefault ? GetSysColor(COLOR_WINDOWTEXT) : colour; }

// The text box is painted on the screen in this colour, and in no other text colour.
void ExpectPaintedIn(HWND textBox, COLORREF colour) {
    const ShownPixels pixels(textBox);
    const COLORREF other = colour == ui::kBlue ? Shown(kDefault) : ui::kBlue;
    EXPECT_GT(pixels.Count(colour), kTextPixels);
    EXPECT_LE(pixels.Count(other), colour == ui::kBlue ? kCaretPixels : 0);
}

void ExpectColours(HWND dialog, COLORREF text1, COLORREF text2) {
    EXPECT_EQ(TextColourOf(ControlOf(dialog, kText1Id)), Shown(text1)) << "Text1";
    EXPECT_EQ(TextColourOf(ControlOf(dialog, kText2Id)), Shown(text2)) << "Text2";
    {
        SCOPED_TRACE("Text1 on the screen");
        ExpectPaintedIn(ControlOf(dialog, kText1Id), Shown(text1));
    }
    SCOPED_TRACE("Text2 on the screen");
    ExpectPaintedIn(ControlOf(dialog, kText2Id), Shown(text2));
}

class PointerMoves : public AuthorDialog, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerMoves, ColourTheTextsAsTheirFramesSay) {
    const PointerCase& move = GetParam();
    std::vector<Step> steps;
    if (move.before) {
        steps.push_back([&](HWND dialog) { MovePointer(dialog, *move.before); });
        AddPause(steps, kSettleTicks);
    }
    steps.push_back([&](HWND dialog) { MovePointer(dialog, move.over); });
    AddPause(steps, kSettleTicks);
    steps.push_back([&](HWND dialog) { ExpectColours(dialog, move.text1, move.text2); });
    steps.push_back([](HWND) { PressEnter(); });
    ASSERT_TRUE(Run(std::move(steps)));
}

INSTANTIATE_TEST_SUITE_P(Table, PointerMoves, ::testing::ValuesIn(kPointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthorDialog, OpensAgainInTheDefaultColoursAfterAHighlight) {
    std::vector<Step> highlight{[](HWND dialog) { MovePointer(dialog, kFrame1Caption); }};
    AddPause(highlight, kSettleTicks);
    highlight.push_back([](HWND dialog) { ExpectColours(dialog, ui::kBlue, ui::kBlack); });
    highlight.push_back([](HWND) { PressEnter(); });
    ASSERT_TRUE(Run(std::move(highlight)));

    SetCursorPos(kPointerAway.x, kPointerAway.y);
    ASSERT_TRUE(Run({
        [](HWND dialog) { ExpectColours(dialog, kDefault, kDefault); },
        [](HWND) { PressEnter(); },
    }));
}

TEST_F(AuthorDialog, CreatesNoGdiObjectPerMessageAndReleasesAllOfThemWhenClosed) {
    // The first opening warms up caches of Wine's own.
    ASSERT_TRUE(Run({[](HWND) { PressEnter(); }}));
    const int beforeOpening = LiveGdiObjects();
    int whileOpen = 0;
    int afterMoves = 0;
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            UpdateWindow(dialog);
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            whileOpen = LiveGdiObjects();
            for (int move = 0; move < 50; ++move) {
                SendMessageA(ControlOf(dialog, move % 2 ? kFrame1Id : kFrame2Id), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
                RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            }
            afterMoves = LiveGdiObjects();
        },
        [](HWND) { PressEnter(); },
    }));
    EXPECT_EQ(afterMoves, whileOpen);
    EXPECT_EQ(LiveGdiObjects(), beforeOpening);
}

}  // namespace
}  // namespace about

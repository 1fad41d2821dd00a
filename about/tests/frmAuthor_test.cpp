// The About dialog, opened in-process over an owner window of the test's own
// and driven while it is open.
#include "about/frmAuthor.h"
#include "author_dialog_driver.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace about {
namespace {

using namespace about::testing;
using testing_support::ClientSizeOf;
using testing_support::ExpectTestDpi;
using testing_support::LiveGdiObjects;

// Where the pointer rests while no test moves it: over nothing of ours.
constexpr POINT kPointerAway{2, 2};
// Ticks for a pointer move, and the extra moves that may follow it, to be handled.
constexpr int kSettleTicks = 4;
// The text box with the focus shows its caret, a line one text line high
// and at most this many pixels wide.
constexpr int kCaretWidth = 2;

class AuthorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = OwnerWindow();
        ASSERT_NE(owner_.get(), nullptr);
        SetCursorPos(kPointerAway.x, kPointerAway.y);
    }

    // Opens the dialog over the owner and runs the steps; true if it was
    // closed by them. A run at another DPI checks first that the dialog has it.
    bool Run(std::vector<Step> steps) {
        if (!steps.empty())
            steps.front() = [first = std::move(steps.front())](HWND dialog) {
                ExpectTestDpi(dialog);
                first(dialog);
            };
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

const ControlRow& RowOf(int id) {
    for (const ControlRow& row : frmAuthor::kControls)
        if (row.id == id) return row;
    ADD_FAILURE() << "no row has the id " << id;
    return frmAuthor::kControls[0];
}

// Where the layout puts the control in its container's client area, in
// pixels at the DPI, each edge rounded on its own as twips are.
RECT LaidOut(int id, UINT dpi) {
    const ControlRow& row = RowOf(id);
    const int left = ui::TwipsToPixels(row.left, dpi);
    const int top = ui::TwipsToPixels(row.top, dpi);
    return {left, top, left + ui::TwipsToPixels(row.width, dpi), top + ui::TwipsToPixels(row.height, dpi)};
}

// The same, in Picture1's client area (where the pointer tests aim).
RECT LaidOutInPicture1(int id, UINT dpi) {
    RECT rect = LaidOut(id, dpi);
    const std::string_view container = RowOf(id).container;
    for (const ControlRow& row : frmAuthor::kControls)
        if (row.name == container && row.id != kPicture1Id) {
            const RECT outer = LaidOutInPicture1(row.id, dpi);
            OffsetRect(&rect, outer.left, outer.top);
        }
    return rect;
}

TEST_F(AuthorDialog, IsACaptionedFixedWindowOfItsLayoutsSizeCentredOnItsOwner) {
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

            const UINT dpi = ui::DpiOf(dialog);
            const SIZE client = ClientSizeOf(dialog);
            EXPECT_EQ(client.cx, ui::TwipsToPixels(frmAuthor::kWidth, dpi)) << "327 px at 96 DPI";
            EXPECT_EQ(client.cy, ui::TwipsToPixels(frmAuthor::kHeight, dpi)) << "262 px at 96 DPI";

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

// One control as the user's screen has it: its parent, what it is, and the
// font it shows its text in. Its place is the layout's at the dialog's DPI;
// the pixels at 96 DPI are kept for a failure to show.
struct ShownControl {
    const char* name;
    int id;
    int parent;  // 0: the dialog
    const char* at96;  // its rectangle in the parent at 96 DPI
    const char* windowClass;
    const char* caption;  // null: not checked (the text boxes' texts are)
    int pointsx100;  // 0: not checked
    DWORD style;     // bits it must have
    DWORD noStyle;   // bits it must not have
};

constexpr DWORD kButtonType = BS_TYPEMASK;
constexpr int kRegular = ui::kRegularPointsx100;  // 8.25 pt
constexpr int kLarge = ui::kLargePointsx100;      // 9.75 pt, the frames' captions

const ShownControl kShownControls[] = {
    // name      id           parent       at 96 DPI              class             caption             points
    {"Picture1", kPicture1Id, 0,           "1, 2 to 327, 260",    "AboutContainer", "",                 0,
     0, WS_TABSTOP},
    {"cmdOk",    kOkId,       kPicture1Id, "95, 226 to 232, 248", "Button",         "Bye ",             kRegular,
     WS_TABSTOP | BS_DEFPUSHBUTTON, WS_DISABLED},
    {"Frame2",   kFrame2Id,   kPicture1Id, "8, 141 to 314, 221",  "AboutContainer", "Contacts",         kLarge,
     0, WS_TABSTOP},
    {"Text2",    kText2Id,    kFrame2Id,   "10, 19 to 293, 69",   "Edit",           nullptr,            kRegular,
     WS_TABSTOP | ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_DISABLED},
    {"Frame1",   kFrame1Id,   kPicture1Id, "7, 4 to 313, 138",    "AboutContainer", "About the author", kLarge,
     0, WS_TABSTOP},
    {"Text1",    kText1Id,    kFrame1Id,   "11, 19 to 294, 124",  "Edit",           nullptr,            kRegular,
     WS_TABSTOP | ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_DISABLED},
    {"Command1", kCommand1Id, kPicture1Id, "0, 0 to 322, 254",    "Button",         "",                 kRegular,
     WS_DISABLED, 0},
};

HFONT FontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

TEST_F(AuthorDialog, HoldsItsControlsNestedStackedAndSizedAsLaidOut) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            const UINT dpi = ui::DpiOf(dialog);
            for (const ShownControl& expected : kShownControls) {
                SCOPED_TRACE(expected.name);
                const HWND control = ControlOf(dialog, expected.id);
                ASSERT_NE(control, nullptr);
                EXPECT_EQ(GetParent(control), expected.parent ? ControlOf(dialog, expected.parent) : dialog);
                EXPECT_EQ(RectInParent(control), CornersOf(LaidOut(expected.id, dpi)))
                    << expected.at96 << " at 96 DPI";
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
                if (!expected.pointsx100) continue;
                LOGFONTA font{};
                ASSERT_TRUE(GetObjectA(FontOf(control), sizeof font, &font));
                EXPECT_STREQ(font.lfFaceName, ui::kFontFace);
                EXPECT_EQ(font.lfHeight, -ui::FontHeight(expected.pointsx100, dpi))
                    << "points x 100: " << expected.pointsx100;
                EXPECT_EQ(font.lfWeight, FW_NORMAL);
            }
            // Command1 fills the picture box inside its sunken edge. The edge
            // keeps its pixels at any DPI while the twips grow, so above 96 DPI
            // a sliver of the picture box shows beside and below Command1.
            RECT inside{};
            GetClientRect(ControlOf(dialog, kPicture1Id), &inside);
            const RECT command1 = LaidOut(kCommand1Id, dpi);
            EXPECT_LE(command1.right, inside.right) << "322 x 254 px at 96 DPI";
            EXPECT_LE(command1.bottom, inside.bottom);
            if (dpi == ui::kDefaultDpi) {
                EXPECT_EQ(CornersOf(inside), CornersOf(command1));
            }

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

// The font a control shows its text in, selected into a DC of its own, for measuring.
class MeasuringDc {
public:
    explicit MeasuringDc(HWND control) : dc_(CreateCompatibleDC(nullptr)), font_(dc_.get(), FontOf(control)) {
        GetTextMetricsA(dc_.get(), &metrics_);
    }
    int LineHeight() const { return metrics_.tmHeight; }
    int AverageWidth() const { return metrics_.tmAveCharWidth; }
    int WidthOf(const std::string& text) const {
        RECT rect{};
        DrawTextA(dc_.get(), text.c_str(), static_cast<int>(text.size()), &rect,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        return rect.right;
    }

private:
    ui::UniqueDc dc_;
    ui::SelectGuard font_;
    TEXTMETRICA metrics_{};
};

int WidthOf(const RECT& rect) { return rect.right - rect.left; }
int HeightOf(const RECT& rect) { return rect.bottom - rect.top; }

TEST_F(AuthorDialog, FitsEveryTextAtItsSize) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            const UINT dpi = ui::DpiOf(dialog);
            // A frame's caption sits in its top edge, indented by half a line
            // on the left: it keeps to the frame's width and ends above its text box.
            for (const auto [frame, text] : {std::pair{kFrame1Id, kText1Id}, std::pair{kFrame2Id, kText2Id}}) {
                const HWND window = ControlOf(dialog, frame);
                SCOPED_TRACE(TextOf(window));
                const MeasuringDc measure(window);
                const RECT box = LaidOut(frame, dpi);
                EXPECT_LE(measure.LineHeight() / 2 + measure.WidthOf(TextOf(window)) + measure.AverageWidth(),
                          WidthOf(box));
                EXPECT_LE(measure.LineHeight(), LaidOut(text, dpi).top) << "the caption runs into the text box";
            }
            {
                const HWND bye = ControlOf(dialog, kOkId);
                const MeasuringDc measure(bye);
                const RECT box = LaidOut(kOkId, dpi);
                EXPECT_LT(measure.WidthOf(TextOf(bye)), WidthOf(box)) << "Bye";
                EXPECT_LT(measure.LineHeight(), HeightOf(box)) << "Bye";
            }
            // The text boxes wrap at their width: each has one line for each
            // line of its text (and the empty one after the last line end),
            // so none of them was too wide.
            for (int id : {kText1Id, kText2Id}) {
                const HWND text = ControlOf(dialog, id);
                const auto lines = CrLfLines(TextOf(text));
                ASSERT_TRUE(lines);
                EXPECT_EQ(SendMessageA(text, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(lines->size() + 1))
                    << RowOf(id).name << " wraps a line";
            }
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

// Where a test puts the pointer.
enum class Spot {
    Frame1Caption,     // Frame1's top strip, where its caption is
    Frame1Margin,      // left of Text1
    Frame1BelowText,   // between Text1 and the frame's bottom edge
    Frame1Edge,        // on the etched line itself
    Frame2Caption,
    Frame2Margin,      // right of Text2
    OverText1,
    OverText2,
    OverBye,
    BetweenFrames,     // Command1's raised surface
    LeftOfFrames,
};

int Middle(LONG from, LONG to) { return (from + to) / 2; }

// The spot in Picture1's client area, from the layout at the DPI.
POINT PointAt(Spot spot, UINT dpi) {
    const RECT frame1 = LaidOutInPicture1(kFrame1Id, dpi);  // 7, 4 to 313, 138 at 96 DPI
    const RECT text1 = LaidOutInPicture1(kText1Id, dpi);    // 18, 23 to 301, 128
    const RECT frame2 = LaidOutInPicture1(kFrame2Id, dpi);  // 8, 141 to 314, 221
    const RECT text2 = LaidOutInPicture1(kText2Id, dpi);    // 18, 160 to 301, 210
    const RECT bye = LaidOutInPicture1(kOkId, dpi);         // 95, 226 to 232, 248
    switch (spot) {
        case Spot::Frame1Caption: return {Middle(frame1.left, frame1.right), Middle(frame1.top, text1.top)};
        case Spot::Frame1Margin: return {Middle(frame1.left, text1.left), Middle(text1.top, text1.bottom)};
        case Spot::Frame1BelowText: return {Middle(frame1.left, frame1.right), Middle(text1.bottom, frame1.bottom)};
        case Spot::Frame1Edge: return {frame1.left, Middle(text1.top, text1.bottom)};
        case Spot::Frame2Caption: return {Middle(frame2.left, frame2.right), Middle(frame2.top, text2.top)};
        case Spot::Frame2Margin: return {Middle(text2.right, frame2.right), Middle(text2.top, text2.bottom)};
        case Spot::OverText1: return {Middle(text1.left, text1.right), Middle(text1.top, text1.bottom)};
        case Spot::OverText2: return {Middle(text2.left, text2.right), Middle(text2.top, text2.bottom)};
        case Spot::OverBye: return {Middle(bye.left, bye.right), Middle(bye.top, bye.bottom)};
        case Spot::BetweenFrames: return {Middle(frame1.left, frame1.right), Middle(frame1.bottom, frame2.top)};
        case Spot::LeftOfFrames:
            return {std::min(frame1.left, frame2.left) / 2, Middle(frame1.top, frame1.bottom)};
    }
    return {};
}

constexpr COLORREF kDefault = ui::kDefaultColour;

struct PointerCase {
    const char* name;
    std::optional<Spot> before;
    Spot over;
    COLORREF text1, text2;  // kDefault: the text box's default colour
};

void PrintTo(const PointerCase& pointerCase, std::ostream* out) { *out << pointerCase.name; }

const PointerCase kPointerCases[] = {
    // name                          before               over                   Text1       Text2
    {"Frame1Caption",                std::nullopt,        Spot::Frame1Caption,   ui::kBlue,  ui::kBlack},
    {"Frame1Margin",                 std::nullopt,        Spot::Frame1Margin,    ui::kBlue,  ui::kBlack},
    {"Frame1BelowItsText",           std::nullopt,        Spot::Frame1BelowText, ui::kBlue,  ui::kBlack},
    {"Frame1Edge",                   std::nullopt,        Spot::Frame1Edge,      ui::kBlue,  ui::kBlack},
    {"Frame2Caption",                std::nullopt,        Spot::Frame2Caption,   ui::kBlack, ui::kBlue},
    {"Frame2Margin",                 std::nullopt,        Spot::Frame2Margin,    ui::kBlack, ui::kBlue},
    {"Frame1AfterFrame2",            Spot::Frame2Caption, Spot::Frame1Margin,    ui::kBlue,  ui::kBlack},
    {"Frame2AfterFrame1",            Spot::Frame1Caption, Spot::Frame2Margin,    ui::kBlack, ui::kBlue},
    {"Text1Alone",                   std::nullopt,        Spot::OverText1,       kDefault,   kDefault},
    {"Text2Alone",                   std::nullopt,        Spot::OverText2,       kDefault,   kDefault},
    {"Text2AfterFrame1",             Spot::Frame1Caption, Spot::OverText2,       ui::kBlue,  ui::kBlack},
    {"Text1AfterFrame2",             Spot::Frame2Caption, Spot::OverText1,       ui::kBlack, ui::kBlue},
    {"ByeAfterFrame1",               Spot::Frame1Caption, Spot::OverBye,         ui::kBlue,  ui::kBlack},
    {"RaisedSurfaceAfterFrame2",     Spot::Frame2Caption, Spot::BetweenFrames,   ui::kBlack, ui::kBlue},
    {"RaisedSurfaceAlone",           std::nullopt,        Spot::LeftOfFrames,    kDefault,   kDefault},
};

void MovePointer(HWND dialog, Spot spot) {
    POINT point = PointAt(spot, ui::DpiOf(dialog));
    ClientToScreen(ControlOf(dialog, kPicture1Id), &point);
    SetCursorPos(point.x, point.y);
}

COLORREF Shown(COLORREF colour) { return colour == kDefault ? GetSysColor(COLOR_WINDOWTEXT) : colour; }

// The pixels of `colour` in the text box's first line drawn alone in its font.
int InkOfFirstLine(HWND textBox, COLORREF colour) {
    const std::string text = TextOf(textBox);
    const std::string line = text.substr(0, text.find("\r\n"));
    const MeasuringDc measure(textBox);
    const int width = measure.WidthOf(line);
    const int height = measure.LineHeight();
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    ui::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ui::UniqueDc memory(CreateCompatibleDC(nullptr));
    ui::SelectGuard selected(memory.get(), bitmap.get());
    ui::SelectGuard font(memory.get(), FontOf(textBox));
    RECT box{0, 0, width, height};
    FillRect(memory.get(), &box, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(memory.get(), TRANSPARENT);
    SetTextColor(memory.get(), colour);
    DrawTextA(memory.get(), line.c_str(), -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int ink = 0;
    for (int i = 0; i < width * height; ++i) ink += (pixels[i] & 0xFFFFFF) == wanted;
    return ink;
}

// The text box is painted on the screen in this colour, and in no other
// text colour but for the caret. What it shows begins with its first line,
// so it paints at least that line's ink, whatever the size of its font.
void ExpectPaintedIn(HWND textBox, COLORREF colour) {
    const ShownPixels pixels(textBox);
    const COLORREF other = colour == ui::kBlue ? Shown(kDefault) : ui::kBlue;
    const int firstLine = InkOfFirstLine(textBox, colour);
    EXPECT_GT(firstLine, 0);
    EXPECT_GE(pixels.Count(colour), firstLine);
    const int caret = kCaretWidth * MeasuringDc(textBox).LineHeight();
    EXPECT_LE(pixels.Count(other), colour == ui::kBlue ? caret : 0);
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
    std::vector<Step> highlight{[](HWND dialog) { MovePointer(dialog, Spot::Frame1Caption); }};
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

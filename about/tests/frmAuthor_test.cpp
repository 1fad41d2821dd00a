// The About dialog, opened in-process over an owner window of the test's own
// and driven while it is open.
#include "about/frmAuthor.h"
#include "frmAuthor_expected.h"
#include "tests/support/author_dialog_driver.h"
#include "tests/support/expectations.h"
#include "tests/support/input.h"
#include "tests/support/scoped_note.h"
#include "tests/support/reference_image.h"
#include "tests/support/system_colours.h"
#include "tests/support/window_test_support.h"
#include "tests/support/work_area.h"
#include "ui/system_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace about {
namespace {

using namespace about::testing;
using testing_support::ByDpi;
using testing_support::ClickAt;
using testing_support::ClientSizeOf;
using testing_support::ExpectFont;
using testing_support::ExpectMatchesReference;
using testing_support::HighContrastFaked;
using testing_support::SystemColoursChanged;
using testing_support::ExpectTestDpi;
using testing_support::Image;
using testing_support::InkOfText;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::FontLook;
using testing_support::LiveGdiObjects;
using testing_support::PixelsFromTwips;
using testing_support::ShownImage;
using testing_support::TwipsRect;

// Where the pointer rests while no test moves it: over nothing of ours.
constexpr POINT kPointerAway{2, 2};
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

// Where each control must be, its captions and fonts.
using expected::kByeCaption;
using expected::kCaptionFont;
using expected::kClientSize;
using expected::kFrame1Caption;
using expected::kFrame2Caption;
using expected::kPlacements;
using expected::kRegularFont;
using expected::kText2FirstLine;
using expected::Placement;

const Placement& PlacementOf(int id) {
    for (const Placement& placement : kPlacements)
        if (placement.id == id) return placement;
    ADD_FAILURE() << "no placement for the id " << id;
    return kPlacements[0];
}

// The control's rectangle in its container's client area at the DPI.
RECT Placed(int id, UINT dpi) {
    const Placement& placement = PlacementOf(id);
    return dpi == 96 ? placement.at96 : PixelsFromTwips(placement.twips, dpi);
}

// The same, in Picture1's client area (where the pointer tests aim).
RECT PlacedInPicture1(int id, UINT dpi) {
    RECT rect = Placed(id, dpi);
    const int parent = PlacementOf(id).parent;
    if (parent != kPicture1Id) {
        const RECT outer = PlacedInPicture1(parent, dpi);
        OffsetRect(&rect, outer.left, outer.top);
    }
    return rect;
}

HFONT FontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

TEST_F(AuthorDialog, IsACaptionedFixedWindowOfItsSizeCentredOnItsOwner) {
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
            EXPECT_EQ(client.cx, kClientSize.At(dpi).cx) << "client width at " << dpi << " DPI";
            EXPECT_EQ(client.cy, kClientSize.At(dpi).cy) << "client height at " << dpi << " DPI";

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

// Over an owner in a corner of the work area, centred on the owner it would
// reach past the work area's edges: it is pushed back inside them, and not
// into what lies beyond (here a taskbar or a docked window on every side).
enum class Corner { TopLeft, BottomRight };

struct OwnerInACorner {
    const char* name;
    Corner corner;
};

void PrintTo(const OwnerInACorner& owner, std::ostream* out) { *out << owner.name; }

constexpr testing_support::Insets kDockedAllRound{40, 30, 50, 60};
// Smaller than the dialog, so that the dialog centred on it reaches past both edges.
constexpr SIZE kSmallOwner{120, 90};

class AuthorDialogOverOwnerInACorner : public AuthorDialog, public ::testing::WithParamInterface<OwnerInACorner> {};

TEST_P(AuthorDialogOverOwnerInACorner, IsKeptInsideTheWorkArea) {
    const testing_support::WorkAreaInset docked(kDockedAllRound);
    const RECT work = testing_support::WorkAreaInset::Of(owner());
    const bool topLeft = GetParam().corner == Corner::TopLeft;
    SetWindowPos(owner(), nullptr, topLeft ? work.left : work.right - kSmallOwner.cx,
                 topLeft ? work.top : work.bottom - kSmallOwner.cy, kSmallOwner.cx, kSmallOwner.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            RECT frame{};
            GetWindowRect(dialog, &frame);
            if (topLeft) {
                EXPECT_EQ(frame.left, work.left) << "against the work area's left edge";
                EXPECT_EQ(frame.top, work.top) << "against its top edge";
            } else {
                EXPECT_EQ(frame.right, work.right) << "against the work area's right edge";
                EXPECT_EQ(frame.bottom, work.bottom) << "against its bottom edge";
            }
        },
        [](HWND) { PressEnter(); },
    }));
}

INSTANTIATE_TEST_SUITE_P(Table, AuthorDialogOverOwnerInACorner,
                         ::testing::Values(OwnerInACorner{"TopLeft", Corner::TopLeft},
                                           OwnerInACorner{"BottomRight", Corner::BottomRight}),
                         [](const auto& info) { return std::string(info.param.name); });

// One control as the user's screen has it: what it is, its text, and the
// font it shows that text in.
struct ShownControl {
    const char* name;
    int id;
    const char* windowClass;
    const char* caption;  // null: not checked (the text boxes' texts are)
    std::optional<FontLook> font;
    DWORD style;     // bits it must have
    DWORD noStyle;   // bits it must not have
};

constexpr DWORD kButtonType = BS_TYPEMASK;
constexpr DWORD kTextBoxStyle = WS_TABSTOP | ES_MULTILINE | ES_READONLY | WS_VSCROLL;

const ShownControl kShownControls[] = {
    // name      id           class             caption             font
    {"Picture1", kPicture1Id, "AboutContainer", "",                 std::nullopt, 0,             WS_TABSTOP},
    {"cmdOk",    kOkId,       "Button",         kByeCaption,        kRegularFont, WS_TABSTOP | BS_DEFPUSHBUTTON,
     WS_DISABLED},
    {"Frame2",   kFrame2Id,   "AboutContainer", kFrame2Caption,     kCaptionFont, 0,             WS_TABSTOP},
    {"Text2",    kText2Id,    "Edit",           nullptr,            kRegularFont, kTextBoxStyle, WS_DISABLED},
    {"Frame1",   kFrame1Id,   "AboutContainer", kFrame1Caption,     kCaptionFont, 0,             WS_TABSTOP},
    {"Text1",    kText1Id,    "Edit",           nullptr,            kRegularFont, kTextBoxStyle, WS_DISABLED},
};

void ExpectPlaced(HWND dialog, int id, UINT dpi) {
    const Placement& placement = PlacementOf(id);
    const testing_support::ScopedNote note(placement.name);
    const HWND control = ControlOf(dialog, id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), placement.parent ? ControlOf(dialog, placement.parent) : dialog);
    EXPECT_EQ(RectInParent(control), CornersOf(Placed(id, dpi)));
}

// Each control placed, sized and given its font as laid out at the DPI.
void ExpectLaidOut(HWND dialog, UINT dpi) {
    const SIZE client = ClientSizeOf(dialog);
    EXPECT_EQ(client.cx, kClientSize.At(dpi).cx) << "client width at " << dpi << " DPI";
    EXPECT_EQ(client.cy, kClientSize.At(dpi).cy) << "client height at " << dpi << " DPI";
    for (const ShownControl& expected : kShownControls) {
        const testing_support::ScopedNote note(expected.name);
        ExpectPlaced(dialog, expected.id, dpi);
        if (expected.font) ExpectFont(FontOf(ControlOf(dialog, expected.id)), *expected.font, dpi);
    }
}

TEST_F(AuthorDialog, HoldsItsControlsNestedStackedAndSizedAsLaidOut) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            const UINT dpi = ui::DpiOf(dialog);
            for (const ShownControl& expected : kShownControls) {
                const testing_support::ScopedNote note(expected.name);
                ExpectPlaced(dialog, expected.id, dpi);
                const HWND control = ControlOf(dialog, expected.id);
                ASSERT_NE(control, nullptr);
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
                if (expected.font) ExpectFont(FontOf(control), *expected.font, dpi);
            }

            std::vector<int> frontToBack;
            for (HWND child = GetWindow(ControlOf(dialog, kPicture1Id), GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT))
                if (GetDlgCtrlID(child) != kCommand1Id) frontToBack.push_back(GetDlgCtrlID(child));
            EXPECT_EQ(frontToBack, (std::vector<int>{kOkId, kFrame2Id, kFrame1Id}));
            EXPECT_EQ(GetWindow(dialog, GW_CHILD), ControlOf(dialog, kPicture1Id));
            EXPECT_EQ(GetWindow(ControlOf(dialog, kPicture1Id), GW_HWNDNEXT), nullptr);
            EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(kOkId, DC_HASDEFID));
        },
        [](HWND) { PressEnter(); },
    }));
}

int Brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

// The frames' captions are drawn in the colour, in the strip above their text
// boxes at the DPI: as many pixels of it there as the caption has ink in the
// frame's font.
void ExpectCaptionsIn(HWND dialog, UINT dpi, COLORREF colour) {
    for (const auto& [frame, text, caption] : {std::tuple{kFrame1Id, kText1Id, kFrame1Caption},
                                              std::tuple{kFrame2Id, kText2Id, kFrame2Caption}}) {
        const testing_support::ScopedNote note(caption);
        const HWND window = ControlOf(dialog, frame);
        ASSERT_NE(window, nullptr);
        const Image shown = ShownImage(window);
        const int stripHeight = Placed(text, dpi).top;
        int inColour = 0;
        for (int y = 0; y < std::min(stripHeight, shown.height); ++y)
            for (int x = 0; x < shown.width; ++x) inColour += shown.At(x, y) == colour;
        const int ink = InkOfText(caption, FontOf(window), SIZE{shown.width, stripHeight}, colour,
                                  DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_GT(ink, 0);
        EXPECT_EQ(inColour, ink) << "pixels of 0x" << std::hex << colour << " in the caption strip";
    }
}

TEST_F(AuthorDialog, FramesShowTheirCaptionsInBlue) {
    ASSERT_TRUE(Run({
        [](HWND dialog) { ExpectCaptionsIn(dialog, ui::DpiOf(dialog), kBlue); },
        [](HWND) { PressEnter(); },
    }));
}

// Command1 gives the controls a raised background: a light edge along its
// top and left, a dark one along its bottom and right, the button face
// between and around the frames. It fills Picture1 inside the picture box's
// sunken edge; that edge keeps its pixels at any DPI while the twips grow,
// so above 96 DPI a sliver of the picture box shows beside and below it.
TEST_F(AuthorDialog, Command1RaisesTheBackgroundOfTheControls) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            const UINT dpi = ui::DpiOf(dialog);
            const HWND picture1 = ControlOf(dialog, kPicture1Id);
            ASSERT_NE(picture1, nullptr);
            const RECT raised = Placed(kCommand1Id, dpi);  // 0, 0 to 322, 254 at 96 DPI
            RECT inside{};
            GetClientRect(picture1, &inside);
            if (dpi == 96) {
                EXPECT_EQ(CornersOf(inside), CornersOf(raised));
            } else {
                EXPECT_LE(raised.right, inside.right);
                EXPECT_LE(raised.bottom, inside.bottom);
            }

            const Image shown = ShownImage(picture1);
            ASSERT_GE(shown.width, raised.right);
            ASSERT_GE(shown.height, raised.bottom);
            // A raised edge: its outer line lighter than the face along the top and
            // left, both its lines darker along the bottom and right. (A flat
            // button's outer line is dark all round; a sunken one's is dark at the top.)
            const int face = Brightness(GetSysColor(COLOR_BTNFACE));
            auto light = [&](int x, int y) { return Brightness(shown.At(x, y)) > face; };
            auto dark = [&](int x, int y) { return Brightness(shown.At(x, y)) < face; };
            int unlit = 0, unshaded = 0;
            for (int x = raised.left + 2; x < raised.right - 2; ++x) {
                unlit += !light(x, raised.top);
                unshaded += !dark(x, raised.bottom - 1) + !dark(x, raised.bottom - 2);
            }
            for (int y = raised.top + 2; y < raised.bottom - 2; ++y) {
                unlit += !light(raised.left, y);
                unshaded += !dark(raised.right - 1, y) + !dark(raised.right - 2, y);
            }
            EXPECT_EQ(unlit, 0) << "pixels of the top and left edges no lighter than the button face";
            EXPECT_EQ(unshaded, 0) << "pixels of the bottom and right edges no darker than the button face";

            const RECT frame1 = Placed(kFrame1Id, dpi);
            const RECT frame2 = Placed(kFrame2Id, dpi);
            const COLORREF between = shown.At((frame1.left + frame1.right) / 2, (frame1.bottom + frame2.top) / 2);
            const COLORREF beside = shown.At(std::min(frame1.left, frame2.left) / 2, (frame1.top + frame1.bottom) / 2);
            EXPECT_EQ(between, GetSysColor(COLOR_BTNFACE)) << "between the frames";
            EXPECT_EQ(beside, GetSysColor(COLOR_BTNFACE)) << "left of the frames";
        },
        [](HWND) { PressEnter(); },
    }));
}

// The dialog as it opens, pixel for pixel, the caret in Text2 masked.
void ExpectLooksAsItsReference(HWND dialog) {
    const Image shown = ShownImage(dialog);
    POINT caret{};
    GetCaretPos(&caret);
    MapWindowPoints(GetFocus(), dialog, &caret, 1);
    const int lineHeight = [&] {
        ui::UniqueDc dc(CreateCompatibleDC(nullptr));
        ui::SelectGuard font(dc.get(), FontOf(GetFocus()));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc.get(), &metrics);
        return static_cast<int>(metrics.tmHeight);
    }();
    ExpectMatchesReference("about-dialog", shown,
                           {RECT{caret.x, caret.y, caret.x + kCaretWidth, caret.y + lineHeight}});
}

TEST_F(AuthorDialog, LooksAsItsReference) {
    ASSERT_TRUE(Run({
        &ExpectLooksAsItsReference,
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
                const testing_support::ScopedNote note(TextOf(window));
                const MeasuringDc measure(window);
                const RECT box = Placed(frame, dpi);
                EXPECT_LE(measure.LineHeight() / 2 + measure.WidthOf(TextOf(window)) + measure.AverageWidth(),
                          WidthOf(box));
                EXPECT_LE(measure.LineHeight(), Placed(text, dpi).top) << "the caption runs into the text box";
            }
            {
                const HWND bye = ControlOf(dialog, kOkId);
                const MeasuringDc measure(bye);
                const RECT box = Placed(kOkId, dpi);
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
                    << PlacementOf(id).name << " wraps a line";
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
            EXPECT_EQ(text2[0], kText2FirstLine);
            EXPECT_EQ(text2[2], "");
            EXPECT_EQ(text2[3], "Web Site (for games)");
            EXPECT_EQ(text2[5], "");
            EXPECT_EQ(text2[6], "E-mail address");
            EXPECT_EQ(text2[7], "It can be found on my web site");
            for (const std::string& address : {text2[1], text2[4]}) {
                const testing_support::ScopedNote note(address);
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

HWND FocusWindow(HWND) { return GetFocus(); }

TEST_F(AuthorDialog, TextBoxesScrollAndSelectButNeverChange) {
    std::string before1, before2;
    std::vector<Step> steps{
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
    };
    // Typing into the focused text box, and deleting.
    steps.push_back([](HWND) {
        PostMessageA(GetFocus(), WM_CHAR, 'x', 1);
        PostMessageA(GetFocus(), WM_CHAR, '\b', 1);
    });
    AddKey(steps, FocusWindow, VK_BACK);
    AddKey(steps, FocusWindow, VK_DELETE);  // taken after the characters posted before it
    steps.push_back([&](HWND dialog) {
        EXPECT_EQ(TextOf(ControlOf(dialog, kText1Id)), before1);
        EXPECT_EQ(TextOf(ControlOf(dialog, kText2Id)), before2);
        EXPECT_EQ(GetFocus(), ControlOf(dialog, kText1Id));
    });
    steps.push_back([](HWND) { PressEnter(); });
    ASSERT_TRUE(Run(std::move(steps)));
}

TEST_F(AuthorDialog, TabVisitsText2ThenText1ThenByeAndRoundAgain) {
    std::vector<int> visited;
    auto record = [&](HWND dialog) {
        visited.push_back(GetDlgCtrlID(GetFocus()));
        const LONG bye = GetWindowLongA(ControlOf(dialog, kOkId), GWL_STYLE);
        EXPECT_EQ(bye & BS_TYPEMASK, BS_DEFPUSHBUTTON) << "\"Bye \" stays the default button";
    };
    std::vector<Step> steps{record};
    for (int tab = 0; tab < 4; ++tab) {
        AddKey(steps, FocusWindow, VK_TAB);
        steps.push_back(record);
    }
    steps.push_back([](HWND) { PressEnter(); });
    ASSERT_TRUE(Run(std::move(steps)));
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
    std::vector<Step> steps;
    AddKey(steps, FocusWindow, VK_ESCAPE);  // from Text2
    steps.push_back([](HWND dialog) {
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ControlOf(dialog, kOkId)), TRUE);
    });
    AddKey(steps, FocusWindow, VK_ESCAPE);
    AddKey(steps, FocusWindow, VK_F4, true);
    AddKey(steps, [](HWND dialog) { return dialog; }, VK_F4, true);
    steps.push_back([](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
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

// The spot in Picture1's client area at the DPI.
POINT PointAt(Spot spot, UINT dpi) {
    const RECT frame1 = PlacedInPicture1(kFrame1Id, dpi);  // 7, 4 to 313, 138 at 96 DPI
    const RECT text1 = PlacedInPicture1(kText1Id, dpi);    // 18, 23 to 301, 128
    const RECT frame2 = PlacedInPicture1(kFrame2Id, dpi);  // 8, 141 to 314, 221
    const RECT text2 = PlacedInPicture1(kText2Id, dpi);    // 18, 160 to 301, 210
    const RECT bye = PlacedInPicture1(kOkId, dpi);         // 95, 226 to 232, 248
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

// A text box's text colour: the text box's own default, or one set.
enum class Ink { Default, Blue, Black };

struct Colours {
    Ink text1, text2;
    bool operator==(const Colours&) const = default;
};

constexpr Colours kUnlit{Ink::Default, Ink::Default};
constexpr Colours kUpper{Ink::Blue, Ink::Black};  // the pointer over Frame1
constexpr Colours kLower{Ink::Black, Ink::Blue};  // the pointer over Frame2

const char* NameOf(Ink ink) {
    switch (ink) {
        case Ink::Blue: return "blue";
        case Ink::Black: return "black";
        case Ink::Default: break;
    }
    return "the default";
}

COLORREF Shown(Ink ink) {
    switch (ink) {
        case Ink::Blue: return kBlue;
        case Ink::Black: return kBlack;
        case Ink::Default: break;
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

struct PointerCase {
    const char* name;
    std::optional<Spot> before;  // over a frame's caption
    Spot over;
    Colours colours;
};

void PrintTo(const PointerCase& pointerCase, std::ostream* out) { *out << pointerCase.name; }

const PointerCase kPointerCases[] = {
    // name                          before               over
    {"Frame1Caption",                std::nullopt,        Spot::Frame1Caption,   kUpper},
    {"Frame1Margin",                 std::nullopt,        Spot::Frame1Margin,    kUpper},
    {"Frame1BelowItsText",           std::nullopt,        Spot::Frame1BelowText, kUpper},
    {"Frame1Edge",                   std::nullopt,        Spot::Frame1Edge,      kUpper},
    {"Frame2Caption",                std::nullopt,        Spot::Frame2Caption,   kLower},
    {"Frame2Margin",                 std::nullopt,        Spot::Frame2Margin,    kLower},
    {"Frame1AfterFrame2",            Spot::Frame2Caption, Spot::Frame1Margin,    kUpper},
    {"Frame2AfterFrame1",            Spot::Frame1Caption, Spot::Frame2Margin,    kLower},
    {"Text1Alone",                   std::nullopt,        Spot::OverText1,       kUnlit},
    {"Text2Alone",                   std::nullopt,        Spot::OverText2,       kUnlit},
    {"Text2AfterFrame1",             Spot::Frame1Caption, Spot::OverText2,       kUpper},
    {"Text1AfterFrame2",             Spot::Frame2Caption, Spot::OverText1,       kLower},
    {"ByeAfterFrame1",               Spot::Frame1Caption, Spot::OverBye,         kUpper},
    {"RaisedSurfaceAfterFrame2",     Spot::Frame2Caption, Spot::BetweenFrames,   kLower},
    {"RaisedSurfaceAlone",           std::nullopt,        Spot::LeftOfFrames,    kUnlit},
};

// What a pointer over a frame's caption makes of the texts.
Colours AfterCaption(Spot caption) { return caption == Spot::Frame1Caption ? kUpper : kLower; }

void AddMoveTo(std::vector<Step>& steps, Spot spot) {
    AddPointerMove(steps, [spot](HWND dialog) {
        POINT point = PointAt(spot, ui::DpiOf(dialog));
        ClientToScreen(ControlOf(dialog, kPicture1Id), &point);
        return point;
    });
}

void ExpectColours(HWND dialog, Colours colours);

bool HasColours(HWND dialog, Colours colours) {
    return TextColourOf(ControlOf(dialog, kText1Id)) == Shown(colours.text1) &&
           TextColourOf(ControlOf(dialog, kText2Id)) == Shown(colours.text2);
}

std::string ColoursOf(HWND dialog) {
    auto hex = [](COLORREF colour) {
        char text[16] = {};
        snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(colour));
        return std::string(text);
    };
    return "Text1 " + hex(TextColourOf(ControlOf(dialog, kText1Id))) + ", Text2 " +
           hex(TextColourOf(ControlOf(dialog, kText2Id)));
}

std::string PointerAndColoursOf(HWND dialog) { return PointerSeen(dialog) + "; " + ColoursOf(dialog); }

// Once the dialog has handled the last pointer move, the texts have the
// colours it gives them, checked once; then runs `then`.
Step WhenColoured(Colours colours, Step then = nullptr) {
    return When("the pointer move to be handled", &PointerHandled, &PointerSeen, [colours, then](HWND dialog) {
        EXPECT_TRUE(HasColours(dialog, colours))
            << "Text1 " << NameOf(colours.text1) << " and Text2 " << NameOf(colours.text2) << " after the move; "
            << PointerAndColoursOf(dialog);
        if (then) then(dialog);
    });
}

// Checks the colours as they are once the dialog has handled the last
// pointer move: for a move that must not change them.
Step ExpectColoursStaying(Colours colours) {
    return When("the pointer move to be handled", &PointerHandled, &PointerSeen,
                [colours](HWND dialog) { ExpectColours(dialog, colours); });
}

// The pixels of `colour` in the text box's first line drawn alone in its font.
int InkOfFirstLine(HWND textBox, COLORREF colour) {
    const std::string text = TextOf(textBox);
    const std::string line = text.substr(0, text.find("\r\n"));
    const MeasuringDc measure(textBox);
    const SIZE box{measure.WidthOf(line), measure.LineHeight()};
    return InkOfText(line, FontOf(textBox), box, colour, DT_SINGLELINE | DT_NOPREFIX, COLOR_WINDOW);
}

// The text box is painted on the screen in this colour, and in no other
// text colour but for the caret. What it shows begins with its first line,
// so it paints at least that line's ink, whatever the size of its font.
void ExpectPaintedIn(HWND textBox, Ink ink) {
    const testing_support::Image pixels = testing_support::ShownImage(textBox);
    const COLORREF colour = Shown(ink);
    const COLORREF other = ink == Ink::Blue ? Shown(Ink::Default) : kBlue;
    const int firstLine = InkOfFirstLine(textBox, colour);
    EXPECT_GT(firstLine, 0);
    EXPECT_GE(pixels.Count(colour), firstLine);
    const int caret = kCaretWidth * MeasuringDc(textBox).LineHeight();
    EXPECT_LE(pixels.Count(other), ink == Ink::Blue ? caret : 0);
}

void ExpectColours(HWND dialog, Colours colours) {
    EXPECT_EQ(TextColourOf(ControlOf(dialog, kText1Id)), Shown(colours.text1))
        << "Text1 " << NameOf(colours.text1);
    EXPECT_EQ(TextColourOf(ControlOf(dialog, kText2Id)), Shown(colours.text2))
        << "Text2 " << NameOf(colours.text2);
    {
        const testing_support::ScopedNote note("Text1 on the screen");
        ExpectPaintedIn(ControlOf(dialog, kText1Id), colours.text1);
    }
    const testing_support::ScopedNote note("Text2 on the screen");
    ExpectPaintedIn(ControlOf(dialog, kText2Id), colours.text2);
}

class PointerMoves : public AuthorDialog, public ::testing::WithParamInterface<PointerCase> {};

// Each move is handled by the dialog before anything is checked, and then
// the colours are checked once, whether the move must change them or not.
TEST_P(PointerMoves, ColourTheTextsAsTheirFramesSay) {
    const PointerCase& move = GetParam();
    std::vector<Step> steps;
    Colours before = kUnlit;
    if (move.before) {
        before = AfterCaption(*move.before);
        AddMoveTo(steps, *move.before);
        steps.push_back(WhenColoured(before));
    }
    AddMoveTo(steps, move.over);
    const Colours expected = move.colours;
    if (expected != before)
        steps.push_back(WhenColoured(expected, [expected](HWND dialog) { ExpectColours(dialog, expected); }));
    else
        steps.push_back(ExpectColoursStaying(expected));
    steps.push_back([](HWND) { PressEnter(); });
    ASSERT_TRUE(Run(std::move(steps)));
}

INSTANTIATE_TEST_SUITE_P(Table, PointerMoves, ::testing::ValuesIn(kPointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pointer moves often: once the texts have the colours a frame gives
// them, further moves over it leave them be, rather than erase and paint
// them again each time, which flickers.
TEST_F(AuthorDialog, MovesOverTheSameFramePaintNoTextAgain) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            const HWND frame1 = ControlOf(dialog, kFrame1Id);
            SendMessageA(frame1, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            for (const int id : {kText1Id, kText2Id}) UpdateWindow(ControlOf(dialog, id));
            for (int x = 6; x < 9; ++x) {
                SendMessageA(frame1, WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
                EXPECT_FALSE(GetUpdateRect(ControlOf(dialog, kText1Id), nullptr, FALSE)) << "Text1 to be painted again";
                EXPECT_FALSE(GetUpdateRect(ControlOf(dialog, kText2Id), nullptr, FALSE)) << "Text2 to be painted again";
            }
        },
        [](HWND) { PressEnter(); },
    }));
}

TEST_F(AuthorDialog, OpensAgainInTheDefaultColoursAfterAHighlight) {
    std::vector<Step> highlight;
    AddMoveTo(highlight, Spot::Frame1Caption);
    highlight.push_back(WhenColoured(kUpper, [](HWND dialog) { ExpectColours(dialog, kUpper); }));
    highlight.push_back([](HWND) { PressEnter(); });
    ASSERT_TRUE(Run(std::move(highlight)));

    SetCursorPos(kPointerAway.x, kPointerAway.y);
    ASSERT_TRUE(Run({
        [](HWND dialog) { ExpectColours(dialog, kUnlit); },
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
                SendPointerMove(ControlOf(dialog, move % 2 ? kFrame1Id : kFrame2Id));
                RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            }
            afterMoves = LiveGdiObjects();
        },
        [](HWND) { PressEnter(); },
    }));
    EXPECT_EQ(afterMoves, whileOpen);
    EXPECT_EQ(LiveGdiObjects(), beforeOpening);
}

// The system's colours changed for real while the dialog is open: the
// raised surface and the frames follow the button colours, behind their
// captions too, the text boxes the window colours, behind each line of text
// as around it; the captions stay blue. SetSysColors reaches every program of the session: these run alone,
// and put the colours back however they end.
class AuthorDialogSystemColours : public AuthorDialog {};

TEST_F(AuthorDialogSystemColours, FollowTheirChangeAndComeBack) {
    using testing_support::kChangedButtonText;
    constexpr COLORREF kFace = testing_support::kChangedFace;
    constexpr COLORREF kWindow = testing_support::kChangedWindow;
    constexpr COLORREF kWindowText = testing_support::kChangedWindowText;
    constexpr COLORREF kShadow = RGB(0x08, 0x28, 0x18);
    constexpr COLORREF kHighlight = RGB(0x60, 0xA0, 0x80);
    std::optional<SystemColoursChanged> changed;
    const auto betweenFrames = [](HWND dialog) {
        const POINT at = PointAt(Spot::BetweenFrames, ui::DpiOf(dialog));
        return ShownImage(ControlOf(dialog, kPicture1Id)).At(at.x, at.y);
    };
    const auto shownIn = [](HWND dialog, int id, COLORREF colour) {
        return ShownImage(ControlOf(dialog, id)).Count(colour);
    };
    ASSERT_TRUE(Run({
        [&](HWND) {
            changed.emplace(std::initializer_list<testing_support::SystemColour>{
                {COLOR_BTNFACE, kFace}, {COLOR_BTNTEXT, kChangedButtonText},
                {COLOR_BTNSHADOW, kShadow}, {COLOR_BTNHIGHLIGHT, kHighlight},
                {COLOR_WINDOW, kWindow}, {COLOR_WINDOWTEXT, kWindowText}});
        },
        WaitFor("the change of colours to be handled", &QueueIdle, [](HWND) { return std::string("messages"); }),
        [&](HWND dialog) {
            EXPECT_EQ(betweenFrames(dialog), kFace) << "the dialog repainted in the new colours";
            for (const int id : {kText1Id, kText2Id}) {
                const HWND textBox = ControlOf(dialog, id);
                EXPECT_EQ(TextColourOf(textBox), kWindowText);
                EXPECT_GE(shownIn(dialog, id, kWindowText), InkOfFirstLine(textBox, kWindowText));
                EXPECT_GT(shownIn(dialog, id, kWindow), 0) << "on the new window colour";
                // The text's own cells too: no line sits on a box of another colour.
                const Image shown = ShownImage(textBox);
                const int caret = textBox == GetFocus() ? kCaretWidth * MeasuringDc(textBox).LineHeight() : 0;
                EXPECT_LE(shown.width * shown.height - shown.Count(kWindow) - shown.Count(kWindowText), caret)
                    << "pixels of neither the window nor the window text colour";
            }
            ExpectCaptionsIn(dialog, ui::DpiOf(dialog), kBlue);
            // A caption's strip holds the face, the frame's etched line and
            // the caption itself, and no colour of the scheme before.
            for (const auto& [frame, text] : {std::pair{kFrame1Id, kText1Id}, std::pair{kFrame2Id, kText2Id}}) {
                const Image shown = ShownImage(ControlOf(dialog, frame));
                const int stripHeight = std::min(Placed(text, ui::DpiOf(dialog)).top, static_cast<LONG>(shown.height));
                int others = 0;
                for (int y = 0; y < stripHeight; ++y)
                    for (int x = 0; x < shown.width; ++x) {
                        const COLORREF pixel = shown.At(x, y);
                        others += pixel != kFace && pixel != kShadow && pixel != kHighlight && pixel != kBlue;
                    }
                EXPECT_EQ(others, 0) << "pixels of " << PlacementOf(frame).name << "'s caption strip in another colour";
            }
            changed.reset();
        },
        WaitFor("the change back to be handled", &QueueIdle, [](HWND) { return std::string("messages"); }),
        [&](HWND dialog) {
            EXPECT_NE(betweenFrames(dialog), kFace) << "the dialog repainted in the colours before";
            ExpectLooksAsItsReference(dialog);
        },
        [](HWND) { PressEnter(); },
    }));
}

// Under high contrast, the system's colours throughout: the captions in the
// window text colour, the highlighted text in the hot-tracked one and the
// other in the window text colour, each set here to a colour of its own
// that neither the table nor the system's usual scheme gives. Wine cannot
// switch high contrast on: the layer is told it is on.
constexpr COLORREF kHighContrastText = testing_support::kChangedWindowText;
constexpr COLORREF kHighContrastHotLight = RGB(0xE0, 0x40, 0x10);

TEST_F(AuthorDialogSystemColours, AreTakenThroughoutUnderHighContrast) {
    const SystemColoursChanged colours{{COLOR_WINDOWTEXT, kHighContrastText}, {COLOR_HOTLIGHT, kHighContrastHotLight}};
    const HighContrastFaked highContrast;
    const COLORREF text = kHighContrastText, highlighted = kHighContrastHotLight;
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            ExpectCaptionsIn(dialog, ui::DpiOf(dialog), text);
            EXPECT_EQ(TextColourOf(ControlOf(dialog, kText1Id)), text) << "Text1 before any highlight";
            EXPECT_EQ(TextColourOf(ControlOf(dialog, kText2Id)), text) << "Text2 before any highlight";
            for (const auto& [frame, lit, other] :
                 {std::tuple{kFrame1Id, kText1Id, kText2Id}, std::tuple{kFrame2Id, kText2Id, kText1Id}}) {
                const testing_support::ScopedNote note(frame == kFrame1Id ? "the pointer over Frame1" : "the pointer over Frame2");
                SendPointerMove(ControlOf(dialog, frame));
                EXPECT_EQ(TextColourOf(ControlOf(dialog, lit)), highlighted) << "the highlighted text";
                EXPECT_EQ(TextColourOf(ControlOf(dialog, other)), text) << "the other text";
                const HWND textBox = ControlOf(dialog, lit);
                EXPECT_GE(ShownImage(textBox).Count(highlighted), InkOfFirstLine(textBox, highlighted))
                    << "painted so on the screen";
            }
        },
        [](HWND) { PressEnter(); },
    }));
}

// Switched on while the dialog is open: the system tells it so, and it
// paints again, the text boxes within it too.
TEST_F(AuthorDialogSystemColours, ArePaintedInWhenHighContrastIsSwitchedOn) {
    const SystemColoursChanged colours{{COLOR_HOTLIGHT, kHighContrastHotLight}};
    std::optional<HighContrastFaked> highContrast;
    const COLORREF highlighted = kHighContrastHotLight;
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            SendPointerMove(ControlOf(dialog, kFrame1Id));
            const HWND text1 = ControlOf(dialog, kText1Id);
            ASSERT_EQ(ShownImage(text1).Count(highlighted), 0) << "Text1 in blue, not yet in the hot-tracked colour";
            highContrast.emplace();
            SendMessageA(dialog, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        },
        WaitFor("the change to be handled", &QueueIdle, [](HWND) { return std::string("messages"); }),
        [&](HWND dialog) {
            const HWND text1 = ControlOf(dialog, kText1Id);
            EXPECT_GE(ShownImage(text1).Count(highlighted), InkOfFirstLine(text1, highlighted))
                << "Text1 repainted in the hot-tracked colour";
        },
        [](HWND) { PressEnter(); },
    }));
}

// WM_DPICHANGED as Windows sends it when the dialog moves to a monitor of
// another DPI, at each DPI in turn, from the session's 96.
class AuthorDialogDpiChange : public AuthorDialog, public ::testing::WithParamInterface<std::vector<UINT>> {};

TEST_P(AuthorDialogDpiChange, LaysOutAtTheDpiItIsSent) {
    ASSERT_TRUE(Run({
        [](HWND dialog) {
            testing_support::AfterEachDpiChange(dialog, GetParam(), [&](UINT dpi) {
                ExpectLaidOut(dialog, dpi);
                ExpectCaptionsIn(dialog, dpi, kBlue);
                if (dpi == 96) ExpectLooksAsItsReference(dialog);
            });
        },
        [](HWND) { PressEnter(); },
    }));
}

INSTANTIATE_TEST_SUITE_P(, AuthorDialogDpiChange,
                         ::testing::Values(std::vector<UINT>{144, 96}, std::vector<UINT>{192}),
                         [](const auto& info) { return testing_support::NameOfDpiSteps(info.param); });

// What another program may send or post to the open dialog, and About chosen
// again while it is open, change nothing: the dialog keeps its controls,
// texts, colours and place, and "Bye " still closes it and gives the owner
// back. Sent here from the dialog's own thread; posted ones go through the
// filter that the programs run with.
struct StrayToTheDialog {
    const char* name;
    void (*deliver)(HWND dialog, HWND owner);
};

void PrintTo(const StrayToTheDialog& stray, std::ostream* out) { *out << stray.name; }

const StrayToTheDialog kStraysToTheDialog[] = {
    {"AboutAgain", [](HWND, HWND owner) { ShowAuthorDialog(owner); }},
    // With a number that happens to point at writable memory of the
    // program's, all zeros. (Wine's user32 returns from a fault inside a
    // dialog procedure as if the message had been answered.)
    {"StartAgain",
     [](HWND dialog, HWND) {
         std::vector<std::byte> somewhere(65536);
         SendMessageA(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(somewhere.data()));
     }},
    {"EndWhileShown", [](HWND dialog, HWND) { SendMessageA(dialog, WM_NCDESTROY, 0, 0); }},
    {"DestroyWhileShown", [](HWND dialog, HWND) { SendMessageA(dialog, WM_DESTROY, 0, 0); }},
    {"TextBoxEndWhileShown", [](HWND dialog, HWND) { SendMessageA(ControlOf(dialog, kText1Id), WM_NCDESTROY, 0, 0); }},
    {"FrameEndWhileShown", [](HWND dialog, HWND) { SendMessageA(ControlOf(dialog, kFrame1Id), WM_NCDESTROY, 0, 0); }},
    {"FrameMadeAgain",
     [](HWND dialog, HWND) {
         CREATESTRUCTA made{};
         made.lpszName = "Not the system's";
         SendMessageA(ControlOf(dialog, kFrame1Id), WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&made));
     }},
    {"TextBoxMadeAgain",
     [](HWND dialog, HWND) {
         CREATESTRUCTA made{};
         made.lpszName = "Not the system's";
         SendMessageA(ControlOf(dialog, kText1Id), WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&made));
     }},
    {"PointerOverAFramePosted",
     [](HWND dialog, HWND) {
         PostMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(ControlOf(dialog, kFrame1Id)),
                      MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
     }},
    {"EndPostedToTheOwner", [](HWND, HWND owner) { PostMessageA(owner, WM_NCDESTROY, 0, 0); }},
    {"DpiChangeFromAPageThatCannotBeRead",
     [](HWND dialog, HWND) {
         const testing_support::NoAccessPage unreadable;
         const testing_support::WindowDpiReported reported(dialog, 144);
         SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), unreadable.address());
     }},
};

BOOL CALLBACK CollectControl(HWND control, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(control);
    return TRUE;
}

// The dialog's controls, at any depth, in the order the system lists them.
std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    EnumChildWindows(dialog, &CollectControl, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

// The About dialogs this thread shows.
int AuthorDialogsShown() {
    int shown = 0;
    for (const HWND window : testing_support::ThreadWindows())
        shown += IsWindowVisible(window) && TextOf(window) == kDialogCaption;
    return shown;
}

class StraysToTheDialog : public AuthorDialog, public ::testing::WithParamInterface<StrayToTheDialog> {};

TEST_P(StraysToTheDialog, ChangeNothing) {
    const ui::PostedSystemMessageFilter filter;
    ASSERT_TRUE(filter);
    std::vector<HWND> controls;
    std::vector<std::string> texts;
    RECT frame{};
    HWND shown = nullptr;
    const auto textsOf = [](const std::vector<HWND>& windows) {
        std::vector<std::string> all;
        for (const HWND window : windows) all.push_back(TextOf(window));
        return all;
    };
    ASSERT_TRUE(Run({
        [&](HWND dialog) {
            shown = dialog;
            controls = ControlsOf(dialog);
            texts = textsOf(controls);
            GetWindowRect(dialog, &frame);
            GetParam().deliver(dialog, owner());
        },
        [&](HWND dialog) {
            EXPECT_EQ(AuthorDialogsShown(), 1);
            EXPECT_EQ(ControlsOf(dialog), controls) << "the same controls";
            EXPECT_EQ(textsOf(ControlsOf(dialog)), texts) << "with the same texts";
            RECT now{};
            GetWindowRect(dialog, &now);
            EXPECT_EQ(CornersOf(now), CornersOf(frame)) << "in the same place";
            EXPECT_EQ(TextColourOf(ControlOf(dialog, kText1Id)), GetSysColor(COLOR_WINDOWTEXT)) << "Text1 unlit";
            EXPECT_EQ(TextColourOf(ControlOf(dialog, kText2Id)), GetSysColor(COLOR_WINDOWTEXT)) << "Text2 unlit";
            EXPECT_FALSE(IsWindowEnabled(owner()));
            PressEnter();
        },
    })) << "Enter no longer closes the dialog";
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_TRUE(IsWindowEnabled(owner())) << "the owner takes input again";
    EXPECT_EQ(AuthorDialogsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StraysToTheDialog, ::testing::ValuesIn(kStraysToTheDialog),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace about

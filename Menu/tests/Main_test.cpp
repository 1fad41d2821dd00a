// Menu's window, created in-process: its frame and layout, its menu bar, the
// pictures on its items, and the ways it ends.
#include "Main.h"
#include "Main_expected.h"
#include "tests/support/author_dialog_driver.h"
#include "tests/support/expectations.h"
#include "tests/support/main_window_test.h"
#include "tests/support/scoped_note.h"
#include "tests/support/menu_loop.h"
#include "tests/support/reference_image.h"
#include "tests/support/system_colours.h"
#include "tests/support/wait.h"
#include "tests/support/window_test_support.h"
#include "ui/main_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace menu {
namespace {

using namespace testing_support;

using namespace menu::expected;

RECT Frame1At(UINT dpi) { return kFrame1.At(dpi); }

// The seven pictures: 13 x 13, black and white.
constexpr int kPictures = 7;
constexpr int kPictureSize = 13;

class MenuWindow : public MainWindowTest<Main> {
protected:
    // The popups where the menu bar's table puts them.
    HMENU Bar() const { return GetMenu(hwnd()); }
    HMENU File() const { return GetSubMenu(Bar(), 0); }
    HMENU Edit() const { return GetSubMenu(Bar(), 1); }
    HMENU Clip() const { return GetSubMenu(Edit(), 2); }
    HBITMAP Image(int image) const { return window_->Images().Bitmap(image); }
};

// The menu tree as a user reads it: captions, and a popup's items in brackets.
std::string Tree(HMENU menu) {
    std::string tree;
    for (const MenuItem& item : ItemsOf(menu)) {
        if (!tree.empty()) tree += " | ";
        tree += item.text;
        if (item.submenu) tree += " [" + Tree(item.submenu) + "]";
    }
    return tree;
}

// Everything the menu reports about every item, for before-and-after comparisons.
std::string Snapshot(HMENU menu) {
    std::ostringstream out;
    for (const MenuItem& item : ItemsOf(menu)) {
        out << item.text << " id " << item.id << " type " << item.type << " state " << item.state << " bitmaps "
            << item.unchecked << '/' << item.checked << " submenu " << item.submenu << '\n';
        if (item.submenu) out << "{\n" << Snapshot(item.submenu) << "}\n";
    }
    return out.str();
}

// Every item of the tree, popups' items included.
std::vector<MenuItem> AllItems(HMENU menu) {
    std::vector<MenuItem> all;
    for (const MenuItem& item : ItemsOf(menu)) {
        all.push_back(item);
        if (item.submenu)
            for (const MenuItem& inner : AllItems(item.submenu)) all.push_back(inner);
    }
    return all;
}

TEST_F(MenuWindow, HasTheFixedFrameClientSizeAndPlaceOfItsLayout) {
    ExpectFixedMainWindow(Open().hwnd(), kCaption, kClientSize);
}

TEST_F(MenuWindow, SizesItsFontsForItsDpi) {
    const Main& window = Open();
    ExpectFont(window.fonts().Get(ui::Font::Regular), kRegularFont, TestDpi());
    ExpectFont(window.fonts().Get(ui::Font::Bold), kBoldFont, TestDpi());
    const ui::UniqueFont bold = MakeFont(kBoldFont, TestDpi());
    ExpectTextFits(window.hwnd(), "Label1", kLabel1Caption, bold.get(), Label1At(TestDpi()), true);
}

// The etched frame and the bold caption where the layout puts them at the DPI.
void ExpectFrameAndCaptionPainted(HWND window, UINT dpi) {
    const Capture capture(window);
    const RECT frame = Frame1At(dpi);
    const RECT label = Label1At(dpi);
    ASSERT_GT(capture.width(), frame.right) << "the client area holds Frame1 and the form beside it";
    ASSERT_GT(capture.height(), frame.bottom) << "and below it";
    const int middleX = (frame.left + frame.right) / 2;
    const int middleY = (frame.top + frame.bottom) / 2;

    // An etched edge: shadow outside, highlight inside; the other way round at right and bottom.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(capture.At(frame.left, middleY), shadow) << "the frame's left edge";
    EXPECT_EQ(capture.At(frame.left + 1, middleY), highlight);
    EXPECT_EQ(capture.At(middleX, frame.top), shadow) << "the top edge, not cut by a caption";
    EXPECT_EQ(capture.At(middleX, frame.top + 1), highlight);
    EXPECT_EQ(capture.At(frame.right - 2, middleY), shadow) << "the right edge";
    EXPECT_EQ(capture.At(frame.right - 1, middleY), highlight);
    EXPECT_EQ(capture.At(middleX, frame.bottom - 2), shadow) << "the bottom edge";
    EXPECT_EQ(capture.At(middleX, frame.bottom - 1), highlight);
    EXPECT_EQ(capture.At(frame.left - 1, middleY), GetSysColor(COLOR_BTNFACE)) << "the form outside the frame";
    EXPECT_EQ(capture.At(middleX, frame.bottom), GetSysColor(COLOR_BTNFACE)) << "the form below the frame";

    // Label1 gives no colour: a label's default is the system's button text.
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const RECT inside{frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
    const int ink = capture.Count(label, text);
    EXPECT_GT(ink, 0) << "Label1 at " << Describe(label) << " shows its caption in the button text colour";
    EXPECT_EQ(capture.Count(inside, text), ink) << "no text outside Label1 at " << Describe(label);

    // The caption, pixel for pixel as the tests' own bold font draws it in Label1's box.
    const ui::UniqueFont bold = MakeFont(kBoldFont, dpi);
    const SIZE box{label.right - label.left, label.bottom - label.top};
    const testing_support::Image alone = TextDrawnAlone(
        kLabel1Caption, bold.get(), SIZE{capture.width(), capture.height()}, label, text, DT_WORDBREAK | DT_NOPREFIX);
    ExpectInkAsAlone("Label1 in bold MS Sans Serif 8.25 pt", capture.image(), alone, label, text);

    // Word wrap: a caption too wide for one line goes on below.
    TEXTMETRICA metrics{};
    SIZE oneLine{};
    {
        ui::UniqueDc dc(CreateCompatibleDC(nullptr));
        ui::SelectGuard selected(dc.get(), bold.get());
        GetTextMetricsA(dc.get(), &metrics);
        GetTextExtentPoint32A(dc.get(), kLabel1Caption, sizeof kLabel1Caption - 1, &oneLine);
    }
    if (oneLine.cx > box.cx) {
        const RECT secondLine{label.left, label.top + metrics.tmHeight, label.right, label.bottom};
        EXPECT_GT(capture.Count(secondLine, text), 0) << "the caption wraps onto a second line";
    }

    const ui::UniqueFont regular = MakeFont(kRegularFont, dpi);
    EXPECT_GT(ink, InkOfText(kLabel1Caption, regular.get(), box, text, DT_WORDBREAK | DT_NOPREFIX) * 5 / 4)
        << "bold is clearly heavier than the regular weight";
}

TEST_F(MenuWindow, PaintsTheEtchedFrameWithTheBoldCaptionWhereItsLayoutSays) {
    ExpectFrameAndCaptionPainted(Open().hwnd(), TestDpi());
}

TEST_F(MenuWindow, ClientAreaLooksAsItsReference) {
    ExpectMatchesReference("menu-window", Capture(Open().hwnd()).image());
}

TEST_F(MenuWindow, MenuBarHoldsFileEditAndAboutAsTheirTable) {
    Open();
    EXPECT_EQ(Tree(Bar()), "File [Open | Save | Quit] | Edit [Cut | Paste | Clip [I can't]] | About The Author");
    const struct {
        const char* where;
        HMENU menu;
        int position;
        const char* caption;
        bool opensPopup;
    } table[] = {
        {"bar 0",  Bar(),  0, "File",             true},
        {"File 0", File(), 0, "Open",             false},
        {"File 1", File(), 1, "Save",             false},
        {"File 2", File(), 2, "Quit",             false},
        {"bar 1",  Bar(),  1, "Edit",             true},
        {"Edit 0", Edit(), 0, "Cut",              false},
        {"Edit 1", Edit(), 1, "Paste",            false},
        {"Edit 2", Edit(), 2, "Clip",             true},
        {"Clip 0", Clip(), 0, "I can't",          false},
        {"bar 2",  Bar(),  2, "About The Author", false},
    };
    std::set<UINT> commands;
    for (const auto& row : table) {
        const ScopedNote note(row.where);
        ASSERT_NE(row.menu, nullptr);
        const MenuItem item = ItemAt(row.menu, row.position);
        EXPECT_EQ(item.text, row.caption);
        EXPECT_EQ(item.submenu != nullptr, row.opensPopup) << item.text;
        EXPECT_EQ(item.state & (MFS_DISABLED | MFS_GRAYED | MFS_CHECKED), 0u) << item.text << " enabled, unchecked";
        if (!row.opensPopup) {
            EXPECT_NE(item.id, 0u) << item.text << " sends a command";
            EXPECT_TRUE(commands.insert(item.id).second) << item.text << " has a command of its own";
        }
    }
}

struct Attachment {
    const char* item;
    const char* where;
    HMENU popup;
    int position;
    int image;
};

TEST_F(MenuWindow, EachItemOfTheTableCarriesItsImageForBothStates) {
    Open();
    const Attachment table[] = {
        {"Open",    "File 0", File(), 0, 1},
        {"Save",    "File 1", File(), 1, 2},
        {"Quit",    "File 2", File(), 2, 3},
        {"Cut",     "Edit 0", Edit(), 0, 4},
        {"Paste",   "Edit 1", Edit(), 1, 5},
        {"Clip",    "Edit 2", Edit(), 2, 6},
        {"I can't", "Clip 0", Clip(), 0, 3},
    };
    for (const Attachment& row : table) {
        const ScopedNote note(row.where);
        const MenuItem item = ItemAt(row.popup, row.position);
        EXPECT_EQ(item.text, row.item);
        ASSERT_NE(Image(row.image), nullptr) << "image " << row.image;
        EXPECT_EQ(item.unchecked, Image(row.image)) << row.item << " unchecked: image " << row.image;
        EXPECT_EQ(item.checked, Image(row.image)) << row.item << " checked: image " << row.image;
    }
    EXPECT_EQ(ItemAt(File(), 2).unchecked, ItemAt(Clip(), 0).unchecked) << "Quit and I can't share one cross";
}

TEST_F(MenuWindow, ImageSevenAndTheBarItemsShowNoPicture) {
    Open();
    std::set<HBITMAP> shown;
    for (const MenuItem& item : AllItems(Bar())) {
        if (item.unchecked) shown.insert(item.unchecked);
        if (item.checked) shown.insert(item.checked);
    }
    EXPECT_EQ(shown.count(Image(7)), 0u) << "image 7 is attached to no item";
    EXPECT_EQ(shown.size(), 6u) << "images 1 to 6";
    for (const MenuItem& item : ItemsOf(Bar())) {
        EXPECT_EQ(item.unchecked, nullptr) << item.text;
        EXPECT_EQ(item.checked, nullptr) << item.text;
    }
}

// A picture read back from its bitmap: '#' for black, '.' for white, '?' for
// anything else; and what its drawing is made of, for telling one subject
// from another.
struct Drawing {
    std::vector<std::string> rows;
    RECT ink{kPictureSize, kPictureSize, -1, -1};  // the black pixels' bounds, right and bottom included
    bool mirrored = false;                         // left to right, about the middle of its ink
    bool diagonal = false;                         // about both diagonals of its ink
    int strokes = 0;                               // pieces of black, corners touching joined
    std::vector<RECT> enclosed;                    // white areas that black shuts in, bounds included

    bool Black(int x, int y) const { return rows[y][x] == '#'; }
    int width() const { return ink.right - ink.left + 1; }
    int height() const { return ink.bottom - ink.top + 1; }
    // The corners of the ink's bounds, black or not: top left, top right, bottom left, bottom right.
    std::string Corners() const {
        std::string corners;
        for (POINT corner : {POINT{ink.left, ink.top}, POINT{ink.right, ink.top}, POINT{ink.left, ink.bottom},
                             POINT{ink.right, ink.bottom}})
            corners += Black(corner.x, corner.y) ? '#' : '.';
        return corners;
    }
};

std::ostream& operator<<(std::ostream& out, const Drawing& drawing) {
    for (const std::string& row : drawing.rows) out << "  " << row << '\n';
    out << "  " << drawing.width() << " x " << drawing.height() << " of ink, corners " << drawing.Corners()
        << (drawing.mirrored ? ", mirrored" : "") << (drawing.diagonal ? ", diagonal" : "") << ", "
        << drawing.strokes << " strokes, " << drawing.enclosed.size() << " enclosed areas";
    return out;
}

// The pieces of pixels that `same` joins, through their sides, or their corners too.
std::vector<std::vector<POINT>> Pieces(const std::function<bool(int, int)>& same, bool corners) {
    std::vector<std::vector<POINT>> pieces;
    std::vector<bool> seen(kPictureSize * kPictureSize);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            if (!same(x, y) || seen[y * kPictureSize + x]) continue;
            std::vector<POINT> piece, open{{x, y}};
            seen[y * kPictureSize + x] = true;
            while (!open.empty()) {
                const POINT at = open.back();
                open.pop_back();
                piece.push_back(at);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = at.x + dx, ny = at.y + dy;
                        if ((dx == 0 && dy == 0) || (!corners && dx != 0 && dy != 0)) continue;
                        if (nx < 0 || ny < 0 || nx >= kPictureSize || ny >= kPictureSize) continue;
                        if (seen[ny * kPictureSize + nx] || !same(nx, ny)) continue;
                        seen[ny * kPictureSize + nx] = true;
                        open.push_back({nx, ny});
                    }
            }
            pieces.push_back(piece);
        }
    return pieces;
}

Drawing DrawingOf(HBITMAP bitmap) {
    Drawing drawing;
    const testing_support::Image pixels = ImageOfBitmap(bitmap);
    drawing.rows.assign(kPictureSize, std::string(kPictureSize, '?'));
    if (pixels.width != kPictureSize || pixels.height != kPictureSize) return drawing;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            const COLORREF pixel = pixels.At(x, y);
            if (pixel == kBlack) drawing.rows[y][x] = '#';
            if (pixel == kWhite) drawing.rows[y][x] = '.';
            if (pixel != kBlack) continue;
            drawing.ink = {std::min<LONG>(drawing.ink.left, x), std::min<LONG>(drawing.ink.top, y),
                           std::max<LONG>(drawing.ink.right, x), std::max<LONG>(drawing.ink.bottom, y)};
        }
    if (drawing.ink.right < 0) return drawing;

    const RECT& ink = drawing.ink;
    drawing.mirrored = drawing.diagonal = true;
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) {
            drawing.mirrored &= drawing.Black(x, y) == drawing.Black(ink.left + ink.right - x, y);
            // Reflected in the falling diagonal, then in the rising one; only a square can be.
            const int across = x - ink.left, down = y - ink.top;
            drawing.diagonal &= drawing.width() == drawing.height() &&
                                drawing.Black(x, y) == drawing.Black(ink.left + down, ink.top + across) &&
                                drawing.Black(x, y) == drawing.Black(ink.right - down, ink.bottom - across);
        }
    drawing.strokes = static_cast<int>(Pieces([&](int x, int y) { return drawing.Black(x, y); }, true).size());
    for (const std::vector<POINT>& area : Pieces([&](int x, int y) { return !drawing.Black(x, y); }, false)) {
        RECT bounds{kPictureSize, kPictureSize, -1, -1};
        for (POINT at : area)
            bounds = {std::min(bounds.left, at.x), std::min(bounds.top, at.y), std::max(bounds.right, at.x),
                      std::max(bounds.bottom, at.y)};
        const bool open = bounds.left == 0 || bounds.top == 0 || bounds.right == kPictureSize - 1 ||
                          bounds.bottom == kPictureSize - 1;
        if (!open) drawing.enclosed.push_back(bounds);
    }
    return drawing;
}

// Each picture by a trait of its subject that none of the other six has, so
// that a picture drawn in the wrong place shows.
const struct Subject {
    int image;
    const char* subject;
    bool (*looksLikeIt)(const Drawing&);
} kSubjects[] = {
    {1, "a blank sheet with its top right corner folded: three square corners and a cut one at top right, "
        "the sheet and the folded flap shut in",
     [](const Drawing& d) { return d.Corners() == "#.##" && d.enclosed.size() == 2; }},
    {2, "an open folder, lying: wider than tall, its back and its front flap shut in",
     [](const Drawing& d) { return d.width() > d.height() && d.enclosed.size() == 2; }},
    {3, "a diagonal cross: the same reflected in either diagonal, one stroke, shutting nothing in",
     [](const Drawing& d) { return d.diagonal && d.strokes == 1 && d.enclosed.empty(); }},
    {4, "a pair of scissors, blades up: mirrored, one piece, its two finger rings side by side in the lower half",
     [](const Drawing& d) {
         return d.mirrored && d.strokes == 1 && d.enclosed.size() == 2 &&
                d.enclosed[0].top == d.enclosed[1].top && d.enclosed[0].bottom == d.enclosed[1].bottom &&
                d.enclosed[0].top > (d.ink.top + d.ink.bottom) / 2;
     }},
    {5, "a clipboard holding a sheet: mirrored, the sheet drawn apart from the board",
     [](const Drawing& d) { return d.mirrored && d.strokes > 1; }},
    {6, "a paper clip: one bent wire, narrow, shutting nothing in",
     [](const Drawing& d) { return d.strokes == 1 && d.enclosed.empty() && 3 * d.width() < 2 * d.height(); }},
    {7, "two overlapping sheets: one at top left, one at bottom right",
     [](const Drawing& d) { return d.Corners() == "#..#" && d.enclosed.size() == 2; }},
};

TEST_F(MenuWindow, EachImageIsABlackAndWhiteDibOfItsSubject) {
    Open();
    ui::UniqueDc memory(CreateCompatibleDC(nullptr));
    for (const Subject& row : kSubjects) {
        const ScopedNote note("image " + std::to_string(row.image));
        const HBITMAP bitmap = Image(row.image);
        ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
        DIBSECTION section{};
        ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section)) << "a DIB section";
        EXPECT_EQ(section.dsBm.bmWidth, 13);
        EXPECT_EQ(section.dsBm.bmHeight, 13);
        EXPECT_EQ(section.dsBm.bmBitsPixel, 1);
        EXPECT_EQ(section.dsBmih.biBitCount, 1);

        RGBQUAD palette[256] = {};
        {
            ui::SelectGuard selected(memory.get(), bitmap);
            ASSERT_EQ(GetDIBColorTable(memory.get(), 0, 256, palette), 2u);
        }
        EXPECT_EQ(RGB(palette[0].rgbRed, palette[0].rgbGreen, palette[0].rgbBlue), kBlack) << "index 0";
        EXPECT_EQ(RGB(palette[1].rgbRed, palette[1].rgbGreen, palette[1].rgbBlue), kWhite) << "index 1";

        const Drawing drawing = DrawingOf(bitmap);
        int black = 0, white = 0;
        for (const std::string& line : drawing.rows)
            for (char pixel : line) (pixel == '#' ? black : white) += pixel != '?';
        EXPECT_EQ(black + white, 13 * 13) << "only black and white:\n" << drawing;
        EXPECT_GT(black, 0) << "something is drawn";
        EXPECT_LT(black, white) << "drawn black on white:\n" << drawing;
        EXPECT_TRUE(row.looksLikeIt(drawing)) << "image " << row.image << " should be " << row.subject
                                              << "; it is\n" << drawing;
    }
    EXPECT_EQ(Image(0), nullptr);
    EXPECT_EQ(Image(8), nullptr);
}

TEST_F(MenuWindow, ItemsWithoutActionChangeNothing) {
    const HWND window = Open().hwnd();
    const HMENU bar = Bar();
    const std::string before = Snapshot(bar);
    const struct {
        const char* item;
        HMENU popup;
        int position;
    } table[] = {{"Open", File(), 0}, {"Save", File(), 1}, {"Cut", Edit(), 0}, {"Paste", Edit(), 1},
                 {"I can't", Clip(), 0}};
    for (const auto& row : table) {
        // What the menu sends when the item is chosen.
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(ItemAt(row.popup, row.position).id, 0), 0);
        PumpMessages();
        ASSERT_TRUE(IsWindow(window)) << row.item;
        EXPECT_EQ(GetMenu(window), bar) << row.item;
        EXPECT_EQ(Snapshot(bar), before) << row.item;
        EXPECT_FALSE(TakeQuitMessage()) << row.item;
    }
    EXPECT_FALSE(IsWindowVisible(window));
}

// Ends a message loop that would otherwise wait for ever.
constexpr int kTimedOut = -1;
void CALLBACK EndLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(kTimedOut); }

// What choosing Quit sends: the command of File's third item.
void PostQuit(HWND window) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(GetMenuItemID(GetSubMenu(GetMenu(window), 0), 2), 0), 0);
}
// What the close box and the system menu's Close send.
void PostSystemClose(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }
void PostClose(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

struct Ending {
    const char* name;
    void (*post)(HWND window);
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class MenuWindowEnding : public MenuWindow, public testing::WithParamInterface<Ending> {};

TEST_P(MenuWindowEnding, DestroysMainEndsTheLoopWithCodeZeroAndReleasesThePictures) {
    const HWND window = Open().hwnd();
    std::vector<HBITMAP> images;
    for (int image = 1; image <= kPictures; ++image) images.push_back(Image(image));

    GetParam().post(window);
    const UINT_PTR timer = SetTimer(nullptr, 0, kWaitTimeoutMs, &EndLoop);
    const int exitCode = ui::RunMessageLoop();
    KillTimer(nullptr, timer);

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(IsWindow(window));
    for (int image = 1; image <= kPictures; ++image) {
        EXPECT_EQ(GetObjectType(images[image - 1]), 0u) << "image " << image << " is deleted";
        EXPECT_EQ(Image(image), nullptr) << "image " << image;
    }
}

INSTANTIATE_TEST_SUITE_P(, MenuWindowEnding,
                         testing::Values(Ending{"Quit", &PostQuit}, Ending{"SystemClose", &PostSystemClose},
                                         Ending{"Close", &PostClose}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(MenuWindow, NothingAccumulatesOverManyWindows) {
    constexpr int kWindows = 100;
    // Either way of ending: Quit, or Main going out of scope with its window.
    auto cycle = [this](bool quit) {
        const HWND window = Open().hwnd();
        std::vector<HBITMAP> images;
        for (int image = 1; image <= kPictures; ++image) images.push_back(Image(image));
        if (quit) {
            PostQuit(window);
            PumpMessages();
        }
        EXPECT_TRUE(Close());
        for (HBITMAP image : images) EXPECT_EQ(GetObjectType(image), 0u);
    };
    cycle(true);  // the first window makes what Wine keeps for good
    const int objects = LiveGdiObjects();
    const int menus = LiveMenus();

    Open();
    EXPECT_GE(LiveGdiObjects(), objects + kPictures) << "the count sees a window's pictures";
    Close();

    for (int round = 0; round < kWindows; ++round) cycle(round % 2 == 0);
    EXPECT_EQ(LiveGdiObjects(), objects);
    EXPECT_EQ(LiveMenus(), menus);
}

TEST_F(MenuWindow, AboutTheAuthorShowsTheAboutDialogModally) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    about::testing::ExpectMenuOpensAuthorDialog(window);
}

TEST_F(MenuWindow, EachPopupLooksAsItsReference) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    struct Shot {
        std::string name;
        testing_support::Image image;
    };
    std::vector<Shot> shots;
    const auto look = [&shots](const char* name, HMENU popup) {
        return [&shots, name, popup] {
            const HWND shown = PopupWindowOf(popup);
            if (shown) shots.push_back({name, ShownImage(shown, true)});
        };
    };
    MenuLoop loop(window, {
        {nullptr,                          VK_DOWN},   // File is selected in the bar; opens it on Open
        {look("menu-file-popup", File()),  VK_RIGHT},  // Edit, opened on Cut
        {look("menu-edit-popup", Edit()),  VK_DOWN},   // Paste
        {nullptr,                          VK_DOWN},   // Clip
        {nullptr,                          VK_RIGHT},  // opens Clip on "I can't"
        {look("menu-clip-popup", Clip()),  VK_ESCAPE}, // back to Edit
    });
    ASSERT_TRUE(loop.Run()) << "the menu loop did not end";
    std::vector<std::string> taken;
    for (const Shot& shot : shots) taken.push_back(shot.name);
    EXPECT_EQ(taken, (std::vector<std::string>{"menu-file-popup", "menu-edit-popup", "menu-clip-popup"}))
        << "every popup opened in turn";
    for (const Shot& shot : shots) ExpectMatchesReference(shot.name, shot.image);
}


// The pictures the items show, in the order of the table.
std::vector<HBITMAP> AttachedPictures(HMENU bar) {
    const HMENU file = GetSubMenu(bar, 0), edit = GetSubMenu(bar, 1), clip = GetSubMenu(edit, 2);
    return {ItemAt(file, 0).unchecked, ItemAt(file, 1).unchecked, ItemAt(file, 2).unchecked, ItemAt(edit, 0).unchecked,
            ItemAt(edit, 1).unchecked, ItemAt(edit, 2).unchecked, ItemAt(clip, 0).unchecked};
}

// High contrast as the window layer is told of it: Wine cannot switch it on.
class MenuHighContrast : public MenuWindow {
protected:
    std::vector<HBITMAP> Images1To6And3() const {
        return {Image(1), Image(2), Image(3), Image(4), Image(5), Image(6), Image(3)};
    }

    void HighContrastSwitched() {
        SendMessageA(hwnd(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    }

    // The File popup as the menu shows it, Open selected.
    testing_support::Image FilePopupShown() {
        std::vector<testing_support::Image> shots;
        MenuLoop loop(hwnd(), {
            {nullptr, VK_DOWN},
            {[&] {
                 if (const HWND shown = PopupWindowOf(File())) shots.push_back(ShownImage(shown, true));
             },
             VK_ESCAPE},
        });
        EXPECT_TRUE(loop.Run()) << "the menu loop did not end";
        return shots.empty() ? testing_support::Image{} : shots.front();
    }
};

TEST_F(MenuHighContrast, MakesThePicturesMonochromeWhileOnAndBlackOnWhiteDibsAgainAfter) {
    std::optional<HighContrastFaked> highContrast(std::in_place);
    Open();
    const std::vector<HBITMAP> monochrome = AttachedPictures(Bar());
    EXPECT_EQ(monochrome, Images1To6And3()) << "the items show the store's pictures";
    for (const Subject& row : kSubjects) {
        const ScopedNote note("image " + std::to_string(row.image));
        DIBSECTION section{};
        ASSERT_EQ(GetObjectA(Image(row.image), sizeof section, &section), static_cast<int>(sizeof section.dsBm))
            << "a device-dependent bitmap: no colours of its own, so the menu draws it in its own";
        EXPECT_EQ(section.dsBm.bmWidth, 13);
        EXPECT_EQ(section.dsBm.bmHeight, 13);
        EXPECT_EQ(section.dsBm.bmBitsPixel, 1);
        EXPECT_EQ(section.dsBm.bmPlanes, 1);
        const Drawing drawing = DrawingOf(Image(row.image));
        EXPECT_TRUE(row.looksLikeIt(drawing)) << "image " << row.image << " should be " << row.subject
                                              << "; it is\n" << drawing;
    }

    highContrast.reset();
    HighContrastSwitched();
    EXPECT_EQ(AttachedPictures(Bar()), Images1To6And3()) << "the items show the new pictures";
    for (const HBITMAP old : monochrome)
        EXPECT_EQ(GetObjectType(old), 0u) << "the monochrome pictures are released once no item shows them";
    for (int image = 1; image <= kPictures; ++image) {
        DIBSECTION section{};
        EXPECT_EQ(GetObjectA(Image(image), sizeof section, &section), static_cast<int>(sizeof section))
            << "image " << image << " is a DIB section again";
    }
}

TEST_F(MenuHighContrast, PopupDrawsThePicturesInTheMenusColours) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    const testing_support::Image usual = FilePopupShown();
    HighContrastFaked highContrast;
    HighContrastSwitched();
    const testing_support::Image contrast = FilePopupShown();
    ASSERT_EQ(contrast.width, usual.width);
    ASSERT_EQ(contrast.height, usual.height);

    // Only the pictures' pixels change, white paper and black ink taking the
    // colours of the item they are drawn on: the menu's, or the selected
    // item's (Open) highlight.
    const COLORREF menu = GetSysColor(COLOR_MENU), menuText = GetSysColor(COLOR_MENUTEXT);
    const COLORREF selected = GetSysColor(COLOR_HIGHLIGHT), selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    int paperOnSelected = 0, inkOnSelected = 0, other = 0;
    for (std::size_t at = 0; at < usual.pixels.size(); ++at) {
        const COLORREF before = usual.pixels[at], now = contrast.pixels[at];
        if (before == now) continue;
        if (before == kWhite && now == selected) ++paperOnSelected;
        else if (before == kBlack && now == selectedText) ++inkOnSelected;
        else if (!((before == kWhite && now == menu) || (before == kBlack && now == menuText))) ++other;
    }
    EXPECT_GT(paperOnSelected, 0) << "Open's picture shows its paper in the selection's colour";
    EXPECT_GT(inkOnSelected, 0) << "and its ink in the selected text's";
    EXPECT_EQ(other, 0) << "pixels that changed otherwise";
}

// The system's colours changed for real: the form's background and Label1
// follow the button colours. SetSysColors reaches every program of the
// session: these run alone, and put the colours back however they end.
class MenuSystemColours : public MenuWindow {};

TEST_F(MenuSystemColours, FormAndCaptionFollowTheButtonColoursAndComeBack) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    const RECT label = Label1At(96);
    const ColourProbe form{{0, kClientSize.at96.cy - 1}, kChangedFace};  // below Frame1, in the new button face
    const std::initializer_list<SystemColour> changed{{COLOR_BTNFACE, kChangedFace},
                                                      {COLOR_BTNTEXT, kChangedButtonText}};
    ASSERT_TRUE(CheckInSystemColours(window, changed, form, [&] {
        const testing_support::Image shown = ShownImage(window);
        int text = 0, black = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x) {
                text += shown.At(x, y) == kChangedButtonText;
                black += shown.At(x, y) == kBlack;
            }
        EXPECT_GT(text, 0) << "Label1 in the new button text";
        EXPECT_EQ(black, 0) << "and none in the old";
    }));
    ExpectMatchesReference("menu-window", ShownImage(window));
}

// WM_DPICHANGED as Windows sends it when the window moves to a monitor of
// another DPI, at each DPI in turn, from the session's 96.
class MenuDpiChange : public MenuWindow, public testing::WithParamInterface<std::vector<UINT>> {};

TEST_P(MenuDpiChange, LaysOutAndPaintsAtTheDpiItIsSent) {
    const Main& window = Open();
    ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);  // so that the screen shows each new layout too
    const std::vector<HBITMAP> pictures = AttachedPictures(Bar());
    AfterEachDpiChange(window.hwnd(), GetParam(), [&](UINT dpi) {
        const SIZE client = ClientSizeOf(window.hwnd());
        EXPECT_EQ(client.cx, kClientSize.At(dpi).cx);
        EXPECT_EQ(client.cy, kClientSize.At(dpi).cy);
        ExpectFont(window.fonts().Get(ui::Font::Regular), kRegularFont, dpi);
        ExpectFont(window.fonts().Get(ui::Font::Bold), kBoldFont, dpi);
        ExpectFrameAndCaptionPainted(window.hwnd(), dpi);
        EXPECT_EQ(AttachedPictures(Bar()), pictures) << "the same pictures";
        BITMAP bitmap{};
        GetObjectA(pictures.front(), sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 13) << "unscaled";
        EXPECT_EQ(bitmap.bmHeight, 13);
        if (dpi == 96) ExpectMatchesReference("menu-window", Capture(window.hwnd()).image());
    });
}

INSTANTIATE_TEST_SUITE_P(, MenuDpiChange,
                         testing::Values(std::vector<UINT>{144, 96}, std::vector<UINT>{192}),
                         [](const auto& info) { return NameOfDpiSteps(info.param); });

}  // namespace
}  // namespace menu

// Menu's window, created in-process: its frame and layout, its menu bar, the
// pictures on its items, and the ways it ends.
#include "Main.h"
#include "author_dialog_driver.h"
#include "tests/support/window_test_support.h"
#include "ui/message_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace menu {
namespace {

using namespace testing_support;

class MenuWindow : public testing::Test {
protected:
    Main& Open() {
        window_.emplace();
        EXPECT_TRUE(window_->Create());
        ExpectTestDpi(window_->hwnd());
        return *window_;
    }

    HMENU Bar() const { return GetMenu(window_->hwnd()); }
    HMENU PopupOf(Popup popup) const {
        const HMENU edit = GetSubMenu(Bar(), kEditPosition);
        switch (popup) {
            case Popup::File: return GetSubMenu(Bar(), kFilePosition);
            case Popup::Edit: return edit;
            case Popup::Clip: return GetSubMenu(edit, kClipPosition);
        }
        return nullptr;
    }
    HBITMAP Image(int image) const { return window_->Images().Bitmap(image); }

    void TearDown() override {
        window_.reset();
        TakeQuitMessage();
    }

    std::optional<Main> window_;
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
    ExpectFixedMainWindow(Open().hwnd(), "Bitmap menu demo", {2895, 990});  // 193 x 66 px at 96 DPI
}

TEST_F(MenuWindow, SizesItsFontsAndLabelsForItsDpi) {
    const Main& window = Open();
    ExpectFontsAtDpi(window.fonts(), window.dpi());
    ExpectLabelsFit(window.hwnd(), Main::kControls, window.fonts(), window.dpi());
}

// The pixels of `colour` in the caption drawn alone in `font`, wrapped at the rectangle's width.
int InkOf(const char* caption, HFONT font, const RECT& rect, COLORREF colour) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    ui::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ui::UniqueDc memory(CreateCompatibleDC(nullptr));
    int ink = 0;
    {
        ui::SelectGuard selected(memory.get(), bitmap.get());
        ui::SelectGuard selectedFont(memory.get(), font);
        RECT box{0, 0, width, height};
        FillRect(memory.get(), &box, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(memory.get(), TRANSPARENT);
        SetTextColor(memory.get(), colour);
        DrawTextA(memory.get(), caption, -1, &box, DT_WORDBREAK | DT_NOPREFIX);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        for (int i = 0; i < width * height; ++i) ink += (pixels[i] & 0xFFFFFF) == wanted;
    }
    return ink;
}

TEST_F(MenuWindow, PaintsTheEtchedFrameWithTheBoldLabelInside) {
    const Main& window = Open();
    const Capture capture(window.hwnd());
    const auto rect = [&window](const char* name) {
        return ui::PixelRect(Main::kControls, ui::Find(Main::kControls, name), window.dpi());
    };
    const RECT frame = rect("Frame1");  // 2, 0 to 191, 62 at 96 DPI
    const RECT label = rect("Label1");  // 6, 12 to 180, 52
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
    EXPECT_EQ(capture.At(middleX, frame.bottom - 1), highlight) << "the bottom edge";
    EXPECT_EQ(capture.At(frame.left - 1, middleY), GetSysColor(COLOR_BTNFACE)) << "the form outside the frame";

    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const RECT inside{frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
    const int ink = capture.Count(label, text);
    EXPECT_EQ(capture.Count(inside, text), ink) << "no text outside the label";

    const int lineHeight = ui::FontHeight(ui::kRegularPointsx100, window.dpi()) * 5 / 4;  // with leading
    const RECT secondLine{label.left, label.top + lineHeight, label.right, label.top + 2 * lineHeight};
    EXPECT_GT(capture.Count(secondLine, text), 0) << "the caption wraps onto a second line";

    const char* caption = ui::Find(Main::kControls, "Label1").caption;
    EXPECT_EQ(ink, InkOf(caption, window.fonts().Get(ui::Font::Bold), label, text)) << "the caption in bold";
    EXPECT_GT(ink, InkOf(caption, window.fonts().Get(ui::Font::Regular), label, text) * 5 / 4)
        << "bold is clearly heavier than the regular weight";
}

TEST_F(MenuWindow, MenuBarHoldsFileEditAndAboutAsTheirTable) {
    Open();
    EXPECT_EQ(Tree(Bar()), "File [Open | Save | Quit] | Edit [Cut | Paste | Clip [I can't]] | About The Author");
    const struct {
        Popup popup;
        int position;
        UINT command;
    } commands[] = {
        {Popup::File, 0, kOpenCommand}, {Popup::File, 1, kSaveCommand},  {Popup::File, 2, kQuitCommand},
        {Popup::Edit, 0, kCutCommand},  {Popup::Edit, 1, kPasteCommand}, {Popup::Clip, 0, kCantCommand},
    };
    for (const auto& [popup, position, command] : commands) {
        const MenuItem item = ItemAt(PopupOf(popup), position);
        EXPECT_EQ(item.id, command) << item.text;
    }
    EXPECT_EQ(ItemAt(Bar(), 2).id, kAuthorCommand);
    for (const MenuItem& item : AllItems(Bar()))
        EXPECT_EQ(item.state & (MFS_DISABLED | MFS_GRAYED | MFS_CHECKED), 0u) << item.text << " enabled, unchecked";
}

struct Attachment {
    const char* item;
    Popup popup;
    int position;
    int image;
};

TEST_F(MenuWindow, EachItemOfTheTableCarriesItsImageForBothStates) {
    Open();
    const Attachment table[] = {
        {"Open",    Popup::File, 0, 1},
        {"Save",    Popup::File, 1, 2},
        {"Quit",    Popup::File, 2, 3},
        {"Cut",     Popup::Edit, 0, 4},
        {"Paste",   Popup::Edit, 1, 5},
        {"Clip",    Popup::Edit, 2, 6},
        {"I can't", Popup::Clip, 0, 3},
    };
    for (const Attachment& row : table) {
        const MenuItem item = ItemAt(PopupOf(row.popup), row.position);
        EXPECT_EQ(item.text, row.item);
        ASSERT_NE(Image(row.image), nullptr) << "image " << row.image;
        EXPECT_EQ(item.unchecked, Image(row.image)) << row.item << " unchecked: image " << row.image;
        EXPECT_EQ(item.checked, Image(row.image)) << row.item << " checked: image " << row.image;
    }
    EXPECT_EQ(ItemAt(PopupOf(Popup::File), 2).unchecked, ItemAt(PopupOf(Popup::Clip), 0).unchecked)
        << "Quit and I can't share one cross";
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

// The picture as art: '#' for black, '.' for white, '?' for anything else.
std::vector<std::string> ArtOf(HBITMAP bitmap) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, kImageSize, -kImageSize, 1, 32, BI_RGB};
    std::vector<DWORD> pixels(kImageSize * kImageSize);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, kImageSize, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<std::string> art(kImageSize, std::string(kImageSize, '?'));
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            const DWORD pixel = pixels[y * kImageSize + x] & 0xFFFFFF;
            if (pixel == 0x000000) art[y][x] = kInk;
            if (pixel == 0xFFFFFF) art[y][x] = kPaper;
        }
    return art;
}

TEST_F(MenuWindow, EachImageIsAMonochromeDibOfItsArt) {
    Open();
    ui::UniqueDc memory(CreateCompatibleDC(nullptr));
    for (int image = 1; image <= kImageCount; ++image) {
        SCOPED_TRACE("image " + std::to_string(image));
        const HBITMAP bitmap = Image(image);
        ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
        DIBSECTION section{};
        ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section)) << "a DIB section";
        EXPECT_EQ(section.dsBm.bmWidth, kImageSize);
        EXPECT_EQ(section.dsBm.bmHeight, kImageSize);
        EXPECT_EQ(section.dsBm.bmBitsPixel, 1);
        EXPECT_EQ(section.dsBmih.biBitCount, 1);

        RGBQUAD palette[256] = {};
        {
            ui::SelectGuard selected(memory.get(), bitmap);
            ASSERT_EQ(GetDIBColorTable(memory.get(), 0, 256, palette), 2u);
        }
        EXPECT_EQ(RGB(palette[0].rgbRed, palette[0].rgbGreen, palette[0].rgbBlue), ui::kBlack) << "index 0";
        EXPECT_EQ(RGB(palette[1].rgbRed, palette[1].rgbGreen, palette[1].rgbBlue), ui::kWhite) << "index 1";

        const ImageArt& source = kImageArt[image - 1];
        EXPECT_EQ(ArtOf(bitmap), std::vector<std::string>(source.begin(), source.end()));
    }
    EXPECT_EQ(Image(0), nullptr);
    EXPECT_EQ(Image(kImageCount + 1), nullptr);
}

TEST_F(MenuWindow, ItemsWithoutActionChangeNothing) {
    const HWND window = Open().hwnd();
    const HMENU bar = Bar();
    const std::string before = Snapshot(bar);
    for (UINT command : {kOpenCommand, kSaveCommand, kCutCommand, kPasteCommand, kCantCommand}) {
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        PumpMessages();
        ASSERT_TRUE(IsWindow(window)) << "command " << command;
        EXPECT_EQ(GetMenu(window), bar);
        EXPECT_EQ(Snapshot(bar), before) << "command " << command;
        EXPECT_FALSE(TakeQuitMessage()) << "command " << command;
    }
    EXPECT_FALSE(IsWindowVisible(window));
}

// Ends a message loop that would otherwise wait for ever.
constexpr UINT kLoopTimeoutMs = 5000;
constexpr int kTimedOut = -1;
void CALLBACK EndLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(kTimedOut); }

struct Ending {
    const char* name;
    UINT message;
    WPARAM wParam;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class MenuWindowEnding : public MenuWindow, public testing::WithParamInterface<Ending> {};

TEST_P(MenuWindowEnding, DestroysMainEndsTheLoopWithCodeZeroAndReleasesThePictures) {
    const HWND window = Open().hwnd();
    std::vector<HBITMAP> images;
    for (int image = 1; image <= kImageCount; ++image) images.push_back(Image(image));

    PostMessageA(window, GetParam().message, GetParam().wParam, 0);
    const UINT_PTR timer = SetTimer(nullptr, 0, kLoopTimeoutMs, &EndLoop);
    const int exitCode = ui::RunMessageLoop();
    KillTimer(nullptr, timer);

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(IsWindow(window));
    for (int image = 1; image <= kImageCount; ++image) {
        EXPECT_EQ(GetObjectType(images[image - 1]), 0u) << "image " << image << " is deleted";
        EXPECT_EQ(Image(image), nullptr) << "image " << image;
    }
}

INSTANTIATE_TEST_SUITE_P(, MenuWindowEnding,
                         testing::Values(Ending{"Quit", WM_COMMAND, kQuitCommand},
                                         // what the close box and the system menu's Close send
                                         Ending{"SystemClose", WM_SYSCOMMAND, SC_CLOSE},
                                         Ending{"Close", WM_CLOSE, 0}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(MenuWindow, NothingAccumulatesOverManyWindows) {
    constexpr int kWindows = 100;
    // Either way of ending: Quit, or Main going out of scope with its window.
    auto cycle = [this](bool quit) {
        const HWND window = Open().hwnd();
        std::vector<HBITMAP> images;
        for (int image = 1; image <= kImageCount; ++image) images.push_back(Image(image));
        if (quit) SendMessageA(window, WM_COMMAND, MAKEWPARAM(kQuitCommand, 0), 0);
        window_.reset();
        EXPECT_TRUE(TakeQuitMessage());
        for (HBITMAP image : images) EXPECT_EQ(GetObjectType(image), 0u);
    };
    cycle(true);  // the first window makes what Wine keeps for good
    const int objects = LiveGdiObjects();
    const int menus = LiveMenus();

    Open();
    EXPECT_GE(LiveGdiObjects(), objects + kImageCount) << "the count sees a window's pictures";
    window_.reset();
    TakeQuitMessage();

    for (int round = 0; round < kWindows; ++round) cycle(round % 2 == 0);
    EXPECT_EQ(LiveGdiObjects(), objects);
    EXPECT_EQ(LiveMenus(), menus);
}

TEST_F(MenuWindow, AboutTheAuthorShowsTheAboutDialogModally) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    about::testing::ExpectMenuOpensAuthorDialog(window);
}

}  // namespace
}  // namespace menu

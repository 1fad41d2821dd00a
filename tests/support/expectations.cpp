/*
 * Checks a window's DPI, frame, fonts and painted text against values the tests state, and reports
 * mismatches through googletest. The DPI of the run comes from the environment, and stated pixels
 * are used at 96 while other sizes are scaled from twips or points. For text, a reference picture
 * is drawn on a canvas with the same font and format, then either its ink is counted or it is
 * compared with what a window painted. For DPI changes, a message hook watches the fonts of the
 * child windows while the change is sent. A failed ASSERT leaves just the helper it stands in, so
 * the calling test goes on.
 */
#include "expectations.h"

#include "scoped_note.h"
#include "ui/dpi.h"
#include "ui/handles.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

UINT TestDpi() {
    // Read afresh on each call; text that doesn't start with a number gives 0.
    const char* asked = std::getenv("TEST_DPI");
    return asked ? static_cast<UINT>(std::atoi(asked)) : 96;
}

void ExpectTestDpi(HWND window) {
    EXPECT_EQ(ui::DpiOf(window), TestDpi()) << "the window runs at the DPI its prefix has";
}

namespace {

// The fonts a form's child windows hold at the moment each is given a new
// one: a child that held a deleted font until then could have drawn with it.
class FontHandOver {
public:
    // A hook procedure gets no pointer of its own, so it finds this object through `current_`,
    // which is set before the hook can run. One object at a time: a second would take over
    // `current_`. The hook covers this thread alone, so the form must belong to it.
    explicit FontHandOver(HWND form) : form_(form) {
        current_ = this;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~FontHandOver() {
        if (hook_) UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    FontHandOver(const FontHandOver&) = delete;
    FontHandOver& operator=(const FontHandOver&) = delete;

    bool watching() const { return hook_ != nullptr; }
    // The children, by control id, that held a font no longer alive when given the new one.
    const std::vector<int>& heldDeletedFonts() const { return heldDeletedFonts_; }

private:
    // Called before the child's window procedure sees WM_SETFONT, so the font
    // it answers WM_GETFONT with is still the one it held.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        // Points to a CWPSTRUCT just for HC_ACTION, so the code is tested before it is read.
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && current_ && sent->message == WM_SETFONT && IsChild(current_->form_, sent->hwnd)) {
            // This sends a message from inside the hook and so enters it again; WM_GETFONT fails
            // the test above, which ends the recursion.
            const HGDIOBJ held = reinterpret_cast<HGDIOBJ>(SendMessageA(sent->hwnd, WM_GETFONT, 0, 0));
            // Null means the child uses the system font, which is no fault. For a deleted handle
            // GetObjectType gives 0, not OBJ_FONT.
            if (held && GetObjectType(held) != OBJ_FONT)
                current_->heldDeletedFonts_.push_back(GetDlgCtrlID(sent->hwnd));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline FontHandOver* current_ = nullptr;
    HWND form_;
    HHOOK hook_ = nullptr;
    std::vector<int> heldDeletedFonts_;
};

}  // namespace

void AfterEachDpiChange(HWND window, const std::vector<UINT>& dpis, const std::function<void(UINT dpi)>& checks) {
    UINT from = TestDpi();
    for (const UINT dpi : dpis) {
        const ScopedNote note(std::to_string(from) + " to " + std::to_string(dpi) + " DPI");
        RECT suggested{};
        {
            // The inner block removes the hook before the checks below run, so fonts they set are
            // not recorded.
            const FontHandOver fonts(window);
            ASSERT_TRUE(fonts.watching()) << "no hook on the messages the form sends";
            // Hands over the old DPI and keeps the new one for the next round: for {144, 96} in a
            // run at 96, the steps are 96 to 144, then 144 to 96.
            suggested = SendDpiChanged(window, std::exchange(from, dpi), dpi);
            EXPECT_EQ(fonts.heldDeletedFonts(), std::vector<int>{})
                << "children, by id, that held a deleted font when given the new one";
        }
        RECT frame{};
        GetWindowRect(window, &frame);
        EXPECT_EQ(frame.left, suggested.left) << "at the suggested place";
        EXPECT_EQ(frame.top, suggested.top);
        // On the screen, all of it anew, not the old layout where the window
        // was before. (Where child windows lie, they show themselves.)
        if (IsWindowVisible(window) && !GetWindow(window, GW_CHILD)) {
            const Image shown = ShownImage(window);
            const Image painted = Capture(window).image();
            // Equal counts keep the index below within both pictures.
            ASSERT_EQ(shown.pixels.size(), painted.pixels.size()) << "the screen shows another size";
            int differing = 0;
            for (std::size_t pixel = 0; pixel < shown.pixels.size(); ++pixel)
                differing += shown.pixels[pixel] != painted.pixels[pixel];
            EXPECT_EQ(differing, 0) << "pixels on the screen that differ from what the window paints";
        }
        checks(dpi);
    }
}

RECT PixelsFromTwips(const TwipsRect& twips, UINT dpi) {
    const int left = PixelsFromTwips(twips.left, dpi);
    const int top = PixelsFromTwips(twips.top, dpi);
    // Width and height are rounded by themselves, then added to the rounded corner. At 96 DPI,
    // left 8 and width 8 give 1 + 1 = 2, though 16 twips alone would round to 1.
    return {left, top, left + PixelsFromTwips(twips.width, dpi), top + PixelsFromTwips(twips.height, dpi)};
}

std::string Describe(const RECT& rect) {
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) + ", " +
           std::to_string(rect.bottom) + "}";
}

void ExpectFixedMainWindow(HWND window, const char* caption, const ByDpi<SIZE>& client) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    // WS_CAPTION is two bits, so the whole mask is compared; a test for nonzero would pass with a
    // border alone.
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_SYSMENU | WS_CAPTION), WS_MINIMIZEBOX | WS_SYSMENU | WS_CAPTION);
    EXPECT_FALSE(IsWindowVisible(window)) << "the load step runs before the window is shown";
    char shown[64] = {};
    GetWindowTextA(window, shown, sizeof shown);
    EXPECT_STREQ(shown, caption);

    const SIZE expected = client.At(TestDpi());
    const SIZE actual = ClientSizeOf(window);
    EXPECT_EQ(actual.cx, expected.cx) << "client width at " << TestDpi() << " DPI";
    EXPECT_EQ(actual.cy, expected.cy) << "client height at " << TestDpi() << " DPI";

    // Fills cbSize, which GetMonitorInfoA needs to be set.
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    ExpectCentredIn(window, monitor.rcWork);
}

void ExpectCentredIn(HWND window, const RECT& area) {
    RECT frame{};
    GetWindowRect(window, &frame);
    // Compares the gaps on both sides. A frame 301 wide in an area of 1000 leaves 699, so 349 and
    // 350: an odd remainder needs the tolerance of 1.
    EXPECT_NEAR(frame.left - area.left, area.right - frame.right, 1) << "centred across the work area";
    EXPECT_NEAR(frame.top - area.top, area.bottom - frame.bottom, 1) << "centred down the work area";
}

void ExpectFont(HFONT font, const FontLook& look, UINT dpi) {
    LOGFONTA shown{};
    ASSERT_TRUE(font && GetObjectA(font, sizeof shown, &shown)) << "no font";
    EXPECT_STREQ(shown.lfFaceName, look.face);
    // For 825 at 144 DPI this is (118800 + 3600) / 7200 = 17.
    const int height = dpi == 96 ? look.heightAt96 : PixelsFromPoints(look.pointsx100, dpi);
    EXPECT_EQ(shown.lfHeight, -height) << look.pointsx100 / 100.0 << " pt at " << dpi << " DPI";
    EXPECT_EQ(shown.lfWeight, look.weight);
}

ui::UniqueFont MakeFont(const FontLook& look, UINT dpi) {
    // The same choice as in ExpectFont, so a font made here has the height expected there. The
    // minus sign below asks for character height; a positive value would mean cell height.
    const int height = dpi == 96 ? look.heightAt96 : PixelsFromPoints(look.pointsx100, dpi);
    return ui::UniqueFont(CreateFontA(-height, 0, 0, 0, look.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_SWISS, look.face));
}

Image TextDrawnAlone(const std::string& text, HFONT font, SIZE canvas, const RECT& box, COLORREF colour, UINT format,
                     int background) {
    const Canvas drawn(canvas);
    {
        ui::SelectGuard selectedFont(drawn.dc(), font);
        const RECT whole{0, 0, canvas.cx, canvas.cy};
        FillRect(drawn.dc(), &whole, GetSysColorBrush(background));
        // Keeps the filled background between the letters; opaque mode would paint the DC's own
        // background colour there.
        SetBkMode(drawn.dc(), TRANSPARENT);
        SetTextColor(drawn.dc(), colour);
        // DrawTextA takes a rectangle it may change, so it gets a copy.
        RECT within = box;
        DrawTextA(drawn.dc(), text.c_str(), static_cast<int>(text.size()), &within, format);
    }
    return drawn.Read();
}

int InkOfText(const std::string& text, HFONT font, SIZE box, COLORREF colour, UINT format, int background) {
    const Image alone = TextDrawnAlone(text, font, box, RECT{0, 0, box.cx, box.cy}, colour, format, background);
    // -1 tells a canvas that could not be made from a text with no ink, which gives 0. Just exact
    // matches count, so smoothed edge pixels in blended shades are left out.
    return alone.pixels.empty() ? -1 : alone.Count(colour);
}

void ExpectInkAsAlone(const char* name, const Image& painted, const Image& alone, const RECT& area, COLORREF colour) {
    ASSERT_EQ(painted.width, alone.width) << name;
    ASSERT_EQ(painted.height, alone.height) << name;
    int differing = 0;
    // Set at the first mismatch, in reading order, for the message.
    POINT first{};
    // The area is clipped to the picture; one wholly outside compares nothing and passes.
    for (int y = std::max(0L, area.top); y < std::min<LONG>(painted.height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<LONG>(painted.width, area.right); ++x)
            if ((painted.At(x, y) == colour) != (alone.At(x, y) == colour) && differing++ == 0) first = {x, y};
    EXPECT_EQ(differing, 0) << name << ": pixels of its text where the text drawn alone has none, or none where it"
                            << " has, the first at (" << first.x << ", " << first.y << ")";
}

void ExpectTextFits(HWND window, const char* name, const std::string& text, HFONT font, const RECT& box, bool wraps) {
    ui::UniqueDc dc(CreateCompatibleDC(nullptr));
    // Declared after the DC, so it is destroyed before it.
    ui::SelectGuard selected(dc.get(), font);
    RECT needed = box;
    // DT_CALCRECT measures without drawing: the top left corner stays and the right and bottom
    // edges move. DT_NOPREFIX counts an ampersand as a character.
    const UINT format = DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &needed, format);
    if (wraps) {
        EXPECT_LE(needed.bottom, box.bottom) << name << " needs more lines than it has room for";
        // Wrapping keeps the width unless a single word is wider than the box, which pushes the
        // right edge out.
        EXPECT_LE(needed.right, box.right) << name;
    } else {
        // The measured rectangle starts at the box's corner, so `box` must be in client
        // coordinates for this comparison.
        const SIZE client = ClientSizeOf(window);
        EXPECT_LE(needed.right, client.cx) << name;
        EXPECT_LE(needed.bottom, client.cy) << name;
    }
}

}  // namespace testing_support

// Pixels as the tests read them, one reader for each kind of surface: what a
// window paints, what the screen shows, a bitmap's own bits, and a canvas
// that a test draws on itself.
#pragma once

#include "ui/handles.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace testing_support {

// The plain colours the tests state, as COLORREF gives them (0x00BBGGRR).
inline constexpr COLORREF kBlack = 0x00000000;
inline constexpr COLORREF kWhite = 0x00FFFFFF;
inline constexpr COLORREF kBlue = 0x00FF0000;

// Pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int Count(COLORREF colour) const { return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour)); }
    // The pixels of this colour inside the rectangle (clipped to the image).
    int Count(const RECT& rect, COLORREF colour) const;
    bool operator==(const Image&) const = default;
};

// A picture of the test's own: a 32-bit DIB with a memory DC selected into
// it, to paint or copy into.
class Canvas {
public:
    explicit Canvas(SIZE size);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_.get(); }
    // What the canvas holds now; no pixels if it could not be made.
    Image Read() const;

private:
    SIZE size_;
    void* bits_ = nullptr;
    ui::UniqueBitmap bitmap_;
    ui::UniqueDc dc_;
    std::optional<ui::SelectGuard> selected_;  // let go of before the DC and the bitmap
};

// What a window shows on the screen, its frame included when `wholeWindow`
// (a popup menu has no client area of its own).
Image ShownImage(HWND window, bool wholeWindow = false);

// A bitmap's own pixels, at its own size.
Image ImageOfBitmap(HBITMAP bitmap);

// The client area as the window paints it (WM_PRINTCLIENT into a canvas).
class Capture {
public:
    explicit Capture(HWND window);
    COLORREF At(int x, int y) const { return image_.At(x, y); }
    // The number of pixels of this colour inside the rectangle.
    int Count(const RECT& rect, COLORREF colour) const { return image_.Count(rect, colour); }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }

private:
    Image image_;
};

}  // namespace testing_support

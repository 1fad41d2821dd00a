/*
 * Turns windows and bitmaps into Images by way of top-down 32-bit pixels, which FromPixels
 * converts to COLORREFs. ShownImage copies what a window's DC holds and Capture has the window
 * paint itself, both into a Canvas; ImageOfBitmap asks GDI for the bits directly.
 */
#include "pixels.h"

namespace testing_support {
namespace {

// A 32-bit DIB's pixel, 0x00RRGGBB, as a COLORREF.
COLORREF ColourOf(DWORD pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

BITMAPINFO TopDown32Bits(SIZE size) {
    BITMAPINFO info{};
    // The negative height puts the top row first, and 32-bit rows need no padding, so the pixels
    // form one unbroken array.
    info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB};
    return info;
}

Image FromPixels(SIZE size, const DWORD* pixels) {
    Image image{size.cx, size.cy};
    // Without bits the image keeps its size but holds no pixels for At to read.
    if (!pixels) return image;
    image.pixels.reserve(static_cast<std::size_t>(size.cx) * size.cy);
    for (int index = 0; index < size.cx * size.cy; ++index) image.pixels.push_back(ColourOf(pixels[index]));
    return image;
}

}  // namespace

int Image::Count(const RECT& rect, COLORREF colour) const {
    int count = 0;
    // Right and bottom are exclusive: a rectangle from -2 to 3 covers columns 0, 1 and 2.
    for (int y = std::max(0L, rect.top); y < std::min<LONG>(height, rect.bottom); ++y)
        for (int x = std::max(0L, rect.left); x < std::min<LONG>(width, rect.right); ++x) count += At(x, y) == colour;
    return count;
}

Canvas::Canvas(SIZE size) : size_(size) {
    const BITMAPINFO info = TopDown32Bits(size);
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    dc_.reset(CreateCompatibleDC(nullptr));
    if (!bitmap_ || !dc_) {
        // The bits belong to the bitmap; null makes Read return no pixels even if only the DC
        // failed.
        bits_ = nullptr;
        return;
    }
    selected_.emplace(dc_.get(), bitmap_.get());
}

Image Canvas::Read() const {
    // GDI may still hold drawing calls in its batch, which a direct read of the bits would miss.
    GdiFlush();
    return FromPixels(size_, static_cast<const DWORD*>(bits_));
}

Image ShownImage(HWND window, bool wholeWindow) {
    UpdateWindow(window);
    RECT area{};
    if (wholeWindow) {
        GetWindowRect(window, &area);
        // Moved to the origin, right and bottom become the size: 100 to 400 gives 300.
        OffsetRect(&area, -area.left, -area.top);
    } else {
        GetClientRect(window, &area);
    }
    const SIZE size{area.right, area.bottom};
    const ui::WindowDc shown = wholeWindow ? ui::WindowDc::WholeWindow(window) : ui::WindowDc(window);
    const Canvas canvas(size);
    BitBlt(canvas.dc(), 0, 0, size.cx, size.cy, shown.get(), 0, 0, SRCCOPY);
    return canvas.Read();
}

Image ImageOfBitmap(HBITMAP bitmap) {
    BITMAP shape{};
    if (!GetObjectA(bitmap, sizeof shape, &shape)) return {};
    const SIZE size{shape.bmWidth, shape.bmHeight};
    BITMAPINFO info = TopDown32Bits(size);
    std::vector<DWORD> pixels(static_cast<std::size_t>(size.cx) * size.cy);
    // The result is the number of rows copied; anything short of the full height counts as
    // failure.
    if (GetDIBits(ui::WindowDc(nullptr).get(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info,
                  DIB_RGB_COLORS) != size.cy)
        return {};
    return FromPixels(size, pixels.data());
}

Capture::Capture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const Canvas canvas(SIZE{client.right, client.bottom});
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    image_ = canvas.Read();
}

}  // namespace testing_support

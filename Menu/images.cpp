#include "images.h"

#include <cstdint>
#include <cstring>

namespace menu {
namespace {

constexpr WORD kBitsPerPixel = 1;
constexpr BYTE kBlackIndex = 0;
constexpr BYTE kWhiteIndex = 1;
// DIB rows are padded to whole 32-bit words, a DDB's to 16-bit words.
constexpr int kDibRowBytes = (kImageSize * kBitsPerPixel + 31) / 32 * 4;
constexpr int kDdbRowBytes = (kImageSize * kBitsPerPixel + 15) / 16 * 2;
constexpr int kMaxRowBytes = kDibRowBytes;

// The header and the two palette entries, laid out as CreateDIBSection reads them.
struct MonochromeInfo {
    BITMAPINFOHEADER header;
    RGBQUAD palette[2];
};

using ArtBits = std::array<std::uint8_t, kMaxRowBytes * kImageSize>;

// The art's bits, a set bit for paper: `rowBytes` a row, top row first
// unless `bottomUp`. The leftmost pixel is the highest bit of a row's first byte.
ArtBits BitsOf(const ImageArt& art, int rowBytes, bool bottomUp) {
    ArtBits bits{};
    for (int y = 0; y < kImageSize; ++y) {
        std::uint8_t* row = bits.data() + static_cast<std::size_t>(bottomUp ? kImageSize - 1 - y : y) * rowBytes;
        for (int x = 0; x < kImageSize; ++x)
            if (art[y][x] == kPaper) row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    return bits;
}

ui::UniqueBitmap MakeBlackOnWhite(const ImageArt& art) {
    MonochromeInfo info{};
    // A positive height: rows are stored bottom row first, as most DIBs are.
    info.header = {sizeof info.header, kImageSize, kImageSize, 1, kBitsPerPixel, BI_RGB};
    info.header.biClrUsed = 2;
    info.palette[kBlackIndex] = {0x00, 0x00, 0x00, 0};
    info.palette[kWhiteIndex] = {0xFF, 0xFF, 0xFF, 0};

    void* bits = nullptr;
    ui::UniqueBitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                             &bits, nullptr, 0));
    if (!bitmap || !bits) return {};
    const ArtBits artBits = BitsOf(art, kDibRowBytes, true);
    std::memcpy(bits, artBits.data(), static_cast<std::size_t>(kDibRowBytes) * kImageSize);
    return bitmap;
}

ui::UniqueBitmap MakeMenuColoured(const ImageArt& art) {
    // Set bits take the background colour when drawn, clear ones the text colour.
    const ArtBits bits = BitsOf(art, kDdbRowBytes, false);
    return ui::UniqueBitmap(CreateBitmap(kImageSize, kImageSize, 1, kBitsPerPixel, bits.data()));
}

// A bitmap of the art in the style; none if it cannot be made.
ui::UniqueBitmap MakeImageBitmap(const ImageArt& art, ImageStyle style) {
    return style == ImageStyle::MenuColours ? MakeMenuColoured(art) : MakeBlackOnWhite(art);
}

}  // namespace

void ImageStore::Load(ImageStyle style) {
    style_ = style;
    for (int index = 0; index < kImageCount; ++index) bitmaps_[index] = MakeImageBitmap(kImageArt[index], style);
}

void ImageStore::Release() {
    for (ui::UniqueBitmap& bitmap : bitmaps_) bitmap.reset();
}

HBITMAP ImageStore::Bitmap(int image) const {
    if (image < 1 || image > kImageCount) return nullptr;
    return bitmaps_[image - 1].get();
}

}  // namespace menu

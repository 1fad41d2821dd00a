#include "images.h"

#include <cstdint>
#include <cstring>

namespace menu {
namespace {

constexpr WORD kBitsPerPixel = 1;
constexpr BYTE kBlackIndex = 0;
constexpr BYTE kWhiteIndex = 1;
// DIB rows are padded to whole 32-bit words.
constexpr int kRowBytes = (kImageSize * kBitsPerPixel + 31) / 32 * 4;

// The header and the two palette entries, laid out as CreateDIBSection reads them.
struct MonochromeInfo {
    BITMAPINFOHEADER header;
    RGBQUAD palette[2];
};

}  // namespace

ui::UniqueBitmap MakeImageBitmap(const ImageArt& art) {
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

    auto* rows = static_cast<std::uint8_t*>(bits);
    std::memset(rows, 0, static_cast<std::size_t>(kRowBytes) * kImageSize);
    for (int y = 0; y < kImageSize; ++y) {
        std::uint8_t* row = rows + static_cast<std::size_t>(kImageSize - 1 - y) * kRowBytes;
        for (int x = 0; x < kImageSize; ++x) {
            // The leftmost pixel is the highest bit of the row's first byte.
            if (art[y][x] == kPaper) row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
    }
    return bitmap;
}

void ImageStore::Load() {
    for (int index = 0; index < kImageCount; ++index) bitmaps_[index] = MakeImageBitmap(kImageArt[index]);
}

void ImageStore::Release() {
    for (ui::UniqueBitmap& bitmap : bitmaps_) bitmap.reset();
}

HBITMAP ImageStore::Bitmap(int image) const {
    if (image < 1 || image > kImageCount) return nullptr;
    return bitmaps_[image - 1].get();
}

}  // namespace menu

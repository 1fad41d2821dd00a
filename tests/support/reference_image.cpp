/*
 * Compares a picture pixel for pixel with a 24-bit BMP on disk. ExpectMatchesReferenceIn masks the
 * picture, loads the reference, and then either rewrites it in update mode or compares the two; on
 * a mismatch it saves the taken picture under the test executable's folder and reports what
 * differs. Masks are painted into the picture before it is saved or compared, so a reference holds
 * the mask colour itself, and changing a mask calls for a new reference.
 */
#include "reference_image.h"

#include "program_runner.h"
#include "ui/handles.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace testing_support {
namespace {

// Masked pixels are stored in a colour no window of ours paints.
constexpr COLORREF kMasked = RGB(0xFF, 0x00, 0xFF);
constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
constexpr WORD kBitsPerPixel = 24;

// Rows in a BMP are padded to a multiple of four bytes: 5 pixels take 15 bytes and fill 16, while
// 4 pixels take 12 and need no padding.
int RowBytes(int width) { return (width * 3 + 3) / 4 * 4; }

std::string ReferencePath(const std::string& folder, const std::string& name) { return folder + "/" + name + ".bmp"; }

// A variable that is set but empty counts as not updating.
bool Updating() {
    const char* update = std::getenv("UPDATE_REFERENCES");
    return update && *update;
}

// Works on its own copy, so the caller's image keeps its pixels. Masks are clipped to the image
// and may overlap.
Image Masked(Image image, std::initializer_list<RECT> masks) {
    for (const RECT& mask : masks)
        for (int y = std::max(0L, mask.top); y < std::min<LONG>(image.height, mask.bottom); ++y)
            for (int x = std::max(0L, mask.left); x < std::min<LONG>(image.width, mask.right); ++x)
                image.pixels[static_cast<std::size_t>(y) * image.width + x] = kMasked;
    return image;
}

bool Save(const std::string& path, const Image& image) {
    const int rowBytes = RowBytes(image.width);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{sizeof info, image.width, image.height, 1, kBitsPerPixel, BI_RGB};
    file.bfType = kBitmapFileType;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rowBytes * image.height);
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (int y = image.height - 1; y >= 0; --y) {  // bottom row first
        // Starts as zeros, so the padding is the same in every file written.
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < image.width; ++x) {
            const COLORREF pixel = image.At(x, y);
            // The file stores blue, green, red, while a COLORREF has red in its lowest byte.
            row[x * 3] = static_cast<char>(GetBValue(pixel));
            row[x * 3 + 1] = static_cast<char>(GetGValue(pixel));
            row[x * 3 + 2] = static_cast<char>(GetRValue(pixel));
        }
        bytes += row;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<Image> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty and fails the size check below, so missing and
    // malformed references both come back as none.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    if (bytes.size() < sizeof file + sizeof info) return std::nullopt;
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    // Only what Save writes is accepted. A height below zero would mean the top row first, which
    // the reading loop does not handle.
    if (file.bfType != kBitmapFileType || info.biBitCount != kBitsPerPixel || info.biCompression != BI_RGB ||
        info.biWidth <= 0 || info.biHeight <= 0)
        return std::nullopt;
    Image image{info.biWidth, info.biHeight};
    const int rowBytes = RowBytes(image.width);
    // Refuses a file cut short before its rows are read: 5 by 2 pixels at offset 54 need 54 + 2 *
    // 16 = 86 bytes.
    if (bytes.size() < file.bfOffBits + static_cast<std::size_t>(rowBytes) * image.height) return std::nullopt;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // The bottom row comes first in the file, so in an image 3 high, y = 0 reads the file's
        // row 2.
        const auto* row =
            reinterpret_cast<const std::uint8_t*>(bytes.data()) + file.bfOffBits + (image.height - 1 - y) * rowBytes;
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    return image;
}

}  // namespace

void ExpectMatchesReferenceIn(const std::string& folder, const std::string& name, const Image& image,
                              std::initializer_list<RECT> masks) {
    const std::string path = ReferencePath(folder, name);
    ASSERT_GT(image.width * image.height, 0) << name << ": no picture was taken";
    const Image taken = Masked(image, masks);
    const std::optional<Image> reference = Load(path);
    if (Updating()) {
        // An empty optional is unequal to any image, so a missing reference is written too; a
        // matching one is left untouched.
        if (reference != taken) {
            CreateDirectoryA(folder.c_str(), nullptr);  // a new program's first picture
            EXPECT_TRUE(Save(path, taken)) << "cannot write " << path;
        }
        return;
    }
    if (reference == taken) return;

    const std::wstring actualFolder = BinFolder() + L"\\reference-actual";
    CreateDirectoryW(actualFolder.c_str(), nullptr);
    const std::string actualPath = Narrow(actualFolder) + "\\" + name + ".bmp";
    Save(actualPath, taken);
    ASSERT_TRUE(reference) << name << ": no reference picture at " << path
                           << "; run scripts/references, look at it, and commit it. Taken: " << actualPath;
    // Each ASSERT leaves the function, so the loop below runs only with a reference of the same
    // size, and At stays within both images.
    ASSERT_EQ(reference->width, taken.width) << name << ": width; taken: " << actualPath;
    ASSERT_EQ(reference->height, taken.height) << name << ": height; taken: " << actualPath;
    int differing = 0;
    std::optional<POINT> first;
    for (int y = 0; y < taken.height; ++y)
        for (int x = 0; x < taken.width; ++x)
            if (reference->At(x, y) != taken.At(x, y)) {
                ++differing;
                if (!first) first = POINT{x, y};
            }
    // Colours print as COLORREF numbers, with blue in the high byte: pure blue shows as 0xff0000,
    // pure red as 0xff.
    ADD_FAILURE() << name << ": " << differing << " pixels differ from the reference, the first at (" << first->x
                  << ", " << first->y << "): 0x" << std::hex << taken.At(first->x, first->y) << " where 0x"
                  << reference->At(first->x, first->y) << " was; taken: " << actualPath;
}

}  // namespace testing_support

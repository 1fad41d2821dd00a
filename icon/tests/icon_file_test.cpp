// The icon source reader and the .ico writer, and the application icon they
// make: the same bytes as the committed app.ico, read back independently.
#include "icon_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives no bytes, so the tests check for an empty result before they
// use it.
Bytes ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a number stored low byte first by starting from its last byte: 0x28, 0x01 gives 0x01, then
// 0x0128. at() throws past the end, so a file that is too short fails the test instead of being
// read beyond its end.
std::uint32_t Little(const Bytes& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes.at(at + i);
    return value;
}
std::uint32_t U16(const Bytes& bytes, std::size_t at) { return Little(bytes, at, 2); }
std::uint32_t U32(const Bytes& bytes, std::size_t at) { return Little(bytes, at, 4); }

// The .ico layout, as readers of the format know it.
constexpr std::size_t kDirectoryBytes = 6;
// The sizes are stated again here instead of being shared with the writer, so a wrong size there
// shows up as a mismatch.
constexpr std::size_t kEntryBytes = 16;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kRgbQuadBytes = 4;

// The bytes of a row padded to 4: 9 pixels of 1 bit give (9 + 31) / 32 * 4 = 4, and 33 give 8.
std::size_t Stride(int width, int bits) { return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4; }

// One image of an .ico file, located through its directory entry.
struct StoredImage {
    int width, height, bits;
    std::size_t offset, size;  // of its DIB in the file

    // Each part starts where the one before it ends. For a 3 by 2 image of 4 bits at offset 38,
    // the palette is at 78, the colour bits at 78 + 16 * 4 = 142, the mask at 142 + 2 * 4 = 150
    // and the end at 158.
    std::size_t PaletteAt() const { return offset + kInfoHeaderBytes; }
    std::size_t BitsAt() const { return PaletteAt() + (std::size_t{1} << bits) * kRgbQuadBytes; }
    std::size_t MaskAt() const { return BitsAt() + Stride(width, bits) * height; }
    std::size_t End() const { return MaskAt() + Stride(width, 1) * height; }

    // Pixel values of the colour bits and of the mask, y counted from the top.
    unsigned Value(const Bytes& file, std::size_t at, int depth, int x, int y) const {
        // The bottom row is stored first, so y = 0 is found in the last stored row.
        const std::size_t row = at + Stride(width, depth) * (height - 1 - y);
        const int bit = x * depth;
        // Brings the pixel down to the lowest bits and cuts off its neighbours. At 4 bits, x = 0
        // is shifted by 4 and x = 1 by 0.
        return file.at(row + bit / 8) >> (8 - depth - bit % 8) & ((1u << depth) - 1);
    }
    unsigned Index(const Bytes& file, int x, int y) const { return Value(file, BitsAt(), bits, x, y); }
    // The mask is read with a depth of 1 whatever the depth of the image.
    bool Transparent(const Bytes& file, int x, int y) const { return Value(file, MaskAt(), 1, x, y) != 0; }
};

// Walks the directory and checks each entry against the DIB it points to, then returns the images
// for closer tests. Its checks do not stop the test, so one run can show several mismatches.
std::vector<StoredImage> ImagesOf(const Bytes& file) {
    std::vector<StoredImage> images;
    EXPECT_EQ(U16(file, 0), 0u);
    EXPECT_EQ(U16(file, 2), 1u) << "an icon, not a cursor";
    for (std::size_t i = 0; i < U16(file, 4); ++i) {
        const std::size_t entry = kDirectoryBytes + i * kEntryBytes;
        // The entry holds the size at byte 8 and the offset at byte 12, while the struct takes the
        // offset first, hence 12 before 8. Sides are taken as stored.
        StoredImage image{file.at(entry), file.at(entry + 1), static_cast<int>(U16(file, entry + 6)),
                          U32(file, entry + 12), U32(file, entry + 8)};
        EXPECT_EQ(file.at(entry + 2), 1u << image.bits) << "colour count of image " << i;
        EXPECT_EQ(U16(file, entry + 4), 1u) << "planes of image " << i;
        // The DIB agrees with its entry, and is exactly as long as its parts.
        EXPECT_EQ(U32(file, image.offset), kInfoHeaderBytes);
        EXPECT_EQ(U32(file, image.offset + 4), static_cast<std::uint32_t>(image.width));
        EXPECT_EQ(U32(file, image.offset + 8), static_cast<std::uint32_t>(image.height * 2)) << "bits and mask";
        EXPECT_EQ(U16(file, image.offset + 12), 1u);
        EXPECT_EQ(U16(file, image.offset + 14), static_cast<std::uint32_t>(image.bits));
        EXPECT_EQ(U32(file, image.offset + 16), 0u) << "uncompressed";
        // Ties the size in the directory to the size that follows from width, height and depth.
        EXPECT_EQ(image.End() - image.offset, image.size) << "size of image " << i;
        images.push_back(image);
    }
    // The images follow the directory and each other, and end the file.
    std::size_t next = kDirectoryBytes + images.size() * kEntryBytes;
    // Each image must begin where the last one ended, so neither a gap nor an overlap goes
    // unnoticed.
    for (const StoredImage& image : images) {
        EXPECT_EQ(image.offset, next);
        next = image.offset + image.size;
    }
    EXPECT_EQ(next, file.size());
    return images;
}

TEST(AppIcon, GeneratedFromItsSourceIsTheCommittedFile) {
    const Bytes generated = ReadFile(GENERATED_ICON);
    // Without this, two files that could not be read would compare as equal.
    ASSERT_FALSE(generated.empty());
    // Compared as a plain truth value, so a failure prints the advice below rather than two long
    // lists of bytes.
    EXPECT_TRUE(generated == ReadFile(COMMITTED_ICON))
        << "icon/app.ico is not what icon/app_icon.txt draws: regenerate it (see the top of app_icon.txt)";
}

TEST(AppIcon, HoldsThreeImagesTransparentAtTheCorners) {
    const Bytes file = ReadFile(GENERATED_ICON);
    ASSERT_FALSE(file.empty());
    const std::vector<StoredImage> images = ImagesOf(file);
    struct Format { int side, bits; };
    // The order counts as well as the content: image i of the file is compared with entry i.
    constexpr std::array<Format, 3> kFormats = {{{32, 1}, {32, 4}, {16, 4}}};
    // Must stop the test on failure, as the loop uses the index of an image to look up its format.
    ASSERT_EQ(images.size(), kFormats.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const StoredImage& image = images[i];
        SCOPED_TRACE("image " + std::to_string(i));
        EXPECT_EQ(image.width, kFormats[i].side);
        EXPECT_EQ(image.height, kFormats[i].side);
        EXPECT_EQ(image.bits, kFormats[i].bits);
        const int last = image.width - 1;
        // Looks at the first and last pixel of the top and bottom rows, so an image stored with
        // its rows or mask out of place is likely to show.
        for (const auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_TRUE(image.Transparent(file, x, y)) << x << "," << y;
            EXPECT_EQ(image.Index(file, x, y), 0u) << "black under the mask leaves the screen as it is";
        }
        // Guards against a mask that is set everywhere, which the corner checks alone would
        // accept.
        EXPECT_FALSE(image.Transparent(file, image.width / 2, image.height / 2)) << "the middle is drawn";
    }
}

// Rows bottom-up, pixels from the most significant bits, rows padded to
// 4 bytes, the mask after the colour bits, colours stored blue first.
TEST(IconFile, StoresEachImageAsADib) {
    // The widths 3 and 9 do not fill their rows, so the padding is tested, and 9 one-bit pixels
    // run over into a second byte. The last row is indented to show that leading spaces are not
    // pixels.
    const Bytes file = icon::WriteIconFile(icon::ParseIconSource(
        "image 3 2 4\n"
        ". transparent\nr red\nb blue\n"
        "r..\n"
        "..b\n"
        "# a comment, and an indented row\n"
        "image 9 1 1\n"
        "k black\nw white\n"
        "  wkwkwkwkw\n"));
    const std::vector<StoredImage> images = ImagesOf(file);
    ASSERT_EQ(images.size(), 2u);
    const StoredImage& colour = images[0];
    // Bottom row first: "..b" has the indices 0, 0, 12 and packs to 0x00, 0xC0, and "r.." has 9,
    // 0, 0 and packs to 0x90, 0x00. In the masks a set bit is transparent, so "..b" is 110, or
    // 0xC0, and "r.." is 011, or 0x60.
    EXPECT_EQ((Bytes(file.begin() + colour.BitsAt(), file.begin() + colour.End())),
              (Bytes{0x00, 0xC0, 0, 0, 0x90, 0x00, 0, 0,    // "..b", then "r.."
                     0xC0, 0, 0, 0, 0x60, 0, 0, 0}));       // their masks
    constexpr std::size_t kRed = 9, kBlue = 12;
    // With blue in the lowest byte of the number read, red appears as 0x00FF0000 and blue as
    // 0x000000FF.
    EXPECT_EQ(U32(file, colour.PaletteAt() + kRed * kRgbQuadBytes), 0x00FF0000u);
    EXPECT_EQ(U32(file, colour.PaletteAt() + kBlue * kRgbQuadBytes), 0x000000FFu);

    const StoredImage& mono = images[1];
    EXPECT_EQ(U32(file, mono.PaletteAt()), 0x00000000u);
    EXPECT_EQ(U32(file, mono.PaletteAt() + kRgbQuadBytes), 0x00FFFFFFu);
    // White is index 1 here, so the row is 101010101: eight pixels make 0xAA and the ninth 0x80,
    // followed by two bytes of padding. No pixel is transparent, so the four mask bytes are zero.
    EXPECT_EQ((Bytes(file.begin() + mono.BitsAt(), file.begin() + mono.End())),
              (Bytes{0xAA, 0x80, 0, 0, 0, 0, 0, 0}));
}

TEST(IconSource, ReadsCrLfLineEndsAsLf) {
    const std::string lf = "image 2 1 4\n. transparent\nk black\n.k\n";
    std::string crlf;
    // Makes the second text from the first, so the two differ in nothing but line ends. A carriage
    // return left on the first line would already spoil the number 4.
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(icon::WriteIconFile(icon::ParseIconSource(crlf)), icon::WriteIconFile(icon::ParseIconSource(lf)));
}

struct FaultCase {
    const char* name;
    const char* source;
    int line;  // the line the fault is reported on
};

// The line is the one being read when the fault comes to light. RowsMissing is noticed only at the
// end of the text and so carries the last line, 3. ColourAfterARow uses a height of 2 to keep the
// image open after its first row; with a height of 1 the same line would be refused for standing
// outside an image.
const FaultCase kFaults[] = {
    {"RowTooShort",           "image 2 1 4\nk black\nk\n", 3},
    {"CharacterWithoutColour", "image 2 1 4\nk black\nkx\n", 3},
    {"ColourNotInTwoColours", "image 1 1 1\nk navy\nk\n", 2},
    {"UnknownColour",         "image 1 1 4\nk mauve\nk\n", 2},
    {"SecondColourForOne",    "image 1 1 4\nk black\nk white\nk\n", 3},
    {"ColourAfterARow",       "image 1 2 4\nk black\nk\nw white\nw\n", 4},
    {"RowsMissing",           "image 1 2 4\nk black\nk\n", 3},
    {"RowOutsideAnImage",     "k\n", 1},
    {"EightBitsPerPixel",     "image 1 1 8\n", 1},
    {"TooWide",               "image 257 1 4\n", 1},
    {"NoImage",               "# nothing\n", 1},
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class IconSourceFault : public testing::TestWithParam<FaultCase> {};

// Any other type of exception is not caught here and fails the test too, so a fault must arrive as
// a SourceError.
TEST_P(IconSourceFault, IsReportedWithItsLine) {
    try {
        icon::ParseIconSource(GetParam().source);
        // Reached only when the source was accepted, which would otherwise pass without a word.
        ADD_FAILURE() << "no fault reported";
    } catch (const icon::SourceError& error) {
        // Prints the message on a mismatch, which tells whether a different fault was found than
        // the one meant.
        EXPECT_EQ(error.line(), GetParam().line) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, IconSourceFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

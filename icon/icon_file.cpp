/*
 * Turns a text drawing into the bytes of an .ico file in two passes, joined by a list of Image
 * values. The reader takes the text line by line and keeps at most one open Drawing, whose legend
 * turns each character into a palette index and a transparency flag; the row that fills the height
 * closes it. The writer first lays down the directory, with sizes and offsets computed in advance,
 * and then appends the images through the same Writer. ImageBytes and WriteImage must therefore
 * agree to the byte, or the offsets point to the wrong place. The writer relies on the side and
 * depth limits that the reader enforces.
 */
#include "icon_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <span>

namespace icon {

namespace {

// The name is what a source writes after a character. The channels are held red first, while the
// file wants them blue first, so WriteImage turns them round.
struct Colour {
    std::string_view name;
    std::uint8_t red, green, blue;
};

// The 16 colours of the VGA palette, in the order of their indices.
constexpr std::array<Colour, 16> kVgaPalette = {{
    {"black", 0x00, 0x00, 0x00},  {"maroon", 0x80, 0x00, 0x00}, {"green", 0x00, 0x80, 0x00},
    {"olive", 0x80, 0x80, 0x00},  {"navy", 0x00, 0x00, 0x80},   {"purple", 0x80, 0x00, 0x80},
    {"teal", 0x00, 0x80, 0x80},   {"silver", 0xC0, 0xC0, 0xC0}, {"grey", 0x80, 0x80, 0x80},
    {"red", 0xFF, 0x00, 0x00},    {"lime", 0x00, 0xFF, 0x00},   {"yellow", 0xFF, 0xFF, 0x00},
    {"blue", 0x00, 0x00, 0xFF},   {"fuchsia", 0xFF, 0x00, 0xFF}, {"aqua", 0x00, 0xFF, 0xFF},
    {"white", 0xFF, 0xFF, 0xFF},
}};
constexpr std::size_t kVgaBlack = 0;
constexpr std::size_t kVgaWhite = 15;
// Indices are counted anew here: white is 1 in a one-bit image but 15 in a four-bit one. An index
// therefore has a meaning only together with the depth of its image.
constexpr std::array<Colour, 2> kMonochromePalette = {kVgaPalette[kVgaBlack], kVgaPalette[kVgaWhite]};

constexpr int kMonochromeBits = 1;
constexpr int kVgaBits = 4;
constexpr int kMaxSide = 256;  // a directory entry holds a side as one byte, 0 for 256
// Stands where a colour name would, and is looked for before the palette, so it works at both
// depths.
constexpr std::string_view kTransparent = "transparent";
constexpr char kComment = '#';

// Every depth other than 1 gets the 16 colours, which is right because StartImage lets only 1 and
// 4 through. The span refers to constants, so it stays valid.
std::span<const Colour> PaletteOf(int bitsPerPixel) {
    if (bitsPerPixel == kMonochromeBits) return kMonochromePalette;
    return kVgaPalette;
}

// The .ico layout.
constexpr std::uint16_t kIconResourceType = 1;
constexpr std::size_t kDirectoryBytes = 6;
// Four single bytes, two 16-bit and two 32-bit values, as WriteIconFile writes them for each
// image.
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::size_t kPaletteEntryBytes = 4;
constexpr int kRowAlignBits = 32;
constexpr int kByteBits = 8;
constexpr std::uint16_t kPlanes = 1;
constexpr int kMaskBits = 1;

// Rounds a row up to whole 32-bit units and gives its length in bytes. 3 pixels of 4 bits are 12
// bits, (12 + 31) / 32 = 1 unit, 4 bytes; 9 such pixels are 36 bits, 2 units, 8 bytes.
std::size_t RowBytes(int width, int bitsPerPixel) {
    return static_cast<std::size_t>((width * bitsPerPixel + kRowAlignBits - 1) / kRowAlignBits) * (kRowAlignBits / kByteBits);
}

// Must add up to exactly what WriteImage appends, since the directory is written from this sum. A
// 32 by 32 image of 4 bits takes 40 + 16 * 4 + 16 * 32 + 4 * 32 = 744 bytes.
std::size_t ImageBytes(const Image& image) {
    const std::size_t palette = PaletteOf(image.bitsPerPixel).size() * kPaletteEntryBytes;
    const std::size_t bits = RowBytes(image.width, image.bitsPerPixel) * image.height;
    const std::size_t mask = RowBytes(image.width, kMaskBits) * image.height;
    return kInfoHeaderBytes + palette + bits + mask;
}

// Grows a byte buffer at its end only, with numbers stored low byte first. Nothing written can be
// changed later, which is why sizes and offsets must be known beforehand.
class Writer {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    // The low byte goes first: 0x0128 is stored as 0x28, 0x01. U32 builds on this by writing its
    // low half first.
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    // One row of `bitsPerPixel`-bit values, most significant bits first, padded.
    template <typename ValueAt>
    void Row(int width, int bitsPerPixel, ValueAt valueAt) {
        // Starts as zeros, because the pixels are combined into it with OR and the padding at the
        // end must remain zero.
        std::vector<std::uint8_t> row(RowBytes(width, bitsPerPixel));
        for (int x = 0; x < width; ++x) {
            const int bit = x * bitsPerPixel;
            // Moves the value to its place from the top of the byte: at 4 bits, pixel 0 is shifted
            // by 4 and pixel 1 by 0. This needs a depth that divides 8, so that no pixel straddles
            // two bytes, and a value that fits the depth, or it would spill into its neighbour.
            row[bit / kByteBits] |= static_cast<std::uint8_t>(valueAt(x) << (kByteBits - bitsPerPixel - bit % kByteBits));
        }
        bytes_.insert(bytes_.end(), row.begin(), row.end());
    }
    // Gives the buffer away, so it is to be called last.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Appends header, palette, colour bits and mask in the order ImageBytes counts them. A field added
// here has to be added there too.
void WriteImage(Writer& out, const Image& image) {
    const std::span<const Colour> palette = PaletteOf(image.bitsPerPixel);
    const std::size_t bits = RowBytes(image.width, image.bitsPerPixel) * image.height;
    const std::size_t mask = RowBytes(image.width, kMaskBits) * image.height;
    out.U32(kInfoHeaderBytes);
    out.U32(static_cast<std::uint32_t>(image.width));
    out.U32(static_cast<std::uint32_t>(image.height * 2));  // the colour bits and the mask, one above the other
    out.U16(kPlanes);
    out.U16(static_cast<std::uint16_t>(image.bitsPerPixel));
    out.U32(0);  // uncompressed
    // Counts the colour bits and the mask but neither the header nor the palette, unlike the size
    // in the directory entry.
    out.U32(static_cast<std::uint32_t>(bits + mask));
    out.U32(0);  // no preferred resolution
    out.U32(0);
    out.U32(0);  // the whole palette is used and important
    out.U32(0);
    for (const Colour& colour : palette) {
        out.U8(colour.blue);
        out.U8(colour.green);
        out.U8(colour.red);
        out.U8(0);
    }
    // The pixels are held from the top down and the file wants the bottom row first, hence the
    // backward loop. `row` is the index of the row's first pixel.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * image.width;
        out.Row(image.width, image.bitsPerPixel, [&](int x) { return image.pixels[row + x]; });
    }
    // The mask has one bit per pixel whatever the depth of the colours, and a set bit lets the
    // screen show through.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * image.width;
        out.Row(image.width, kMaskBits, [&](int x) { return image.transparent[row + x] ? 1 : 0; });
    }
}

// The image a source is drawing, until its last row.
struct Drawing {
    Image image;
    std::map<char, std::optional<std::uint8_t>> legend;  // no index: transparent
    // While this is 0 the legend may still grow; when it reaches the height the image is complete.
    int rows = 0;
};

// Splits at spaces only, and a run of spaces or an indent yields no empty word. The words are
// views into the line, so the text behind it must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // The last word has no space after it; the search then gives npos, which the minimum turns
        // into the end of the line.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be a number: "12x" stops before its end and is refused, as is a value too
// large for an int. A minus sign is accepted here and left to the range check of the caller.
int Number(std::string_view word, int lineNumber) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size())
        throw SourceError(lineNumber, "not a number: " + std::string(word));
    return value;
}

Drawing StartImage(const std::vector<std::string_view>& words, int lineNumber) {
    if (words.size() != 4) throw SourceError(lineNumber, "expected: image <width> <height> <bits per pixel>");
    Drawing drawing;
    Image& image = drawing.image;
    image.width = Number(words[1], lineNumber);
    image.height = Number(words[2], lineNumber);
    image.bitsPerPixel = Number(words[3], lineNumber);
    // Checked before any row is read, so the sizes computed from these numbers later stay small
    // and each side fits its directory byte.
    if (image.width < 1 || image.width > kMaxSide || image.height < 1 || image.height > kMaxSide)
        throw SourceError(lineNumber, "an icon image is 1 to 256 pixels wide and high");
    if (image.bitsPerPixel != kMonochromeBits && image.bitsPerPixel != kVgaBits)
        throw SourceError(lineNumber, "an image has 1 or 4 bits per pixel");
    return drawing;
}

void AddColour(Drawing& drawing, const std::vector<std::string_view>& words, int lineNumber) {
    // The legend is closed by the first row, so one character cannot change its meaning halfway
    // through an image.
    if (drawing.rows > 0) throw SourceError(lineNumber, "a colour after the first row");
    if (words.size() != 2 || words[0].size() != 1)
        throw SourceError(lineNumber, "expected: <character> <colour>");
    const char character = words[0][0];
    // Stays empty for a transparent character, and AddRow reads the lack of an index as the mask
    // flag.
    std::optional<std::uint8_t> index;
    if (words[1] != kTransparent) {
        const std::span<const Colour> palette = PaletteOf(drawing.image.bitsPerPixel);
        const auto found = std::find_if(palette.begin(), palette.end(),
                                        [&](const Colour& colour) { return colour.name == words[1]; });
        if (found == palette.end())
            throw SourceError(lineNumber, "not a colour of a " + std::to_string(drawing.image.bitsPerPixel) +
                                              "-bit image: " + std::string(words[1]));
        // The position in the palette is the index stored for the pixel, so "white" gives 15 at 4
        // bits and 1 at 1 bit.
        index = static_cast<std::uint8_t>(found - palette.begin());
    }
    // emplace leaves an existing entry alone and reports it, so a repeated character is refused
    // even when its colour is the same.
    if (!drawing.legend.emplace(character, index).second)
        throw SourceError(lineNumber, std::string("a second colour for '") + character + "'");
}

// Adds one entry per character to both pixels and transparent, which keeps the two lists the same
// length. The width check makes y * width the start of row y.
void AddRow(Drawing& drawing, std::string_view row, int lineNumber) {
    Image& image = drawing.image;
    if (static_cast<int>(row.size()) != image.width)
        throw SourceError(lineNumber, "a row of " + std::to_string(row.size()) + " pixels in an image " +
                                          std::to_string(image.width) + " wide");
    for (const char character : row) {
        const auto entry = drawing.legend.find(character);
        if (entry == drawing.legend.end())
            throw SourceError(lineNumber, std::string("no colour for '") + character + "'");
        image.pixels.push_back(entry->second.value_or(0));  // black under a transparent pixel leaves the screen as it is
        image.transparent.push_back(!entry->second.has_value());
    }
    ++drawing.rows;
}

}  // namespace

// The line number goes into the message as well as the field, so printing what() is enough to
// point at the fault.
SourceError::SourceError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}

std::vector<Image> ParseIconSource(std::string_view text) {
    std::vector<Image> images;
    std::optional<Drawing> drawing;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The newline is dropped with its line. The minimum covers a last line without one, where
        // end + 1 would lie past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before anything is skipped, so blank lines and comments keep the numbers in step
        // with an editor.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::vector<std::string_view> words = Words(line);
        // The test for no words comes first, because the second one looks at the first word. Such
        // lines are skipped inside an image too.
        if (words.empty() || words[0][0] == kComment) continue;
        // Tested ahead of colours and rows, so a row cannot be spelled like this keyword.
        if (words[0] == "image") {
            if (drawing) throw SourceError(lineNumber, "an image before the last one has all its rows");
            drawing = StartImage(words, lineNumber);
        } else if (!drawing) {
            throw SourceError(lineNumber, "expected: image <width> <height> <bits per pixel>");
        } else if (words.size() > 1) {
            // More than one word means a colour and a single word means a row, which is why rows
            // cannot contain spaces.
            AddColour(*drawing, words, lineNumber);
        } else {
            AddRow(*drawing, words[0], lineNumber);
            // The last row closes the image, so the next line that counts must start a new one or
            // the text must end.
            if (drawing->rows == drawing->image.height) {
                images.push_back(std::move(drawing->image));
                drawing.reset();
            }
        }
    }
    // Known only once the text has run out, so it is reported on the last line read.
    if (drawing) throw SourceError(lineNumber, "the last image lacks rows");
    if (images.empty()) throw SourceError(lineNumber, "no image");
    return images;
}

std::vector<std::uint8_t> WriteIconFile(const std::vector<Image>& images) {
    Writer out;
    out.U16(0);  // reserved
    out.U16(kIconResourceType);
    out.U16(static_cast<std::uint16_t>(images.size()));
    // The first image starts right after the directory: with three images, 6 + 3 * 16 = 54.
    std::size_t offset = kDirectoryBytes + kEntryBytes * images.size();
    for (const Image& image : images) {
        // 256 becomes 0 and every smaller side stays as it is.
        out.U8(static_cast<std::uint8_t>(image.width % kMaxSide));
        out.U8(static_cast<std::uint8_t>(image.height % kMaxSide));
        out.U8(static_cast<std::uint8_t>(PaletteOf(image.bitsPerPixel).size()));
        out.U8(0);  // reserved
        out.U16(kPlanes);
        out.U16(static_cast<std::uint16_t>(image.bitsPerPixel));
        out.U32(static_cast<std::uint32_t>(ImageBytes(image)));
        out.U32(static_cast<std::uint32_t>(offset));
        // Moves on by the size just written, so the images lie end to end, in the order the loop
        // below writes them.
        offset += ImageBytes(image);
    }
    for (const Image& image : images) WriteImage(out, image);
    return out.Take();
}

}  // namespace icon

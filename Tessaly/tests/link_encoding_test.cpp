// The link list's encodings: told from the first bytes, decoded to UTF-16,
// the line rules applied to characters; and a read that fails part-way.
#include "link_encoding.h"
#include "link_list.h"
#include "link_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tessaly {
namespace {

using namespace std::literals;

// The tests' stand-in for the ANSI code page: Latin-1, each byte its own
// code point, so that an ANSI row's expectation can be written down.
LinkText Latin1(std::string_view line) {
    LinkText text;
    for (const char byte : line) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return text;
}

// UTF-16 bytes of an ASCII-and-BMP text given as char16_t, in either order.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}
std::string Utf16Le(std::u16string_view text) { return "\xFF\xFE"s + Utf16(text, false); }
std::string Utf16Be(std::u16string_view text) { return "\xFE\xFF"s + Utf16(text, true); }

struct Item {
    int index;
    std::string caption, target;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* out) {
    *out << item.index << " {\"" << item.caption << "\", \"" << item.target << "\"}";
}

std::vector<Item> Read(std::string_view contents) {
    std::vector<Item> items;
    ReadLinkList(
        contents,
        [&](int index, const LinkEntry& entry) { items.push_back({index, Utf8(entry.caption), Utf8(entry.target)}); },
        &Latin1);
    return items;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    LinkEncoding encoding;
    std::vector<Item> expected;  // captions and targets in UTF-8
};

void PrintTo(const EncodingCase& testCase, std::ostream* out) { *out << testCase.name; }

const EncodingCase kEncodingCases[] = {
    {"AnsiWithE9", "Caf\xE9,C:\\caf\xE9.txt\r\nHome,x\r\n", LinkEncoding::Ansi,
     {{1, "Caf\u00E9", "C:\\caf\u00E9.txt"}, {2, "Home", "x"}}},
    {"AsciiReadsTheSameEitherWay", "Home,http://example.com/\r\n-\r\n", LinkEncoding::Ansi,
     {{1, "Home", "http://example.com/"}, {2, "-", ""}}},
    {"Utf8WithMark", "\xEF\xBB\xBF" "Alpha,a\r\nBeta,b", LinkEncoding::Utf8, {{1, "Alpha", "a"}, {2, "Beta", "b"}}},
    {"Utf8MarkAlone", "\xEF\xBB\xBF", LinkEncoding::Utf8, {}},
    {"Utf8WithoutMark", "Caf\xC3\xA9,C:\\\xD0\xA1\xD1\x81\xD1\x8B\xD0\xBB\xD0\xBA\xD0\xB8\\a.exe\r\n\xE4\xB8\xAD\xE6\x96\x87,y\r\n",
     LinkEncoding::Utf8, {{1, "Caf\u00E9", "C:\\\u0421\u0441\u044B\u043B\u043A\u0438\\a.exe"}, {2, "\u4E2D\u6587", "y"}}},
    {"Utf16LittleEndianCrLf", Utf16Le(u"Caf\u00E9,1\r\n\u4E2D,2\r\n"), LinkEncoding::Utf16LittleEndian,
     {{1, "Caf\u00E9", "1"}, {2, "\u4E2D", "2"}}},
    {"Utf16LittleEndianLoneLfAndCr", Utf16Le(u"A,1\nB,2\rC,3"), LinkEncoding::Utf16LittleEndian,
     {{1, "A", "1"}, {2, "B", "2"}, {3, "C", "3"}}},
    {"Utf16BigEndianCrLfLfCr", Utf16Be(u"A,1\r\nB,\u00E9\nC,3\r"), LinkEncoding::Utf16BigEndian,
     {{1, "A", "1"}, {2, "B", "\u00E9"}, {3, "C", "3"}}},
    // 0x0D00 and 0x0A00 are characters, not line ends: only whole code units count.
    {"Utf16LineEndsAreCodeUnits", Utf16Le(u"\u0D00,\u0A00\r\nB,2"), LinkEncoding::Utf16LittleEndian,
     {{1, "\u0D00", "\u0A00"}, {2, "B", "2"}}},
    {"Utf16SurrogatePair", Utf16Le(u"\U0001F600,x"), LinkEncoding::Utf16LittleEndian, {{1, "\U0001F600", "x"}}},
    {"Utf16LoneSurrogates", Utf16Le(u"a\xD800" u"b,\xDC00"), LinkEncoding::Utf16LittleEndian,
     {{1, "a\uFFFDb", "\uFFFD"}}},
    {"Utf16NulCutsTheLine", Utf16Le(u"A,1"s + u'\0' + u"x\r\nB,2"), LinkEncoding::Utf16LittleEndian,
     {{1, "A", "1"}, {2, "B", "2"}}},
    {"Utf16OddLength", Utf16Le(u"A,1\r\nB,2") + "\x41", LinkEncoding::Utf16LittleEndian,
     {{1, "A", "1"}, {2, "B", "2\uFFFD"}}},
    // Without a mark, one invalid sequence makes the whole file ANSI.
    {"InvalidUtf8ReadsAsAnsi", "Caf\xC3\xA9,x\r\nBad\xC3(,y\r\n", LinkEncoding::Ansi,
     {{1, "Caf\u00C3\u00A9", "x"}, {2, "Bad\u00C3(", "y"}}},
    {"Utf8CutOffAtTheEndReadsAsAnsi", "A,\xC3\xA9\r\nB,\xE4\xB8", LinkEncoding::Ansi,
     {{1, "A", "\u00C3\u00A9"}, {2, "B", "\u00E4\u00B8"}}},
    // E0 9F BF would be U+07FF in three bytes, which two bytes spell: no UTF-8.
    {"OverlongThreeByteFormReadsAsAnsi", "A,\xE0\x9F\xBF\r\nB,\xC3\xA9", LinkEncoding::Ansi,
     {{1, "A", "\u00E0\u009F\u00BF"}, {2, "B", "\u00C3\u00A9"}}},
    // With a mark, each invalid sequence becomes one U+FFFD and the text goes on.
    {"Utf8WithMarkCutOffAtTheEnd", "\xEF\xBB\xBF" "A,1\r\nB,\xE4\xB8", LinkEncoding::Utf8,
     {{1, "A", "1"}, {2, "B", "\uFFFD"}}},
    {"Utf8WithMarkInvalidSequences",
     "\xEF\xBB\xBF" "a\xC0\xAF" "b\xED\xA0\x80" "c\xF4\x90\x80\x80" "d\xE4(" "e\xE0\x9F\xBF,x\xFF",
     LinkEncoding::Utf8,
     {{1, "a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFDd\uFFFD(e\uFFFD\uFFFD\uFFFD", "x\uFFFD"}}},
    {"Utf8WithMarkFourBytesAndEdges", "\xEF\xBB\xBF" "\xF0\x9F\x98\x80,\xEF\xBF\xBF\xC2\x80\xDF\xBF\xE0\xA0\x80",
     LinkEncoding::Utf8, {{1, "\U0001F600", "\uFFFF\u0080\u07FF\u0800"}}},
    {"Utf8LineEndInsideASequence", "\xEF\xBB\xBF" "A,\xE4\r\nB,2", LinkEncoding::Utf8,
     {{1, "A", "\uFFFD"}, {2, "B", "2"}}},
};

class LinkListEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(LinkListEncoding, IsToldFromTheFirstBytesAndDecoded) {
    const EncodingCase& testCase = GetParam();
    EXPECT_EQ(DetectEncoding(testCase.bytes, true).encoding, testCase.encoding);
    EXPECT_EQ(Read(testCase.bytes), testCase.expected);
}

// A source that hands out its bytes a few at a time, and may fail after N.
class TrickleSource final : public ByteSource {
public:
    TrickleSource(std::string_view bytes, std::size_t piece, std::size_t failAfter = std::string_view::npos)
        : bytes_(bytes), piece_(piece), failAfter_(failAfter) {}
    std::optional<std::size_t> Read(std::span<char> buffer) override {
        if (given_ >= failAfter_) return std::nullopt;
        const std::size_t count = std::min({buffer.size(), piece_, bytes_.size() - given_, failAfter_ - given_});
        std::memcpy(buffer.data(), bytes_.data() + given_, count);
        given_ += count;
        return count;
    }

private:
    std::string_view bytes_;
    std::size_t piece_, failAfter_, given_ = 0;
};

std::vector<Item> ReadFrom(ByteSource& source) {
    std::vector<Item> items;
    ReadLinkSource(
        source,
        [&](int index, const LinkEntry& entry) { items.push_back({index, Utf8(entry.caption), Utf8(entry.target)}); },
        &Latin1);
    return items;
}

// Wherever a piece ends (inside a sequence, between the two bytes of a code
// unit, between CR and LF), the text and the entries are the same.
TEST_P(LinkListEncoding, GivesTheSameEntriesWhateverThePieces) {
    const std::string_view bytes = GetParam().bytes;
    const DetectedEncoding detected = DetectEncoding(bytes, true);
    const std::string_view text = bytes.substr(detected.markBytes);
    std::u16string whole;
    TextDecoder atOnce(detected.encoding);
    atOnce.Decode(text, whole);
    atOnce.Finish(whole);
    for (std::size_t piece = 1; piece <= 5; ++piece) {
        std::u16string pieces;
        TextDecoder inPieces(detected.encoding);
        for (std::size_t at = 0; at < text.size(); at += piece) inPieces.Decode(text.substr(at, piece), pieces);
        inPieces.Finish(pieces);
        EXPECT_EQ(Utf8(pieces), Utf8(whole)) << "decoded in pieces of " << piece;
        TrickleSource source(bytes, piece);
        EXPECT_EQ(ReadFrom(source), GetParam().expected) << "read in pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LinkListEncoding, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkListEncodingScan, LooksAtTheFirstFourMebibytesOnly) {
    constexpr std::size_t kScan = 4 * 1024 * 1024;
    const std::string ascii(kScan - 1, 'a');
    // A sequence cut by the scan limit counts as valid; one cut by the end of the file does not.
    EXPECT_EQ(DetectEncoding(ascii + "\xC3", false).encoding, LinkEncoding::Utf8);
    EXPECT_EQ(DetectEncoding(ascii + "\xC3", true).encoding, LinkEncoding::Ansi);
    EXPECT_EQ(DetectEncoding(ascii + "\xC3\xA9", true).encoding, LinkEncoding::Utf8);
    // What lies beyond the limit decides nothing.
    EXPECT_EQ(DetectEncoding(ascii + "\xC3" "\xA9\xFF", true).encoding, LinkEncoding::Utf8);
    EXPECT_EQ(DetectEncoding(ascii + "a" + "\xC3\xA9", true).encoding, LinkEncoding::Ansi);

    // A file read as UTF-8 from its first bytes shows a later invalid byte as U+FFFD.
    const std::string list = "Caf\xC3\xA9,x\r\n" + std::string(kScan, '-') + "\r\nBad\xFF,y";
    const std::vector<Item> items = Read(list);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.front(), (Item{1, "Caf\u00E9", "x"}));
    EXPECT_EQ(items.back(), (Item{3, "Bad\uFFFD", "y"}));
}

TEST(LinkListFailedRead, EndsTheListAtTheLastWholeLine) {
    const std::string list = "a,1\r\nb,2\r\nc,3";
    const struct {
        std::size_t failAfter;
        std::vector<Item> expected;
    } cases[] = {
        {0, {}},
        {3, {}},                           // "a,1" without its end may be cut short
        {4, {{1, "a", "1"}}},              // the CR ends line 1
        {5, {{1, "a", "1"}}},
        {8, {{1, "a", "1"}}},              // "b,2" without its end may be cut short
        {10, {{1, "a", "1"}, {2, "b", "2"}}},
        {13, {{1, "a", "1"}, {2, "b", "2"}}},  // all of it, then a failure instead of the end
    };
    for (const auto& [failAfter, expected] : cases) {
        TrickleSource source(list, 3, failAfter);
        EXPECT_EQ(ReadFrom(source), expected) << "failing after " << failAfter << " bytes";
    }
    TrickleSource whole(list, 3);
    EXPECT_EQ(ReadFrom(whole).size(), 3u) << "the same list read to its end";
}

}  // namespace
}  // namespace tessaly

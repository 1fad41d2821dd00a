// The link list's encodings: told from the first bytes, decoded to UTF-16,
// the line rules applied to characters; and a read that fails part-way.
#include "link_encoding.h"
#include "link_list.h"
#include "link_text.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// A source that hands out its bytes a few at a time, and after N of them
// may stop with an outcome other than the end: a failure, or a wait too long.
class TrickleSource final : public ByteSource {
public:
    TrickleSource(std::string_view bytes, std::size_t piece, std::size_t stopAfter = std::string_view::npos,
                  Outcome stop = Outcome::Failed)
        : bytes_(bytes), piece_(piece), stopAfter_(stopAfter), stop_(stop) {}
    Result Read(std::span<char> buffer) override {
        if (given_ >= stopAfter_) return {stop_};
        const std::size_t count = std::min({buffer.size(), piece_, bytes_.size() - given_, stopAfter_ - given_});
        if (count == 0) return {Outcome::End};
        std::memcpy(buffer.data(), bytes_.data() + given_, count);
        given_ += count;
        return {Outcome::Read, count};
    }

private:
    std::string_view bytes_;
    std::size_t piece_, stopAfter_, given_ = 0;
    Outcome stop_;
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

// The first 4 MiB are judged as the start of the file, never as the whole
// of it, whatever lies beyond: a character that their end cuts in two is
// read on as UTF-8. Only a file that ends before them ends a character.
TEST(LinkListEncodingScan, JudgesTheHeadTheSameWhateverTheFileHoldsBeyondIt) {
    constexpr std::size_t kScan = 4 * 1024 * 1024;
    const std::string firstLine = std::string(kScan - 6, 'a') + "\r\n";
    const std::string head = firstLine + "Caf\xC3";  // its last byte starts the "é"
    ASSERT_EQ(head.size(), kScan);
    const Item kept{1, std::string(3109, 'a'), ""};
    const struct {
        const char* name;
        std::string list;
        std::vector<Item> expected;
    } cases[] = {
        {"ending just after the character", head + "\xA9,x\r\n", {kept, {2, "Caf\u00E9", "x"}}},
        {"going on for megabytes", head + "\xA9,x\r\n" + std::string(9 * 1024 * 1024, 'b'),
         {kept, {2, "Caf\u00E9", "x"}, {3, std::string(3109, 'b'), ""}}},
        {"ending inside the character, one byte short of them", head.substr(1), {kept, {2, "Caf\u00C3", ""}}},
    };
    for (const auto& [name, list, expected] : cases) {
        EXPECT_EQ(Read(list), expected) << name;
        TrickleSource inPieces(list, 65535);  // the head ends inside a read
        EXPECT_EQ(ReadFrom(inPieces), expected) << name << ", in pieces";
    }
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

// A source that has made the reading wait as long as it may ends the list
// where it stopped, the line it was in cut short there: as a line longer
// than a menu keeps, it shows its start, and its target only where a comma
// ends it, so that no item opens a target cut short.
TEST(LinkListTimedOut, EndsTheListWithTheLineItCut) {
    const std::string list = "a,1\r\nb,http://x,c\r\nd,http://y";
    const std::string nul = "Home,x\0yz"s;
    const std::string utf8 = "\xEF\xBB\xBF" "Caf\xC3\xA9,x";
    const std::string utf16 = Utf16Le(u"A,1\r\nB,2");
    const struct {
        std::string_view list;
        std::size_t stopAfter;
        std::vector<Item> expected;
    } cases[] = {
        {list, 0, {}},
        {list, 1, {{1, "a", ""}}},
        {list, 3, {{1, "a", ""}}},  // "a,1" may go on: its target is not whole
        {list, 4, {{1, "a", "1"}}},  // the CR ends line 1
        {list, 15, {{1, "a", "1"}, {2, "b", ""}}},
        {list, 16, {{1, "a", "1"}, {2, "b", "http://x"}}},  // the comma ends the target
        {list, 29, {{1, "a", "1"}, {2, "b", "http://x"}, {3, "d", ""}}},  // all of it, but no end seen
        {nul, 8, {{1, "Home", "x"}}},  // the NUL ended what is kept of the line
        {utf8, 7, {{1, "Caf", ""}}},  // inside the "é": none of it
        {utf16, 17, {{1, "A", "1"}, {2, "B", ""}}},  // inside the "2"
    };
    for (const auto& [bytes, stopAfter, expected] : cases) {
        TrickleSource source(bytes, 3, stopAfter, ByteSource::Outcome::TimedOut);
        EXPECT_EQ(ReadFrom(source), expected) << "timing out after " << stopAfter << " bytes";
    }
}

// Endless: `start`, then `repeated` over and over, up to `length` bytes in
// all (none given: for ever). Counts what it has given.
class RepeatingSource final : public ByteSource {
public:
    RepeatingSource(std::string start, std::string repeated, std::uint64_t length = UINT64_MAX)
        : start_(std::move(start)), repeated_(std::move(repeated)), length_(length) {}
    Result Read(std::span<char> buffer) override {
        std::size_t count = 0;
        while (count < buffer.size() && given_ < length_) {
            const std::string& from = given_ < start_.size() ? start_ : repeated_;
            const std::size_t at = given_ < start_.size() ? given_ : (given_ - start_.size()) % repeated_.size();
            const std::size_t piece = static_cast<std::size_t>(
                std::min<std::uint64_t>({buffer.size() - count, from.size() - at, length_ - given_}));
            std::memcpy(buffer.data() + count, from.data() + at, piece);
            count += piece;
            given_ += piece;
        }
        if (count == 0) return {Outcome::End};
        return {Outcome::Read, count};
    }
    std::uint64_t given() const { return given_; }

private:
    std::string start_, repeated_;
    std::uint64_t length_;
    std::uint64_t given_ = 0;
};

// Of a source that never ends (a huge file, a device), 305,674,017 bytes
// are read and no more: as many as a full list of the longest lines takes.
TEST(LinkListLongestBytes, AreAllThatIsReadOfASourceThatNeverEnds) {
    RepeatingSource endless("Home,x\r\n", std::string(64 * 1024, 'x'));
    EXPECT_EQ(ReadFrom(endless), (std::vector<Item>{{1, "Home", "x"}, {2, std::string(3109, 'x'), ""}}));
    EXPECT_EQ(endless.given(), 305674017u);
}

// 32,766 lines of 3,109 characters of three bytes each in UTF-8, with CR LF
// and the mark: the longest list the menu holds, read whole.
TEST(LinkListLongestBytes, HoldAFullListOfTheLongestLines) {
    std::string line;
    for (int character = 0; character < 3109; ++character) line += "\xE4\xB8\xAD";  // U+4E2D
    const std::uint64_t length = 3 + 32766ull * (line.size() + 2);
    RepeatingSource list("\xEF\xBB\xBF", line + "\r\n", length);
    int count = 0, lastIndex = 0;
    std::size_t lastLength = 0;
    ReadLinkSource(list, [&](int index, const LinkEntry& entry) {
        ++count;
        lastIndex = index;
        lastLength = entry.caption.size();
    });
    EXPECT_EQ(count, 32766);
    EXPECT_EQ(lastIndex, 32766);
    EXPECT_EQ(lastLength, 3109u) << "the last line whole";
}

}  // namespace
}  // namespace tessaly

// The link list: parsing one line, reading a whole list, and the lengths
// beyond which a line, a caption or a target is not taken whole.
#include "link_item.h"
#include "link_list.h"
#include "link_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaly {

void PrintTo(const LinkItem& item, std::ostream* out) {
    *out << (item.separator ? "separator" : "item") << " {\"" << Abridged(Utf8(item.caption)) << "\", \""
         << Abridged(Utf8(item.target)) << "\"}";
}

namespace {

using namespace std::literals;

struct ParseCase {
    const char* name;
    std::u16string_view line;
    std::optional<LinkEntry> expected;
};

const ParseCase kParseCases[] = {
    {"CaptionAndTarget",        u"Notes,C:\\notes.txt",     LinkEntry{u"Notes", u"C:\\notes.txt"}},
    {"SeparatorLine",           u"-",                       LinkEntry{u"-", u""}},
    {"ThirdFieldDropped",       u"Home,C:\\a.htm,extra",    LinkEntry{u"Home", u"C:\\a.htm"}},
    {"EmptyTargetAfterComma",   u"Home,",                   LinkEntry{u"Home", u""}},
    {"EmptyCaptionBeforeComma", u",C:\\a.htm",              LinkEntry{u"", u"C:\\a.htm"}},
    {"SpacesKeptAroundComma",   u" Home , C:\\a.htm ",      LinkEntry{u" Home ", u" C:\\a.htm "}},
    {"TabsKept",                u"\tHome\t,\tx",            LinkEntry{u"\tHome\t", u"\tx"}},
    {"HyphenWithSpaceIsNoSeparator", u"- ,x",               LinkEntry{u"- ", u"x"}},
    {"HyphenCaptionKeepsTarget", u"-,C:\\a.htm",            LinkEntry{u"-", u"C:\\a.htm"}},
    {"OnlyCommas",              u",,,",                     LinkEntry{u"", u""}},
    {"AmpersandKept",           u"&Home,x",                 LinkEntry{u"&Home", u"x"}},
    {"HighCharactersKept",      u"Caf\u00E9,\u00FF\u4E2D",  LinkEntry{u"Caf\u00E9", u"\u00FF\u4E2D"}},
    {"NoCommaHasNoTarget",      u"Home",                    std::nullopt},
    {"EmptyLineHasNoTarget",    u"",                        std::nullopt},
    {"HyphenWithSpaceNoComma",  u" -",                      std::nullopt},
    {"DoubleHyphen",            u"--",                      std::nullopt},
};

void PrintTo(const ParseCase& testCase, std::ostream* out) { *out << testCase.name; }

class ParseLinkLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLinkLineTest, GivesTheExpectedEntry) {
    EXPECT_EQ(ParseLinkLine(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseLinkLineTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Item {
    int index;
    LinkEntry entry;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* out) {
    *out << item.index << ' ';
    PrintTo(item.entry, out);
}

std::vector<Item> Read(std::string_view contents) {
    std::vector<Item> items;
    ReadLinkList(contents, [&](int index, const LinkEntry& entry) { items.push_back({index, entry}); });
    return items;
}

struct ReadCase {
    const char* name;
    std::string_view contents;  // ASCII
    std::vector<Item> expected;
};

const ReadCase kReadCases[] = {
    {"EmptyFile", "", {}},
    {"CrLf", "a,1\r\nb,2\r\n", {{1, {u"a", u"1"}}, {2, {u"b", u"2"}}}},
    {"LastLineWithoutEnd", "a,1\r\nb,2", {{1, {u"a", u"1"}}, {2, {u"b", u"2"}}}},
    {"LoneLf", "a,1\nb,2\n", {{1, {u"a", u"1"}}, {2, {u"b", u"2"}}}},
    {"LoneCr", "a,1\rb,2\r", {{1, {u"a", u"1"}}, {2, {u"b", u"2"}}}},
    // An LF only completes the CR just before it: a later one ends a line of its own.
    {"LoneCrThenLoneLf", "a,1\rb,2\nc,3", {{1, {u"a", u"1"}}, {2, {u"b", u"2"}}, {3, {u"c", u"3"}}}},
    {"SeparatorsCountedInOrder", "a,1\r\n-\r\nb,2\r\n-\r\n",
     {{1, {u"a", u"1"}}, {2, {u"-", u""}}, {3, {u"b", u"2"}}, {4, {u"-", u""}}}},
    {"EmptyLinesCountedButAddNothing", "\r\n\r\na,1\n\nb,2", {{3, {u"a", u"1"}}, {5, {u"b", u"2"}}}},
    {"CrCrLfIsTwoLines", "a,1\r\r\nb,2", {{1, {u"a", u"1"}}, {3, {u"b", u"2"}}}},
    {"LineWithoutTargetKeepsCaption", "Mistyped\r\n", {{1, {u"Mistyped", u""}}}},
    {"NulCutsTheLine", "Home,x\0yz\r\nNul\0,target\r\n\0,x\r\nb,2"sv,
     {{1, {u"Home", u"x"}}, {2, {u"Nul", u""}}, {4, {u"b", u"2"}}}},
};

void PrintTo(const ReadCase& testCase, std::ostream* out) { *out << testCase.name; }

class ReadLinkListTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadLinkListTest, HandsOverEachLineWithItsIndex) {
    EXPECT_EQ(Read(GetParam().contents), GetParam().expected);
}

// Lines of bytes (ANSI) and of UTF-16 follow the same rules, and a list read
// in small pieces gives what it gives read at once, wherever a piece ends:
// inside a line, between CR and LF, or on a NUL.
template <typename Unit>
std::vector<Item> ReadInPieces(std::string_view ascii, std::size_t piece) {
    const std::basic_string<Unit> units(ascii.begin(), ascii.end());
    std::vector<Item> items;
    LinkLineReader<Unit> reader([&](int index, std::basic_string_view<Unit> line, bool cut) {
        items.push_back({index, EntryOfLine(LinkText(line.begin(), line.end()), cut)});
    });
    for (std::size_t at = 0; at < units.size(); at += piece) reader.Feed(std::basic_string_view<Unit>(units).substr(at, piece));
    reader.Finish();
    return items;
}

TEST_P(ReadLinkListTest, GivesTheSameEntriesWhateverTheUnitsAndPieces) {
    for (std::size_t piece = 1; piece <= 4; ++piece) {
        EXPECT_EQ(ReadInPieces<char>(GetParam().contents, piece), GetParam().expected) << "bytes, pieces of " << piece;
        EXPECT_EQ(ReadInPieces<char16_t>(GetParam().contents, piece), GetParam().expected)
            << "UTF-16, pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ReadLinkListTest, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines are indexed from 1 and the index stays within 32,767: the list holds
// 32,766 lines at most.
constexpr int kLinesRead = 32766;

std::string Lines(int count, const char* line) {
    std::string contents;
    for (int i = 0; i < count; ++i) contents.append(line).append("\r\n");
    return contents;
}

TEST(ReadLinkListLimit, ReadsAllOfAFullList) {
    const std::vector<Item> items = Read(Lines(kLinesRead, "a,b"));
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kLinesRead));
    EXPECT_EQ(items.front().index, 1);
    EXPECT_EQ(items.back().index, kLinesRead);
}

TEST(ReadLinkListLimit, StopsAfterTheLastLineThatFits) {
    // Blank lines count towards the limit like any other.
    const std::string contents = "\r\n" + Lines(kLinesRead, "a,b") + "beyond,x";
    const std::vector<Item> items = Read(contents);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kLinesRead - 1));
    EXPECT_EQ(items.back().index, kLinesRead);

    LinkLineReader<char> reader([](int, std::string_view, bool) {});
    EXPECT_FALSE(reader.Feed(contents)) << "a full reader asks for no more";
    EXPECT_TRUE(reader.full());
}

// What is kept of a long line: its first 3,109 characters, room for a
// caption of 1,024, a comma, a target of 2,083 and the comma that may end it.
constexpr std::size_t kKeptOfALine = 3109;

std::string Run(std::size_t count, char character = 'x') { return std::string(count, character); }
LinkText Run16(std::size_t count, char16_t character = u'x') { return LinkText(count, character); }

struct LongLineCase {
    const char* name;
    std::string line;
    LinkEntry expected;
};

void PrintTo(const LongLineCase& testCase, std::ostream* out) { *out << testCase.name; }

const LongLineCase kLongLineCases[] = {
    {"KeptWholeUpToTheLimit", Run(1024) + "," + Run(2084, 't'), {Run16(1024), Run16(2084, u't')}},
    {"TargetEndedByACommaBeforeTheCut", Run(1024) + "," + Run(2083, 't') + "," + Run(100000, 'e'),
     {Run16(1024), Run16(2083, u't')}},
    // The cut runs through the target: it is dropped, never opened cut short.
    {"TargetThroughTheCut", Run(1024) + "," + Run(2085, 't'), {Run16(1024), u""}},
    {"TargetThroughTheCutOfAHugeLine", "Huge," + Run(10 * 1024 * 1024, 't'), {u"Huge", u""}},
    // Of a caption longer than the kept part, the kept part; the target
    // after it is out of reach.
    {"CaptionThroughTheCut", Run(5000) + ",target", {Run16(kKeptOfALine), u""}},
    {"HugeLineWithoutComma", Run(10 * 1024 * 1024), {Run16(kKeptOfALine), u""}},
    // A NUL ends the line before the cut: what comes before it counts.
    {"NulBeforeTheCut", "Home,x" + "\0"s + Run(10000), {u"Home", u"x"}},
};

class ReadLinkListLongLine : public testing::TestWithParam<LongLineCase> {};

TEST_P(ReadLinkListLongLine, KeepsItsFirstCharactersOnly) {
    const std::string contents = GetParam().line + "\r\nNext,n";
    EXPECT_EQ(Read(contents), (std::vector<Item>{{1, GetParam().expected}, {2, {u"Next", u"n"}}}));
    EXPECT_EQ(ReadInPieces<char16_t>(contents, 1000), (std::vector<Item>{{1, GetParam().expected}, {2, {u"Next", u"n"}}}))
        << "the same in UTF-16, in pieces";
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadLinkListLongLine, testing::ValuesIn(kLongLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the cut falls between the two halves of a character beyond the Basic
// Multilingual Plane, the whole character goes: the text stays UTF-16.
TEST(ReadLinkListLongLine, NeverKeepsHalfACharacter) {
    const LinkText line = Run16(kKeptOfALine - 1) + u"\U0001F600" + u"y";
    std::string contents = "\xFF\xFE";  // UTF-16, little-endian
    for (const char16_t unit : line + u"\r\n") {
        contents += static_cast<char>(unit & 0xFF);
        contents += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(Read(contents), (std::vector<Item>{{1, {Run16(kKeptOfALine - 1), u""}}}));
}

// What the Links menu makes of an entry: captions a menu shows whole, and
// only targets that can be a path or a URL, of 2,083 characters at most.
struct ItemCase {
    const char* name;
    LinkEntry entry;
    LinkItem expected;
};

void PrintTo(const ItemCase& testCase, std::ostream* out) { *out << testCase.name; }

const LinkText kEllipsis = u"\u2026";

const ItemCase kItemCases[] = {
    {"Ordinary", {u"&Home", u"https://example.com/a b"}, {false, u"&Home", u"https://example.com/a b"}},
    {"LeadingSpaceKept", {u"Home", u" C:\\a.htm"}, {false, u"Home", u" C:\\a.htm"}},
    {"Separator", {u"-", u""}, {true, u"-", u""}},
    {"SeparatorDropsItsTarget", {u"-", u"C:\\a.htm"}, {true, u"-", u""}},
    {"NoTarget", {u"Mistyped", u""}, {false, u"Mistyped", u""}},
    {"CaptionAtTheLimit", {Run16(1024), u"x"}, {false, Run16(1024), u"x"}},
    {"CaptionPastTheLimit", {Run16(1025), u"x"}, {false, Run16(1023) + kEllipsis, u"x"}},
    {"CaptionOfAMegabyte", {Run16(1024 * 1024, u'\u00FF'), u"x"}, {false, Run16(1023, u'\u00FF') + kEllipsis, u"x"}},
    // A character of two code units stays whole, or goes whole.
    {"CaptionCutBeforeASurrogatePair", {Run16(1022) + u"\U0001F600" + Run16(10), u"x"},
     {false, Run16(1022) + kEllipsis, u"x"}},
    {"TargetAtTheLimit", {u"Long", u"https://" + Run16(2075)}, {false, u"Long", u"https://" + Run16(2075)}},
    {"TargetPastTheLimit", {u"Long", u"https://" + Run16(2076)}, {false, u"Long", u""}},
    // A quote would end the target where the shell quotes it, and pass the
    // rest as arguments.
    {"TargetWithAQuote", {u"X", u"C:\\windows\\system32\\cmd.exe\" /c echo hi> C:\\x.txt & rem \""}, {false, u"X", u""}},
    {"TargetWithQuotedArguments", {u"Y", u"C:\\some\\rec.exe\" second \"third"}, {false, u"Y", u""}},
    {"TargetWithATab", {u"T", u"C:\\a\tb.htm"}, {false, u"T", u""}},
    {"TargetWithAnEscape", {u"E", u"http://example.com/\x1B[0m"}, {false, u"E", u""}},
    {"TargetWithAUnitSeparator", {u"U", u"C:\\a\x1F.htm"}, {false, u"U", u""}},
    {"TargetWithDelete", {u"D", u"C:\\a\x7F.htm"}, {false, u"D", u""}},
    {"TargetOutsideAscii", {u"\u4E2D", u"C:\\\u0421\u0441\u044B\u043B\u043A\u0438\\\u00E9.txt"},
     {false, u"\u4E2D", u"C:\\\u0421\u0441\u044B\u043B\u043A\u0438\\\u00E9.txt"}},
};

class LinkItemOfEntry : public testing::TestWithParam<ItemCase> {};

TEST_P(LinkItemOfEntry, ShowsWhatAMenuShowsAndOpensOnlyWhatCanBeOpened) {
    EXPECT_EQ(LinkItemOf(GetParam().entry), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, LinkItemOfEntry, testing::ValuesIn(kItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaly

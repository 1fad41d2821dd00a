// The link list: parsing one line, and reading a whole list.
#include "link_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaly {

void PrintTo(const LinkEntry& entry, std::ostream* out) {
    *out << "{caption \"" << entry.caption << "\", target \"" << entry.target << "\"}";
}

namespace {

using namespace std::literals;

struct ParseCase {
    const char* name;
    std::string_view line;
    std::optional<LinkEntry> expected;
};

const ParseCase kParseCases[] = {
    {"CaptionAndTarget",        "Notes,C:\\notes.txt",     LinkEntry{"Notes", "C:\\notes.txt"}},
    {"SeparatorLine",           "-",                       LinkEntry{"-", ""}},
    {"ThirdFieldDropped",       "Home,C:\\a.htm,extra",    LinkEntry{"Home", "C:\\a.htm"}},
    {"EmptyTargetAfterComma",   "Home,",                   LinkEntry{"Home", ""}},
    {"EmptyCaptionBeforeComma", ",C:\\a.htm",              LinkEntry{"", "C:\\a.htm"}},
    {"SpacesKeptAroundComma",   " Home , C:\\a.htm ",      LinkEntry{" Home ", " C:\\a.htm "}},
    {"TabsKept",                "\tHome\t,\tx",            LinkEntry{"\tHome\t", "\tx"}},
    {"HyphenWithSpaceIsNoSeparator", "- ,x",               LinkEntry{"- ", "x"}},
    {"HyphenCaptionKeepsTarget", "-,C:\\a.htm",            LinkEntry{"-", "C:\\a.htm"}},
    {"OnlyCommas",              ",,,",                     LinkEntry{"", ""}},
    {"AmpersandKept",           "&Home,x",                 LinkEntry{"&Home", "x"}},
    {"HighBytesKept",           "Caf\xE9,\xFF\x80",        LinkEntry{"Caf\xE9", "\xFF\x80"}},
    {"NoCommaHasNoTarget",      "Home",                    std::nullopt},
    {"EmptyLineHasNoTarget",    "",                        std::nullopt},
    {"HyphenWithSpaceNoComma",  " -",                      std::nullopt},
    {"DoubleHyphen",            "--",                      std::nullopt},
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
    std::string_view contents;
    std::vector<Item> expected;
};

const ReadCase kReadCases[] = {
    {"EmptyFile", "", {}},
    {"CrLf", "a,1\r\nb,2\r\n", {{1, {"a", "1"}}, {2, {"b", "2"}}}},
    {"LastLineWithoutEnd", "a,1\r\nb,2", {{1, {"a", "1"}}, {2, {"b", "2"}}}},
    {"LoneLf", "a,1\nb,2\n", {{1, {"a", "1"}}, {2, {"b", "2"}}}},
    {"LoneCr", "a,1\rb,2\r", {{1, {"a", "1"}}, {2, {"b", "2"}}}},
    {"SeparatorsCountedInOrder", "a,1\r\n-\r\nb,2\r\n-\r\n",
     {{1, {"a", "1"}}, {2, {"-", ""}}, {3, {"b", "2"}}, {4, {"-", ""}}}},
    {"EmptyLinesCountedButAddNothing", "\r\n\r\na,1\n\nb,2", {{3, {"a", "1"}}, {5, {"b", "2"}}}},
    {"CrCrLfIsTwoLines", "a,1\r\r\nb,2", {{1, {"a", "1"}}, {3, {"b", "2"}}}},
    {"LineWithoutTargetKeepsCaption", "Mistyped\r\n", {{1, {"Mistyped", ""}}}},
    {"NulCutsTheLine", "Home,x\0yz\r\nNul\0,target\r\n\0,x\r\nb,2"sv,
     {{1, {"Home", "x"}}, {2, {"Nul", ""}}, {4, {"b", "2"}}}},
};

void PrintTo(const ReadCase& testCase, std::ostream* out) { *out << testCase.name; }

class ReadLinkListTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadLinkListTest, HandsOverEachLineWithItsIndex) {
    EXPECT_EQ(Read(GetParam().contents), GetParam().expected);
}

// A list read in small pieces gives what it gives read at once, wherever a
// piece ends: inside a line, between CR and LF, or on a NUL.
TEST_P(ReadLinkListTest, GivesTheSameEntriesWhateverTheChunks) {
    for (std::size_t chunk = 1; chunk <= 4; ++chunk) {
        std::vector<Item> items;
        LinkListReader reader([&](int index, const LinkEntry& entry) { items.push_back({index, entry}); });
        const std::string_view contents = GetParam().contents;
        for (std::size_t at = 0; at < contents.size(); at += chunk) reader.Feed(contents.substr(at, chunk));
        reader.Finish();
        EXPECT_EQ(items, GetParam().expected) << "chunks of " << chunk;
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

    LinkListReader reader([](int, const LinkEntry&) {});
    EXPECT_FALSE(reader.Feed(contents)) << "a full reader asks for no more";
    EXPECT_TRUE(reader.full());
}

TEST(ReadLinkListLimit, TakesATenMegabyteLineWhole) {
    const std::string caption(10 * 1024 * 1024, 'x');
    const std::vector<Item> items = Read(caption + ",target");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].entry.caption.size(), caption.size());
    EXPECT_EQ(items[0].entry.target, "target");
}

}  // namespace
}  // namespace tessaly

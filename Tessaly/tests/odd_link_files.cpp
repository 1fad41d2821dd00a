#include "odd_link_files.h"

#include "link_list.h"

#include <ostream>

namespace tessaly {
namespace {

using namespace std::literals;
using Items = std::vector<std::string>;

constexpr std::size_t kLongLineBytes = 10 * 1024 * 1024;
constexpr int kManyLines = 40000;
constexpr int kLinesShown = 32766;  // the rest of a longer list is ignored

std::string Nothing() { return {}; }
Items OnlyTheSeparator() { return {kShownSeparator}; }

std::string ManyLines() {
    std::string contents;
    for (int line = 1; line <= kManyLines; ++line) contents += "Link " + std::to_string(line) + ",target\r\n";
    return contents;
}

Items FirstOfManyLines() {
    Items items{kShownSeparator};
    for (int line = 1; line <= kLinesShown; ++line) items.push_back("Link " + std::to_string(line));
    return items;
}

}  // namespace

const std::vector<OddListCase>& OddListCases() {
    static const std::vector<OddListCase> cases = {
        {"Missing", ListFile::Missing, Nothing, OnlyTheSeparator},
        {"Empty", ListFile::Written, Nothing, OnlyTheSeparator},
        {"Folder", ListFile::Folder, Nothing, OnlyTheSeparator},
        {"HeldExclusively", ListFile::HeldExclusively, [] { return "Home,x\r\n"s; }, OnlyTheSeparator},
        {"LfLineEnds", ListFile::Written, [] { return "a,1\nb,2\n"s; }, [] { return Items{kShownSeparator, "a", "b"}; }},
        {"CrLineEnds", ListFile::Written, [] { return "a,1\rb,2"s; }, [] { return Items{kShownSeparator, "a", "b"}; }},
        {"NulBytes", ListFile::Written, [] { return "Home,x\0y\r\nNul\0,t\r\n\0\r\nEnd,e"s; },
         [] { return Items{kShownSeparator, "Home", "Nul", "End"}; }},
        {"HighBytes", ListFile::Written, [] { return "Caf\xE9,x\r\n\x80\xFF,y"s; },
         [] { return Items{kShownSeparator, "Caf\xE9", "\x80\xFF"}; }},
        {"TenMegabyteLine", ListFile::Written, [] { return "L" + std::string(kLongLineBytes, 'x') + ",t"; },
         [] { return Items{kShownSeparator, "L" + std::string(kLongLineBytes, 'x')}; }},
        {"FortyThousandLines", ListFile::Written, ManyLines, FirstOfManyLines},
        {"OnlyCommas", ListFile::Written, [] { return ",,,\r\n,\r\n"s; },
         [] { return Items{kShownSeparator, "", ""}; }},
        {"HyphensWithSpaces", ListFile::Written, [] { return " - \r\n- \r\n -,x\r\n"s; },
         [] { return Items{kShownSeparator, " - ", "- ", " -"}; }},
        {"HyphenWithTarget", ListFile::Written, [] { return "-,C:\\a.htm\r\nNext,y"s; },
         [] { return Items{kShownSeparator, kShownSeparator, "Next"}; }},
    };
    return cases;
}

ui::UniqueKernelHandle LayOut(const testing_support::TempFolder& folder, const OddListCase& oddCase) {
    const std::wstring path = folder.File(L"URL.txt");
    switch (oddCase.kind) {
        case ListFile::Missing: break;
        case ListFile::Written: folder.Write(L"URL.txt", oddCase.contents()); break;
        case ListFile::Folder: CreateDirectoryW(path.c_str(), nullptr); break;
        case ListFile::HeldExclusively: {
            folder.Write(L"URL.txt", oddCase.contents());
            HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            return ui::UniqueKernelHandle(held == INVALID_HANDLE_VALUE ? nullptr : held);
        }
    }
    return {};
}

std::vector<std::string> Shown(HMENU links) {
    std::vector<std::string> shown;
    for (const testing_support::MenuItem& item : testing_support::ItemsOf(links))
        shown.push_back(testing_support::IsSeparator(item) ? kShownSeparator : item.text);
    return shown;
}

void PrintTo(const OddListCase& oddCase, std::ostream* out) { *out << oddCase.name; }

}  // namespace tessaly

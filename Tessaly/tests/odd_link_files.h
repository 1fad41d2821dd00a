// URL.txt files that a user might put beside Tessaly by mistake or by hand,
// or that someone might hand a user to do harm, with the Links menu each
// must give. Shared by the window tests and the end-to-end runs of the real
// program.
#pragma once

#include "tests/support/window_test_support.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// How one Links item shows: its caption, or this for a separator.
inline constexpr const char* kShownSeparator = "(separator)";

enum class ListFile {
    Missing,
    Written,
    Folder,
    HeldExclusively,
    HeldForWriting,  // open in another program that writes to it, as an editor keeps it
};

struct OddListCase {
    const char* name;
    ListFile kind;
    std::string (*contents)();              // what is written, for all but Missing and Folder
    std::vector<std::string> (*expected)();  // Links, the fixed separator included
    // Targets opened, in UTF-8, when every item is chosen in turn; none
    // given: not checked.
    std::vector<std::string> (*opened)() = nullptr;
    // After the contents, this many bytes of `filler` (a NUL filler leaves a
    // hole, which reads as NULs and takes no disk).
    std::uint64_t fillerBytes = 0;
    char filler = '\0';
};

const std::vector<OddListCase>& OddListCases();

// Lays the case's URL.txt out in the folder. A file held by another program
// stays held for as long as the returned handle lives.
ui::UniqueFile LayOut(const testing_support::TempFolder& folder, const OddListCase& oddCase);

// The Links menu as a user sees it, its captions in UTF-8.
std::vector<std::string> Shown(HMENU links);

// What the ANSI code page makes of the bytes, in UTF-8.
std::string FromAnsi(std::string_view bytes);

// The folder's entries, one a line in name order, with their sizes, times
// of writing and attributes: what a program that writes there changes.
std::string FolderListing(const std::wstring& folder);

void PrintTo(const OddListCase& oddCase, std::ostream* out);

}  // namespace tessaly

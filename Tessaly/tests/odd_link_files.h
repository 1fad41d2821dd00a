// URL.txt files that a user might put beside Tessaly by mistake or by hand,
// with the Links menu each must give. Shared by the window tests and the
// end-to-end runs of the real program.
#pragma once

#include "tests/support/window_test_support.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// How one Links item shows: its caption, or this for a separator.
inline constexpr const char* kShownSeparator = "(separator)";

enum class ListFile { Missing, Written, Folder, HeldExclusively };

struct OddListCase {
    const char* name;
    ListFile kind;
    std::string (*contents)();              // what is written, for Written and HeldExclusively
    std::vector<std::string> (*expected)();  // Links, the fixed separator included
};

const std::vector<OddListCase>& OddListCases();

// Lays the case's URL.txt out in the folder. A file held exclusively stays
// held for as long as the returned handle lives.
ui::UniqueFile LayOut(const testing_support::TempFolder& folder, const OddListCase& oddCase);

// The Links menu as a user sees it, its captions in UTF-8.
std::vector<std::string> Shown(HMENU links);

// What the ANSI code page makes of the bytes, in UTF-8.
std::string FromAnsi(std::string_view bytes);

void PrintTo(const OddListCase& oddCase, std::ostream* out);

}  // namespace tessaly

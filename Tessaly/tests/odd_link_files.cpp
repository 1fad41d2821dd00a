/*
 * Holds a table of unusual link lists, each paired with the captions the menu should then show
 * and, for some, the targets it should open. LayOut puts a case on disk as URL.txt, building the
 * contents when called and adding any filler afterwards. Shown reads the resulting menu back as
 * strings in the same form as the table's expected items, so that the two can be compared
 * directly. The handle LayOut returns must outlive the reading of the list, since two of the cases
 * depend on the file still being open elsewhere.
 */
#include "odd_link_files.h"

#include "link_list.h"

#include <algorithm>
#include <ostream>

namespace tessaly {
namespace {

using namespace std::literals;
using Items = std::vector<std::string>;

constexpr std::size_t kLongLineBytes = 10 * 1024 * 1024;
constexpr std::uint64_t kHugeLineBytes = 300ull * 1024 * 1024;
constexpr std::uint64_t kHugeFileBytes = 1024ull * 1024 * 1024;
// One more than 32 bits can count: with the 27 bytes of its first line the file is 4,294,967,323
// bytes long, whose low 32 bits alone would read as 27.
constexpr std::uint64_t kFourGigabytes = 4ull * 1024 * 1024 * 1024;
constexpr std::size_t kMegabyte = 1024 * 1024;
// Must stay above kLinesShown for the case to test the limit: here 7,234 lines lie past it.
constexpr int kManyLines = 40000;
constexpr int kLinesShown = 32766;  // the rest of a longer list is ignored
// A caption longer than a menu shows: its first 1,023 characters and "...".
constexpr std::size_t kCaptionShown = 1023;
constexpr char kEllipsis[] = "\u2026";
// The longest target the shell is handed: 2,083 characters, the longest URL.
constexpr std::size_t kLongestUrl = 2083;

// UTF-16 bytes of a text, little- or big-endian, after its byte-order mark.
std::string Utf16WithMark(std::u16string_view text, bool bigEndian = false) {
    // The mark is U+FEFF in the chosen byte order. Units are split by mask and shift, so the
    // result does not depend on the machine's own order: U+00E9 becomes E9 00 little-endian and 00
    // E9 big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Also serves LineOf300Megabytes, where the filler makes up the whole file: one line without an
// end or a comma.
std::string Nothing() { return {}; }
// What a list that is absent, empty or unreadable comes to. The separator heads the expected items
// of every case, so a list that adds nothing still leaves it.
Items OnlyTheSeparator() { return {kShownSeparator}; }

// A URL of exactly `length` characters.
std::string UrlOf(std::size_t length) {
    // The start takes 20 characters, so 2,083 leaves 2,063 for the run. The length must be at
    // least 20, or the unsigned subtraction wraps round to a huge count.
    const std::string start = "https://example.com/";
    return start + std::string(length - start.size(), 'a');
}

std::string ManyLines() {
    std::string contents;
    for (int line = 1; line <= kManyLines; ++line) contents += "Link " + std::to_string(line) + ",target\r\n";
    return contents;
}

Items FirstOfManyLines() {
    // Captions alone, numbered from 1 as in ManyLines; the two must spell them alike.
    Items items{kShownSeparator};
    for (int line = 1; line <= kLinesShown; ++line) items.push_back("Link " + std::to_string(line));
    return items;
}

// Appends the filler a block at a time; NULs as a hole, by moving the end.
void AppendFiller(const std::wstring& path, std::uint64_t bytes, char filler) {
    // OPEN_EXISTING means the contents must have been written first, even if they are empty. A
    // failure here or in a write below returns silently and leaves the file shorter than the case
    // asks.
    const ui::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return;
    LARGE_INTEGER end{};
    // Moving by zero from the end does two things: it places the writes after the contents, which
    // they would otherwise overwrite from the start, and it gives the present size in `end`.
    SetFilePointerEx(file.get(), {}, &end, FILE_END);
    if (filler == '\0') {
        end.QuadPart += static_cast<LONGLONG>(bytes);
        // SetEndOfFile cuts or extends at the current position, so the pointer has to move first.
        SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(file.get());
        return;
    }
    const std::string block(kMegabyte, filler);
    for (std::uint64_t left = bytes; left > 0;) {
        // The minimum is taken in 64 bits before narrowing, so a remainder beyond 4 GiB cannot
        // wrap; the block size keeps the result within a DWORD.
        const DWORD size = static_cast<DWORD>(std::min<std::uint64_t>(left, block.size()));
        DWORD written = 0;
        // A write that reports success but moves nothing would otherwise keep the loop going for
        // ever.
        if (!WriteFile(file.get(), block.data(), size, &written, nullptr) || written == 0) return;
        left -= written;
    }
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// cases stay valid. Contents and expectations are functions, which keeps the lists of megabytes
// out of memory until a case is run. Literals holding a NUL need the `s` suffix, since a plain
// char pointer would end at the first one.
const std::vector<OddListCase>& OddListCases() {
    static const std::vector<OddListCase> cases = {
        {"Missing", ListFile::Missing, Nothing, OnlyTheSeparator},
        {"Empty", ListFile::Written, Nothing, OnlyTheSeparator},
        {"Folder", ListFile::Folder, Nothing, OnlyTheSeparator},
        {"HeldExclusively", ListFile::HeldExclusively, [] { return "Home,x\r\n"s; }, OnlyTheSeparator},
        {"HeldForWritingByAnEditor", ListFile::HeldForWriting, [] { return "Home,x\r\nNext,y"s; },
         [] { return Items{kShownSeparator, "Home", "Next"}; }, [] { return Items{"x", "y"}; }},
        {"LfLineEnds", ListFile::Written, [] { return "a,1\nb,2\n"s; }, [] { return Items{kShownSeparator, "a", "b"}; }},
        {"CrLineEnds", ListFile::Written, [] { return "a,1\rb,2"s; }, [] { return Items{kShownSeparator, "a", "b"}; }},
        {"NulBytes", ListFile::Written, [] { return "Home,x\0y\r\nNul\0,t\r\n\0\r\nEnd,e"s; },
         [] { return Items{kShownSeparator, "Home", "Nul", "End"}; }},
        // Text without a byte-order mark that is not valid UTF-8 is read in
        // the ANSI code page, as it always was.
        {"HighBytes", ListFile::Written, [] { return "Caf\xE9,x\r\n\x80\xFF,y"s; },
         [] { return Items{kShownSeparator, FromAnsi("Caf\xE9"), FromAnsi("\x80\xFF")}; }},
        {"InvalidUtf8IsAnsi", ListFile::Written, [] { return "Caf\xC3\xA9,x\r\nBad\xC3(,y"s; },
         [] { return Items{kShownSeparator, FromAnsi("Caf\xC3\xA9"), FromAnsi("Bad\xC3(")}; }},
        {"Utf8WithMark", ListFile::Written, [] { return "\xEF\xBB\xBF" "Alpha,a\r\nBeta,b"s; },
         [] { return Items{kShownSeparator, "Alpha", "Beta"}; }},
        {"Utf8WithoutMark", ListFile::Written, [] { return "Caf\xC3\xA9,x\r\n\xE4\xB8\xAD\xE6\x96\x87,y"s; },
         [] { return Items{kShownSeparator, "Caf\u00E9", "\u4E2D\u6587"}; }},
        {"Utf8WithMarkCutOffAtTheEnd", ListFile::Written, [] { return "\xEF\xBB\xBF" "A,1\r\nB\xE4\xB8"s; },
         [] { return Items{kShownSeparator, "A", "B\uFFFD"}; }},
        {"Utf16LittleEndian", ListFile::Written, [] { return Utf16WithMark(u"Caf\u00E9,1\r\n\u4E2D,2\nC,3\rD,4"); },
         [] { return Items{kShownSeparator, "Caf\u00E9", "\u4E2D", "C", "D"}; }},
        {"Utf16BigEndian", ListFile::Written, [] { return Utf16WithMark(u"A,1\r\n-\r\nB,2", true); },
         [] { return Items{kShownSeparator, "A", kShownSeparator, "B"}; }},
        {"Utf16OddLength", ListFile::Written, [] { return Utf16WithMark(u"A,1\r\nB") + "x"; },
         [] { return Items{kShownSeparator, "A", "B\uFFFD"}; }},
        {"Utf16Nul", ListFile::Written, [] { return Utf16WithMark(u"Home,x"s + u'\0' + u"y\r\nEnd,e"); },
         [] { return Items{kShownSeparator, "Home", "End"}; }},
        // Of a line too long for a menu, the start; its target, out of
        // reach beyond what is kept of a line, is not opened.
        {"TenMegabyteLine", ListFile::Written, [] { return "L" + std::string(kLongLineBytes, 'x') + ",t"; },
         [] { return Items{kShownSeparator, "L" + std::string(kCaptionShown - 1, 'x') + kEllipsis}; },
         [] { return Items{}; }},
        {"LineOf300Megabytes", ListFile::Written, Nothing,
         [] { return Items{kShownSeparator, std::string(kCaptionShown, 'x') + kEllipsis}; }, nullptr, kHugeLineBytes,
         'x'},
        {"FileOfAGigabyte", ListFile::Written, [] { return "Huge,https://example.com/\r\n"s; },
         [] { return Items{kShownSeparator, "Huge"}; }, [] { return Items{"https://example.com/"}; }, kHugeFileBytes},
        // Past the most that is read of a file: what lies before it.
        {"FileOfFourGigabytes", ListFile::Written, [] { return "Huge,https://example.com/\r\n"s; },
         [] { return Items{kShownSeparator, "Huge"}; }, [] { return Items{"https://example.com/"}; }, kFourGigabytes},
        {"CaptionOfAMegabyte", ListFile::Written, [] { return std::string(kMegabyte, '\xFF') + ",x\r\nNext,y"; },
         [] { return Items{kShownSeparator, FromAnsi(std::string(kCaptionShown, '\xFF')) + kEllipsis, "Next"}; },
         [] { return Items{"y"}; }},
        // Targets the shell is never handed: longer than the longest URL, or
        // holding what no path or URL holds. Their items stay where they are.
        {"TargetsAtAndPastTheLongest", ListFile::Written,
         [] { return "At," + UrlOf(kLongestUrl) + "\r\nPast," + UrlOf(kLongestUrl + 1) + "\r\nAfter,z"; },
         [] { return Items{kShownSeparator, "At", "Past", "After"}; },
         [] { return Items{UrlOf(kLongestUrl), "z"}; }},
        {"TargetsWithQuotesOrControlCharacters", ListFile::Written,
         [] {
             // One reason for refusal a line: quotes in X and Y, a tab in T, an escape in E, 0x7F
             // in D. Ok has none of these and comes last, which shows that refused targets do not
             // stop the lines after them.
             return "X,C:\\windows\\system32\\cmd.exe\" /c echo hi> C:\\x.txt & rem \"\r\n"
                    "Y,C:\\some\\rec.exe\" second \"third\r\n"
                    "T,C:\\a\tb.htm\r\nE,http://example.com/\x1B[0m\r\nD,C:\\a\x7F.htm\r\nOk,C:\\ok.htm"s;
         },
         [] { return Items{kShownSeparator, "X", "Y", "T", "E", "D", "Ok"}; }, [] { return Items{"C:\\ok.htm"}; }},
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

// The caller owns the returned handle, and the file stays held for as long as it does. For kinds
// that hold nothing the handle is empty.
ui::UniqueFile LayOut(const testing_support::TempFolder& folder, const OddListCase& oddCase) {
    const std::wstring path = folder.File(L"URL.txt");
    switch (oddCase.kind) {
        case ListFile::Missing: break;
        case ListFile::Written: folder.Write(L"URL.txt", oddCase.contents()); break;
        case ListFile::Folder: CreateDirectoryW(path.c_str(), nullptr); break;
        case ListFile::HeldExclusively: {
            folder.Write(L"URL.txt", oddCase.contents());
            // Share mode 0 makes other attempts to open the file for reading or writing fail until
            // this handle closes.
            return ui::UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        }
        case ListFile::HeldForWriting: {
            folder.Write(L"URL.txt", oddCase.contents());
            // Because this handle has write access, a reader gets in only if its own share mode
            // allows writing; one that shares reading alone is refused.
            return ui::UniqueFile(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        }
    }
    // The held kinds have returned by now, so filler never reaches them.
    if (oddCase.fillerBytes) AppendFiller(path, oddCase.fillerBytes, oddCase.filler);
    return {};
}

// Goes by position, as separators have no caption to look up. An invalid menu counts as -1 items
// and gives an empty list.
std::vector<std::string> Shown(HMENU links) {
    std::vector<std::string> shown;
    for (int position = 0, count = GetMenuItemCount(links); position < count; ++position) {
        if (testing_support::IsSeparator(testing_support::ItemAt(links, position))) {
            shown.push_back(kShownSeparator);
            continue;
        }
        const UINT item = static_cast<UINT>(position);
        // The first call returns the length without the terminating NUL, the second the number of
        // characters copied. For "Home" that is 4, a buffer of 5, then 4 again, so the resize
        // drops the terminator. An empty caption comes out as an empty string.
        std::wstring caption(static_cast<std::size_t>(GetMenuStringW(links, item, nullptr, 0, MF_BYPOSITION)) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(
            GetMenuStringW(links, item, caption.data(), static_cast<int>(caption.size()), MF_BYPOSITION)));
        shown.push_back(testing_support::Narrow(caption));
    }
    return shown;
}

// The expected text depends on the machine's ANSI code page, so it is converted at run time
// instead of being spelled out in the table. The first call measures and the second converts;
// empty input gives empty text.
std::string FromAnsi(std::string_view bytes) {
    const int length = static_cast<int>(bytes.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, wide.data(), static_cast<int>(wide.size()));
    return testing_support::Narrow(wide);
}

// Two listings compare equal only if names, sizes, write times and attributes all agree, so a file
// rewritten with the same bytes can still show by its time. An empty folder gives an empty string,
// distinct from a folder that cannot be searched.
std::string FolderListing(const std::wstring& folder) {
    std::vector<std::string> entries;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return "(no folder)";
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // Widened before the shift, as shifting a 32-bit value by 32 is undefined.
        const ULONGLONG size = ULONGLONG{found.nFileSizeHigh} << 32 | found.nFileSizeLow;
        const ULONGLONG written = ULONGLONG{found.ftLastWriteTime.dwHighDateTime} << 32 | found.ftLastWriteTime.dwLowDateTime;
        entries.push_back(testing_support::Narrow(name) + ": " + std::to_string(size) + " bytes, written at " +
                          std::to_string(written) + ", attributes " + std::to_string(found.dwFileAttributes));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The order in which the system finds files is not guaranteed, so sorting keeps equal folders
    // equal as text.
    std::sort(entries.begin(), entries.end());
    std::string listing;
    for (const std::string& entry : entries) listing += entry + "\n";
    return listing;
}

// GoogleTest finds this by the argument's namespace and names the case in its messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const OddListCase& oddCase, std::ostream* out) { *out << oddCase.name; }

}  // namespace tessaly

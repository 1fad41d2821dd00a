/*
 * Finds the list in the program's own folder and streams it from disk into the link list reader.
 * An empty string means "no path" at each step, from ProgramPath through LinkListBeside to
 * ReadLinkFile, which then reads nothing. ReadLinkFile lends its open file to a FileSource and
 * passes AnsiToUtf16 along for lines in the system's code page.
 */
#include "link_file.h"

#include "wide_text.h"
#include "ui/handles.h"

#include <algorithm>
#include <climits>

namespace tessaly {
namespace {

constexpr wchar_t kLinkListName[] = L"\\URL.txt";
// The longest path the wide file functions take, in its long form.
constexpr std::size_t kLongestPath = 32767;
constexpr std::wstring_view kLongForm = L"\\\\?\\";
constexpr std::wstring_view kLongUncForm = L"\\\\?\\UNC\\";
constexpr std::wstring_view kUncStart = L"\\\\";

static_assert(kLongestLine < INT_MAX, "a line's length fits the conversion functions' int");

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is truncated and the buffer's size returned, so only a smaller
        // length proves the path whole. The buffer doubles from 260 and the last try is at 33280,
        // the first size above kLongestPath.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() > kLongestPath) return {};
        path.resize(path.size() * 2);  // the path was cut short
    }
}

// A path of MAX_PATH characters or more in the form that needs no long-path
// support from the system: "\\?\C:\..." or "\\?\UNC\server\share\...".
std::wstring LongForm(std::wstring path) {
    // This test comes before the UNC one because a long-form path also begins with two backslashes
    // and would be given a second prefix.
    if (path.size() < MAX_PATH || path.starts_with(kLongForm)) return path;
    if (path.starts_with(kUncStart)) return std::wstring(kLongUncForm) + path.substr(kUncStart.size());
    return std::wstring(kLongForm) + path;
}

class FileSource final : public ByteSource {
public:
    explicit FileSource(HANDLE file) : file_(file) {}
    std::optional<std::size_t> Read(std::span<char> buffer) override {
        DWORD read = 0;
        // A buffer beyond the DWORD range gets a shorter read, which the caller must accept
        // anyway.
        const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
        if (!ReadFile(file_, buffer.data(), size, &read, nullptr)) return std::nullopt;
        return read;
    }

private:
    // Borrowed and not closed here: the handle must stay open as long as this source is read.
    HANDLE file_;
};

}  // namespace

std::wstring LinkListBeside(std::wstring_view programPath) {
    const std::size_t folderEnd = programPath.find_last_of(L'\\');
    // Without a folder, "\URL.txt" would name the root of the current drive.
    if (folderEnd == std::wstring_view::npos) return {};
    return LongForm(std::wstring(programPath.substr(0, folderEnd)) + kLinkListName);
}

std::wstring LinkListBesideProgram() { return LinkListBeside(ProgramPath()); }

LinkText AnsiToUtf16(std::string_view line) {
    const int length = static_cast<int>(line.size());
    // The first call measures and the second fills. With an explicit length no terminator is
    // counted, and an empty line measures 0 and returns empty text.
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, line.data(), length, nullptr, 0);
    if (wideLength <= 0) return {};
    LinkText text(static_cast<std::size_t>(wideLength), u'\0');
    MultiByteToWideChar(CP_ACP, 0, line.data(), length, WideText(text), wideLength);
    return text;
}

void ReadLinkFile(const std::wstring& path, const LinkReceiver& receiver) {
    if (path.empty()) return;
    const ui::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return;
    FileSource source(file.get());
    ReadLinkSource(source, receiver, &AnsiToUtf16);
}

}  // namespace tessaly

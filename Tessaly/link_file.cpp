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

std::wstring ProgramPath(const LinkFileCalls& calls) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = calls.moduleFileName(nullptr, path.data(), static_cast<DWORD>(path.size()));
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

// Reads the file with overlapped reads, so that a read that does not come
// can be given up: each waits for what is left of kLongestWaitForTheList,
// and is cancelled when that runs out.
class FileSource final : public ByteSource {
public:
    FileSource(HANDLE file, HANDLE done, const LinkFileCalls& calls) : file_(file), done_(done), calls_(calls) {}

    Result Read(std::span<char> buffer) override {
        const ULONGLONG start = calls_.tickCount();
        const Result result = ReadWithin(buffer, kWaitMs > waited_ ? static_cast<DWORD>(kWaitMs - waited_) : 0);
        waited_ += calls_.tickCount() - start;
        return result;
    }

private:
    static constexpr ULONGLONG kWaitMs = static_cast<ULONGLONG>(kLongestWaitForTheList.count());

    Result ReadWithin(std::span<char> buffer, DWORD waitMs) {
        if (waitMs == 0) return {Outcome::TimedOut};
        OVERLAPPED overlapped{};
        // Where a file has places, the next bytes' place; a pipe or a device has none.
        overlapped.Offset = static_cast<DWORD>(offset_);
        overlapped.OffsetHigh = static_cast<DWORD>(offset_ >> 32);
        overlapped.hEvent = done_;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
        DWORD error = calls_.readFile(file_, buffer.data(), size, nullptr, &overlapped) ? ERROR_SUCCESS : GetLastError();
        if (error == ERROR_IO_PENDING) {
            // Given up, the read is cancelled; the buffer is the read's until
            // it has ended, cancelled or done, which GetOverlappedResult
            // waits for. What it brought before the cancel still counts.
            if (WaitForSingleObject(done_, waitMs) != WAIT_OBJECT_0) CancelIoEx(file_, &overlapped);
            error = ERROR_SUCCESS;
        }
        DWORD read = 0;
        if (error == ERROR_SUCCESS && !GetOverlappedResult(file_, &overlapped, &read, TRUE)) error = GetLastError();
        switch (error) {
            case ERROR_SUCCESS: break;
            // The end of a file, and of a pipe whose writer has gone.
            case ERROR_HANDLE_EOF:
            case ERROR_BROKEN_PIPE: return {Outcome::End};
            case ERROR_OPERATION_ABORTED: return {Outcome::TimedOut};  // cancelled above
            default: return {Outcome::Failed};
        }
        if (read == 0) return {Outcome::End};
        offset_ += read;
        return {Outcome::Read, read};
    }

    HANDLE file_;
    HANDLE done_;  // the event each read signals
    const LinkFileCalls& calls_;
    ULONGLONG offset_ = 0;
    ULONGLONG waited_ = 0;  // milliseconds, in the reads so far
};

}  // namespace

std::wstring LinkListBeside(std::wstring_view programPath) {
    const std::size_t folderEnd = programPath.find_last_of(L'\\');
    // Without a folder, "\URL.txt" would name the root of the current drive.
    if (folderEnd == std::wstring_view::npos) return {};
    return LongForm(std::wstring(programPath.substr(0, folderEnd)) + kLinkListName);
}

std::wstring LinkListBesideProgram(const LinkFileCalls& calls) { return LinkListBeside(ProgramPath(calls)); }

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

void ReadLinkFile(const std::wstring& path, const LinkReceiver& receiver, const LinkFileCalls& calls) {
    if (path.empty()) return;
    // OPEN_EXISTING: a list that is not there is never made. Reading alone,
    // which a user who may not write there (a program under Program Files)
    // is given. Every sharing allowed: an editor may write the file, or save
    // it by replacing it, while it is read.
    const ui::UniqueFile file(calls.createFile(path.c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OVERLAPPED,
                                               nullptr));
    if (!file) return;
    const ui::UniqueKernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done) return;
    FileSource source(file.get(), done.get(), calls);
    ReadLinkSource(source, receiver, &AnsiToUtf16);
}

}  // namespace tessaly

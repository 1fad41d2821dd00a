#include "link_file.h"

#include "ui/handles.h"

namespace tessaly {
namespace {

constexpr wchar_t kLinkListName[] = L"\\URL.txt";

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // the path was cut short
    }
}

class FileSource final : public ByteSource {
public:
    explicit FileSource(HANDLE file) : file_(file) {}
    std::optional<std::size_t> Read(std::span<char> buffer) override {
        DWORD read = 0;
        if (!ReadFile(file_, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) return std::nullopt;
        return read;
    }

private:
    HANDLE file_;
};

}  // namespace

std::wstring LinkListBeside(std::wstring_view programPath) {
    const std::size_t folderEnd = programPath.find_last_of(L'\\');
    // Without a folder, "\URL.txt" would name the root of the current drive.
    if (folderEnd == std::wstring_view::npos) return {};
    return std::wstring(programPath.substr(0, folderEnd)) + kLinkListName;
}

std::wstring LinkListBesideProgram() { return LinkListBeside(ProgramPath()); }

std::string AnsiToUtf8(std::string_view line) {
    const int length = static_cast<int>(line.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, line.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, line.data(), length, wide.data(), wideLength);
    const int utf8Length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), utf8Length, nullptr, nullptr);
    return utf8;
}

void ReadLinkFile(const std::wstring& path, const LinkReceiver& receiver) {
    if (path.empty()) return;
    const ui::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return;
    FileSource source(file.get());
    ReadLinkSource(source, receiver, &AnsiToUtf8);
}

}  // namespace tessaly

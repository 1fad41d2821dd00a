#include "link_file.h"

#include "ui/handles.h"

#include <vector>

namespace tessaly {
namespace {

constexpr wchar_t kLinkListName[] = L"\\URL.txt";
constexpr DWORD kChunkBytes = 64 * 1024;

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

}  // namespace

std::wstring LinkListBesideProgram() {
    std::wstring path = ProgramPath();
    const std::size_t folderEnd = path.find_last_of(L'\\');
    path.resize(folderEnd == std::wstring::npos ? 0 : folderEnd);
    return path + kLinkListName;
}

void ReadLinkFile(const std::wstring& path, const LinkReceiver& receiver) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const ui::UniqueKernelHandle closer(file);

    LinkListReader reader(receiver);
    std::vector<char> chunk(kChunkBytes);
    DWORD read = 0;
    while (ReadFile(file, chunk.data(), kChunkBytes, &read, nullptr) && read > 0) {
        if (!reader.Feed({chunk.data(), read})) return;
    }
    reader.Finish();
}

}  // namespace tessaly

#include "system_library.h"

#include <cstring>

namespace ui {

HMODULE LoadSystemLibrary(const char* name) {
    // A plain buffer, not std::string: programs that have no other use for
    // the standard strings would link their error paths, some 90 KB.
    char path[MAX_PATH] = {};
    const UINT folder = GetSystemDirectoryA(path, MAX_PATH);
    const std::size_t length = std::strlen(name);
    if (folder == 0 || folder + 1 + length >= MAX_PATH) return nullptr;
    path[folder] = '\\';
    std::memcpy(path + folder + 1, name, length + 1);
    return LoadLibraryA(path);
}

}  // namespace ui

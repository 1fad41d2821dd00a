#include "system_library.h"

#include "system_calls.h"

namespace ui {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Windows 8 and later, and Windows 7 with KB2533623, which also taught
// LoadLibraryEx the LOAD_LIBRARY_SEARCH_* flags (a test's System() may
// answer as Windows 7 without it does: none).
SetDefaultDllDirectoriesFunction SetDefaultDllDirectoriesOfTheSystem() {
    const FARPROC address = System().GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    return reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(address));
}

// Appends the ASCII name to the `length` characters in `path`; false if the
// whole would not fit in MAX_PATH.
bool Append(wchar_t (&path)[MAX_PATH], UINT length, const char* name) {
    for (; *name; ++name) {
        if (length + 1 >= MAX_PATH) return false;
        path[length++] = static_cast<unsigned char>(*name);
    }
    path[length] = L'\0';
    return true;
}

}  // namespace

void RestrictDllSearchToSystemFolder() {
    const SetDefaultDllDirectoriesFunction setDefault = SetDefaultDllDirectoriesOfTheSystem();
    if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    // Without it the program's own folder is searched first whatever we do;
    // the current folder, often a document's, at least leaves the search.
    SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const char* name) {
    // A plain buffer, not std::wstring: programs that have no other use for
    // the standard strings would link their error paths, some 90 KB.
    wchar_t path[MAX_PATH];
    if (SetDefaultDllDirectoriesOfTheSystem()) {
        if (!Append(path, 0, name)) return nullptr;
        return LoadLibraryExW(path, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    // The full path; its folder then replaces the program's at the head of
    // the search for the DLLs this one imports.
    const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
    if (folder == 0 || folder + 1 >= MAX_PATH) return nullptr;
    path[folder] = L'\\';
    if (!Append(path, folder + 1, name)) return nullptr;
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace ui

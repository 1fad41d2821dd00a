// A stand-in for a DLL that someone leaves beside a program under the name of
// one that Windows, or Wine, loads by name. It only records that it was
// loaded: each process that loads it appends a line to planted.log beside
// it, the DLL's own path and the program's, a tab between them. Then it
// declines to stay, so that the load fails as a broken file's would, and
// nothing calls the functions it lacks (it has none). Built without the C
// runtime, so that nothing of it runs but this.
#include <windows.h>

namespace {

constexpr wchar_t kLogName[] = L"planted.log";

// The length of the folder part of `path`, its last backslash included.
DWORD FolderLength(const wchar_t* path, DWORD length) {
    while (length > 0 && path[length - 1] != L'\\') --length;
    return length;
}

void Record(HINSTANCE self) {
    // "<dll>\t<exe>\n", each path at most MAX_PATH characters.
    wchar_t line[2 * MAX_PATH + 2];
    const DWORD dll = GetModuleFileNameW(self, line, MAX_PATH);
    if (dll == 0 || dll >= MAX_PATH) return;
    line[dll] = L'\t';
    const DWORD exe = GetModuleFileNameW(nullptr, line + dll + 1, MAX_PATH);
    if (exe == 0 || exe >= MAX_PATH) return;
    const DWORD length = dll + 1 + exe;
    line[length] = L'\n';

    // The DLL's folder, from the line, and the log's name after it.
    wchar_t log[MAX_PATH + sizeof kLogName / sizeof kLogName[0]];
    lstrcpynW(log, line, static_cast<int>(FolderLength(line, dll)) + 1);
    lstrcatW(log, kLogName);

    const HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line, (length + 1) * sizeof(wchar_t), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

// Records the load and answers FALSE: not loaded after all.
extern "C" BOOL WINAPI PlantedEntry(HINSTANCE self, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    Record(self);
    return FALSE;
}

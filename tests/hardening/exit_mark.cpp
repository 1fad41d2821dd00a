// A DLL that leaves a mark when the process that loaded it ends by the road
// of ExitProcess, which runs every DLL's detach code: it creates the file
// that the environment variable MENU_DEMOS_EXIT_MARK names. A process
// ended by TerminateProcess runs no detach code and leaves none. Built
// without the C runtime, so that nothing of it runs but this.
#include <windows.h>

namespace {

constexpr wchar_t kMarkVariable[] = L"MENU_DEMOS_EXIT_MARK";

void LeaveMark() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kMarkVariable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace

// `ending` is non-null when the process is ending, rather than the DLL being unloaded.
extern "C" BOOL WINAPI ExitMarkEntry(HINSTANCE, DWORD reason, void* ending) {
    if (reason == DLL_PROCESS_DETACH && ending) LeaveMark();
    return TRUE;
}

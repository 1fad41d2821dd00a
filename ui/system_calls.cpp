/*
 * Builds the process's one table of system calls on first use and shares it by mutable reference.
 */
#include "system_calls.h"

namespace ui {

SystemCalls& System() {
    static SystemCalls calls = [] {
        SystemCalls system;
        // Asks the system directly: a replacement put in the table's GetProcAddress does not
        // affect this lookup.
        const FARPROC getDpiForWindow = ::GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow");
        system.GetDpiForWindow = reinterpret_cast<UINT(WINAPI*)(HWND)>(reinterpret_cast<void (*)()>(getDpiForWindow));
        return system;
    }();
    return calls;
}

}  // namespace ui

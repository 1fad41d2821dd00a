// The stack protector's guard and what a failed check does, for every exe of
// the MinGW-w64 builds, in place of libssp's (cmake/WindowsProgram.cmake).
// libssp seeds its guard with CryptGenRandom before WinMain: that loads the
// system's cryptographic providers into every program, some 450 KiB and a
// few percent of its start-up, before the program can confine the DLL
// search to the system folder (under Wine, bcrypt.dll and crypt32.dll then
// come from the program's folder if they are there). This seeds the guard
// as MSVC's runtime seeds its /GS cookie, from what differs between
// processes and between starts, and loads nothing. The checked string
// functions of _FORTIFY_SOURCE still come from libssp; their failure is
// this file's too, so that none of libssp's guard is linked.
#include <windows.h>

#include <cstdint>

extern "C" {

// Read by every function the protector guards, on entry and on return.
std::uintptr_t __stack_chk_guard = 0;

// A guarded function found its frame overwritten: nothing more of the
// program may run, not even an exception handler.
__attribute__((noreturn)) void __stack_chk_fail() {
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    __builtin_unreachable();
}

// A checked string function was asked to write past its buffer. (string.h
// declares it too, with GCC's noreturn attribute, which clang then wants here.)
__attribute__((noreturn)) void __chk_fail() {
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    __builtin_unreachable();
}

}  // extern "C"

namespace {

std::uintptr_t Mixed(std::uint64_t value) {
    return static_cast<std::uintptr_t>(value) ^ static_cast<std::uintptr_t>(value >> 32);
}

// Run among the constructors, from the runtime's start-up code, which has no
// guarded frame that could be live while the guard changes; unguarded itself
// for the same reason.
__attribute__((constructor, no_stack_protector)) void SeedStackGuard() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    std::uintptr_t guard = now.dwLowDateTime ^ now.dwHighDateTime ^ GetCurrentProcessId() ^ GetCurrentThreadId() ^
                           Mixed(GetTickCount64()) ^ Mixed(static_cast<std::uint64_t>(counter.QuadPart));
    // Where the stack and the image lie, which address space layout
    // randomization chooses anew at each start.
    guard ^= reinterpret_cast<std::uintptr_t>(&now) ^ reinterpret_cast<std::uintptr_t>(&__stack_chk_guard);
    __stack_chk_guard = guard != 0 ? guard : ~guard;
}

}  // namespace

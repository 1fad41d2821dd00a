// A program that overruns a buffer as its one argument says, for the
// hardening test: "stack" writes past an array on the stack, "copy" copies
// past one through memcpy, whose size the compiler knows. "guard" overruns
// nothing and ends with the low 32 bits of the stack protector's guard as
// its exit code. Ends with 0 if no check stopped it. It first loads
// exit_mark.dll, whose detach code leaves a mark if the process ends by
// the road that runs it.
#include <windows.h>

#include <cstdint>
#include <cstring>

extern "C" std::uintptr_t __stack_chk_guard;

namespace {

constexpr std::size_t kBufferBytes = 16;
// Past the buffer by as much again: over the guard, whatever lies between.
constexpr std::size_t kOverrunBytes = 2 * kBufferBytes;

// The count comes from outside the function, so that the compiler cannot see
// the overrun coming and refuse to build it.
volatile std::size_t g_count = kOverrunBytes;

__attribute__((noinline)) void OverrunOnTheStack() {
    char buffer[kBufferBytes];
    for (std::size_t i = 0; i < g_count; ++i) buffer[i] = 'x';
    // Read back, so that the writes are not dropped.
    volatile char last = buffer[g_count - 1];
    (void)last;
}

__attribute__((noinline)) void OverrunThroughMemcpy() {
    char source[kOverrunBytes] = {};
    char buffer[kBufferBytes];
    std::memcpy(buffer, source, g_count);
    volatile char first = buffer[0];
    (void)first;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    if (!LoadLibraryW(L"exit_mark.dll")) return 2;
    if (std::strcmp(commandLine, "stack") == 0) OverrunOnTheStack();
    if (std::strcmp(commandLine, "copy") == 0) OverrunThroughMemcpy();
    if (std::strcmp(commandLine, "guard") == 0) return static_cast<int>(static_cast<std::uint32_t>(__stack_chk_guard));
    return 0;
}

#include "wait.h"

#include "window_test_support.h"

namespace testing_support {
namespace {

constexpr DWORD kPollMs = 10;

// Waits up to `ms` for this thread's input, then handles whatever came.
void HandleMessagesFor(DWORD ms) {
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpMessages();
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return condition();
        HandleMessagesFor(kPollMs);
    }
}

bool RoundTrip(HWND window, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    // Not SMTO_ABORTIFHUNG: a program that has just finished a long load step
    // counts as hung until it next reads its queue, though it is about to.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

void QuietPeriod(DWORD ms) {
    const DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < ms; waited = GetTickCount() - start) HandleMessagesFor(ms - waited);
}

}  // namespace testing_support

// Waiting in tests: on a condition, polled with a generous timeout, never for
// a fixed time. A loaded machine makes every step slower; none of them may
// then fail.
#pragma once

#include <windows.h>

#include <functional>

namespace testing_support {

// Long enough for any step on a busy two-core machine; a hang still fails fast.
inline constexpr DWORD kWaitTimeoutMs = 20000;

// Polls `condition`, handling this thread's messages between polls, until it
// holds or the timeout has passed. True if it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kWaitTimeoutMs);

// Sends WM_NULL to the window and waits for the answer: the window's thread
// has come back to reading its queue since everything posted to it before.
// False if it did not answer in time.
bool RoundTrip(HWND window, DWORD timeoutMs = kWaitTimeoutMs);

// The one wait of a fixed length, and only for checks that something does
// not happen (no second start, no extra window), after proof that the input
// was handled: lets `ms` pass while handling this thread's messages.
void QuietPeriod(DWORD ms);

}  // namespace testing_support

// Driving the About dialog from a test. In-process: run code that opens the
// dialog modally, and take steps against it, one timer tick each, while it is
// open; a step that waits runs again each tick until what it waits for has
// happened. Keys and clicks come from input.h.
#pragma once

#include "tests/support/wait.h"
#include "ui/handles.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace about::testing {

inline constexpr const char* kDialogCaption = "About The Author";

// Where OwnerWindow() puts the window that the dialog is opened over.
inline constexpr RECT kOwnerFrame{200, 150, 700, 550};

// A plain visible top-level window of this thread, at kOwnerFrame, for the
// dialog to open over.
ui::UniqueWindow OwnerWindow();

// One step against the open dialog.
using Step = std::function<void(HWND dialog)>;

// The About dialog that the calling thread shows, or null.
HWND FindAuthorDialog();

// Calls `open`, which shows the dialog modally and returns once it is
// closed. While the dialog is shown, runs the steps one per timer tick, so
// that what a step posts is handled before the next one runs. If the dialog
// is still open long after the last step (kWaitTimeoutMs), ends it and
// returns false.
bool WhileOpen(const std::function<void()>& open, std::vector<Step> steps);

// A step that waits: it runs on every tick until `ready` holds, and then
// runs `then` (if any) in that same tick, and the next step follows. If
// `ready` still does not hold after the timeout, the test fails with `what`
// and what `seen` reports, `then` runs all the same, and the steps go on.
Step When(std::string what, std::function<bool(HWND dialog)> ready, std::function<std::string(HWND dialog)> seen,
          Step then, DWORD timeoutMs = testing_support::kWaitTimeoutMs);
// The same with nothing to run after.
Step WaitFor(std::string what, std::function<bool(HWND dialog)> condition,
             std::function<std::string(HWND dialog)> seen, DWORD timeoutMs = testing_support::kWaitTimeoutMs);

// A message this thread took from its queue: what it was, for which window,
// and where the pointer was then.
struct TakenInput {
    UINT message;
    HWND window;
    WPARAM wParam;
    POINT pointer;  // on the screen
};
// The mouse and key messages this thread has taken from its queue since the
// first call (which starts recording them). A message is on the list once
// the loop has taken it; by the next tick it has been handled.
const std::vector<TakenInput>& InputTaken();

// Steps that give input and wait until the dialog has taken it, so that the
// step after them sees it handled, whether or not it changed anything.
// Moves the pointer to where `screenPoint` says, and waits for PointerHandled.
void AddPointerMove(std::vector<Step>& steps, std::function<POINT(HWND dialog)> screenPoint);
// Whether the last pointer move that a window of the dialog took is where
// the last AddPointerMove put the pointer. Wine may deliver a late move from
// the old place after the move to the new one; this then moves the pointer
// to the new place again, and a later call sees that move taken. A check of
// what the pointer did runs when this holds (see When), in the same tick.
bool PointerTaken(HWND dialog);
// Whether the dialog has handled the last pointer move: PointerTaken, and
// no input waits in this thread's queue that could change what it did.
// What the move does is then done, and is checked once.
bool PointerHandled(HWND dialog);
// Whether this thread's queue holds nothing but timers: whatever was sent or
// posted before, its paint included, has been handled.
bool QueueIdle(HWND dialog);
// Where the pointer was put and where the dialog's last move was, for a
// failure message.
std::string PointerSeen(HWND dialog);
// Posts the key (with Alt: Alt+key) to the window that `target` names, and
// waits until that window has taken its key-down message.
void AddKey(std::vector<Step>& steps, std::function<HWND(HWND dialog)> target, UINT key, bool alt = false);

// Chooses "About The Author" in the menu bar of `window`, as its menu would,
// and checks that the About dialog opens modally over it: owned by it, with
// `window` disabled while it is open and enabled again once Enter closes it.
void ExpectMenuOpensAuthorDialog(HWND window);

// The control with this id anywhere inside the dialog.
HWND ControlOf(HWND dialog, int id);

// What the system sends a window of this thread as the pointer moves over
// it, without moving the pointer: WM_SETCURSOR, which names the window and
// the move, and the move itself.
void SendPointerMove(HWND window);

// Posts Enter to the control that has the focus (in this thread).
void PressEnter();

// The text colour the dialog gives a text box: what its painting uses.
COLORREF TextColourOf(HWND textBox);

}  // namespace about::testing

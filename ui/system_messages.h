// Messages that only the system sends, and what comes of one that another
// program sends or posts instead. Posted, such a message is in the queue of
// the window's thread, where nothing of the system's ever puts it: whichever
// loop takes it (the program's own, a dialog's, a menu's, a message box's)
// hands it on as WM_NULL. Sent, it cannot be told from the system's by how it
// came; each window tells what it can from its own state (form.h, dpi.h).
#pragma once

#include "handles.h"

namespace ui {

// Whether the system only ever sends `message`, never posts it: a window's
// making and end, a dialog's start, a change of DPI, the pointer over a
// window, the dialog manager's question about keys, an accessibility
// client's request (which asks for an answer that a posted one never takes).
bool IsOnlyEverSent(UINT message);

// While it lives, each message that IsOnlyEverSent names and that the
// calling thread takes from its queue, in any of its loops, reaches its
// window as WM_NULL.
class PostedSystemMessageFilter {
public:
    PostedSystemMessageFilter();
    PostedSystemMessageFilter(const PostedSystemMessageFilter&) = delete;
    PostedSystemMessageFilter& operator=(const PostedSystemMessageFilter&) = delete;

    explicit operator bool() const { return static_cast<bool>(hook_); }

private:
    UniqueHook hook_;
};

// The system takes a window off the screen before it destroys it: a
// WM_DESTROY or WM_NCDESTROY that comes while the window is visible was sent
// by another program, and the window is not going.
bool IsStrayEnd(HWND window, UINT message);

}  // namespace ui

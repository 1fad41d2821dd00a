// What a form holds for assistive technology: its accessible object (see
// accessible_object.h), made when a client first asks for it with
// WM_GETOBJECT, and cut off from its clients when the window goes. Until a
// client asks, nothing of COM or of the accessibility DLLs is loaded.
#pragma once

#include "handles.h"

#include <windows.h>

namespace ui {

class AccessibleObject;
class FormView;

class AccessibleLink {
public:
    AccessibleLink();
    // Disconnects the object, if the window has not already done so.
    ~AccessibleLink();
    AccessibleLink(const AccessibleLink&) = delete;
    AccessibleLink& operator=(const AccessibleLink&) = delete;

    // The answer to WM_GETOBJECT: the form's object for OBJID_CLIENT, made on
    // the first request, with COM started on this thread for it; 0 for any
    // other object, or if it cannot be made, which leaves the answer to the
    // system.
    LRESULT Answer(const FormView& form, WPARAM wParam, LPARAM lParam);
    // The window is going: the object answers no client from now on, and
    // no new one is made until a window is attached again.
    void Disconnect();
    // A window is attached to the form: clients may be answered.
    void Open() { windowGone_ = false; }

private:
    UniqueCom<AccessibleObject> object_;
    // Between WM_DESTROY and the window's end its children may still ask.
    bool windowGone_ = false;
};

}  // namespace ui

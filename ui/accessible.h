// What a form holds for assistive technology: its accessible object (see
// accessible_object.h), made when a client first asks for it with
// WM_GETOBJECT, and cut off from its clients when the window goes. Until a
// client asks, nothing of COM or of the accessibility DLLs is loaded.
#pragma once

#include "handles.h"

#include <windows.h>

#include <array>
#include <cstddef>

namespace ui {

class AccessibleObject;
class FormView;
struct AccessibilityLibrary;

// The answers to WM_GETOBJECT that no client has taken yet. A client takes
// its answer (ObjectFromLresult) as soon as SendMessage returns; one that
// never does would leave it behind for the whole session. Under Wine each
// answer holds a global atom of the session's (some 16,000 in all) until it
// is taken: a program that asks without taking would leave none for others,
// which then cannot register a window class. So at most kMostWaiting wait at
// a time; the oldest is taken back by the window itself to make room for a
// new one, and all of them when the window goes.
class WaitingAnswers {
public:
    // Enough for as many clients asking at the same moment; a screen reader
    // asks once for a window and keeps the object.
    static constexpr std::size_t kMostWaiting = 4;

    // Forgets the answers that clients have taken, and takes back the oldest
    // of the others if there would be no room for one more.
    void MakeRoom(const AccessibilityLibrary& library);
    // Remembers an answer just given, if it is one that can be seen waiting.
    void Add(LRESULT answer, WPARAM wParam);
    // Takes back every answer still waiting.
    void TakeBackAll(const AccessibilityLibrary& library);

private:
    // Wine's answer is a global atom that names it; the name tells it from an
    // atom of the same number made after the answer was taken.
    static constexpr std::size_t kNameLength = 256;  // an atom's name, and its end
    struct Answer {
        LRESULT value;
        WPARAM wParam;
        std::array<wchar_t, kNameLength> name;
    };
    static bool Waits(const Answer& answer);
    void TakeBack(std::size_t index, const AccessibilityLibrary& library);
    void Remove(std::size_t index);

    std::array<Answer, kMostWaiting> answers_{};  // oldest first
    std::size_t count_ = 0;
};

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
    WaitingAnswers waiting_;
    // Between WM_DESTROY and the window's end its children may still ask.
    bool windowGone_ = false;
};

}  // namespace ui

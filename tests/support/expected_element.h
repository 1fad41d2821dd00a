// An element an accessibility client should find in a window, as the tests
// read the windows' layouts: its name, its role and its place.
#pragma once

#include "expectations.h"

namespace testing_support {

// Role numbers as MSAA defines them.
inline constexpr long kStaticText = 41;   // ROLE_SYSTEM_STATICTEXT
inline constexpr long kGrouping = 20;     // ROLE_SYSTEM_GROUPING
inline constexpr long kText = 42;         // ROLE_SYSTEM_TEXT
inline constexpr long kPushButton = 43;   // ROLE_SYSTEM_PUSHBUTTON
inline constexpr long kClient = 10;       // ROLE_SYSTEM_CLIENT
inline constexpr long kWindowRole = 9;    // ROLE_SYSTEM_WINDOW

// State bits as MSAA defines them.
inline constexpr long kUnavailable = 0x1;    // STATE_SYSTEM_UNAVAILABLE
inline constexpr long kFocused = 0x4;        // STATE_SYSTEM_FOCUSED
inline constexpr long kReadOnly = 0x40;      // STATE_SYSTEM_READONLY
inline constexpr long kDefault = 0x100;      // STATE_SYSTEM_DEFAULT
inline constexpr long kInvisible = 0x8000;   // STATE_SYSTEM_INVISIBLE
inline constexpr long kFocusable = 0x100000; // STATE_SYSTEM_FOCUSABLE

// A child of a window as the tests expect it: its name and role, and its
// place in the client area of the window that holds it, stated at 96 DPI
// in twips and pixels. A label that sizes itself to its text stands where
// its row does but is as large as its text in `font`.
struct ExpectedElement {
    const char* name;
    long role;
    Placed place;
    int holderId = 0;                    // the child window it lies in; 0: the form itself
    const FontLook* font = nullptr;      // for a label that sizes itself to its text
};

}  // namespace testing_support

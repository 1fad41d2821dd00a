// COM on the user-interface thread, apartment-threaded with OLE1 DDE off, as
// the shell asks of a program that may reach its extensions. It is started
// the first time something needs it, so that a program that never does loads
// no ole32, and ended once, when the program's ComApartment goes after the
// message loop.
#pragma once

namespace ui {

class ComApartment {
public:
    ComApartment() = default;
    // Ends COM on this thread if Enter started it.
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // Starts COM on the calling thread unless it is running there already;
    // true if COM can be used.
    static bool Enter();
};

}  // namespace ui

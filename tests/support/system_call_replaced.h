// One of the window layer's system calls (ui/system_calls.h) answered, for a
// scope, by a test's own function, as another system or a failing call
// would answer; everything around the call runs as in the programs.
#pragma once

#include "ui/system_calls.h"

#include <type_traits>
#include <utility>

namespace testing_support {

// SystemCallReplaced<&ui::SystemCalls::GetMonitorInfoA> inset(&InsetMonitorInfo);
template <auto Call>
class SystemCallReplaced {
public:
    using Function = std::remove_reference_t<decltype(std::declval<ui::SystemCalls&>().*Call)>;

    explicit SystemCallReplaced(Function replacement) : before_(std::exchange(ui::System().*Call, replacement)) {}
    ~SystemCallReplaced() { ui::System().*Call = before_; }
    SystemCallReplaced(const SystemCallReplaced&) = delete;
    SystemCallReplaced& operator=(const SystemCallReplaced&) = delete;

    // The call in place before this one: the system's, as a rule.
    Function before() const { return before_; }

private:
    Function before_;
};

}  // namespace testing_support

// Every program of this build, in the order the build lists them, as each
// program's tests folder describes it (tests/support/program_entry.h).
#pragma once

#include "tests/support/program_entry.h"
#include "tests/support/program_runner.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

const std::vector<ProgramEntry>& Programs();

// The program's exe, beside the test.
inline std::wstring ExeOf(const ProgramEntry& program) {
    return BinFolder() + L"\\" + std::wstring(program.name, program.name + std::strlen(program.name)) + L".exe";
}

inline void PrintTo(const ProgramEntry& program, std::ostream* out) { *out << program.name; }

// Names the parameterised cases of a test over Programs() after the programs.
struct ProgramName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace testing_support

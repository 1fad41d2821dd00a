// What a failure inside a scope was about, said after the failure, as
// GoogleTest's SCOPED_TRACE says it; the tests that run under Wine use this
// instead. GoogleTest keeps its traces per thread, and on Windows watches
// each thread that has one with a thread of its own, which waits until that
// thread ends. When a test process ends, Wine 8 kills that waiting thread,
// and now and then the kill itself faults: the process dies of a
// segmentation fault after every test in it has passed. The notes here are
// one list for the whole process, kept by the thread that runs the tests.
#pragma once

#include <source_location>
#include <string>

namespace testing_support {

class ScopedNote {
public:
    explicit ScopedNote(std::string note, std::source_location where = std::source_location::current());
    ~ScopedNote();
    ScopedNote(const ScopedNote&) = delete;
    ScopedNote& operator=(const ScopedNote&) = delete;
};

}  // namespace testing_support

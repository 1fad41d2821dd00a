#include "scoped_note.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

struct Note {
    std::string text;
    std::source_location where;
};

std::vector<Note>& Notes() {
    static std::vector<Note> notes;
    return notes;
}

// After each failure, below GoogleTest's own report of it, every note in
// force, the innermost first.
class NotePrinter final : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed() || Notes().empty()) return;
        std::printf("Noted when it failed:\n");
        for (auto note = Notes().rbegin(); note != Notes().rend(); ++note)
            std::printf("%s:%u: %s\n", note->where.file_name(), static_cast<unsigned>(note->where.line()),
                        note->text.c_str());
        std::fflush(stdout);
    }
};

}  // namespace

ScopedNote::ScopedNote(std::string note, std::source_location where) {
    // Added to the listeners at the first note; GoogleTest owns it from then on.
    static const bool printing = [] {
        testing::UnitTest::GetInstance()->listeners().Append(new NotePrinter);
        return true;
    }();
    static_cast<void>(printing);
    Notes().push_back({std::move(note), where});
}

ScopedNote::~ScopedNote() { Notes().pop_back(); }

}  // namespace testing_support

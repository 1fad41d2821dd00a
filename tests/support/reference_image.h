// Pictures held against references that a person has looked at: what a
// window or popup shows, pixel for pixel, at 96 DPI. A literal says what is
// wrong; a picture says that anything changed.
//
// References are 24-bit BMP files in the folder reference/ beside the test's
// sources, written anew by scripts/references (which sets
// UPDATE_REFERENCES): a test then writes the picture it took, where it
// differs, instead of comparing.
#pragma once

#include "pixels.h"

#include <windows.h>

#include <initializer_list>
#include <string>

namespace testing_support {

// The picture matches the reference `name` pixel for pixel outside the
// masked rectangles (a caret, say, that blinks). A missing or different
// reference fails; the picture taken is then saved beside the test, in
// reference-actual\, for a person to look at.
void ExpectMatchesReferenceIn(const std::string& folder, const std::string& name, const Image& image,
                              std::initializer_list<RECT> masks = {});

#ifdef TEST_REFERENCE_DIR  // the test executable's own folder of references (add_gtest_executable)
inline void ExpectMatchesReference(const std::string& name, const Image& image,
                                   std::initializer_list<RECT> masks = {}) {
    ExpectMatchesReferenceIn(TEST_REFERENCE_DIR, name, image, masks);
}
#endif

}  // namespace testing_support

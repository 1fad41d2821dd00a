// What an accessibility client should find in the About dialog, as these
// tests read its layout: its frames, texts and button, each with its role,
// its name and its place. Places are in the client area of the window that
// holds the element, in twips, and worked out by hand at 96 DPI, where 15
// twips make a pixel. (Each program's tests folder says what its own main
// window shows, in its program entry.)
#pragma once

#include "about/frmAuthor.h"
#include "tests/support/accessibility_reader.h"

#include <vector>

namespace testing_support {

// The About dialog, top to bottom, each in the window that holds it (found
// by its control id); a text box is named by its frame:
//   Frame1  105,   60, 4590 x 2010 in Picture1 ->  7,   4, 306 x 134
//   Text1   165,  285, 4245 x 1575 in Frame1   -> 11,  19, 283 x 105
//   Frame2  120, 2115, 4590 x 1200 in Picture1 ->  8, 141, 306 x  80
//   Text2   150,  285, 4245 x  750 in Frame2   -> 10,  19, 283 x  50
//   cmdOk  1425, 3390, 2055 x  330 in Picture1 -> 95, 226, 137 x  22
inline const std::vector<ExpectedElement> kAboutElements = {
    {"About the author", kGrouping, {"Frame1", {105, 60, 4590, 2010}, {7, 4, 313, 138}}, about::kPicture1Id},
    {"About the author", kText, {"Text1", {165, 285, 4245, 1575}, {11, 19, 294, 124}}, about::kFrame1Id},
    {"Contacts", kGrouping, {"Frame2", {120, 2115, 4590, 1200}, {8, 141, 314, 221}}, about::kPicture1Id},
    {"Contacts", kText, {"Text2", {150, 285, 4245, 750}, {10, 19, 293, 69}}, about::kFrame2Id},
    {"Bye ", kPushButton, {"cmdOk", {1425, 3390, 2055, 330}, {95, 226, 232, 248}}, about::kPicture1Id},
};

}  // namespace testing_support

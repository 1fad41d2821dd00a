// What an accessibility client should find in each window, as these tests
// read the windows' layouts: every text a user sees, and in the About dialog
// its frames, texts and button, each with its role, its name and its place.
// Places are in the client area of the window that holds the element, in
// twips, and worked out by hand at 96 DPI, where 15 twips make a pixel.
#pragma once

#include "about/frmAuthor.h"
#include "accessibility_reader.h"

#include <vector>

namespace testing_support {

// Role numbers as MSAA defines them.
inline constexpr long kStaticText = 41;   // ROLE_SYSTEM_STATICTEXT
inline constexpr long kGrouping = 20;     // ROLE_SYSTEM_GROUPING
inline constexpr long kText = 42;         // ROLE_SYSTEM_TEXT
inline constexpr long kPushButton = 43;   // ROLE_SYSTEM_PUSHBUTTON
inline constexpr long kClient = 10;       // ROLE_SYSTEM_CLIENT

// The names' bold font, for the labels that are as large as their text.
inline constexpr FontLook kBoldFont{"MS Sans Serif", 825, 11, FW_BOLD};

// Menu: Label1 lies in Frame1 (30, 0), a plain box without caption, which
// is no element: 30 + 60, 0 + 180, 2610 x 600 -> 6, 12, 174 x 40.
inline const std::vector<ExpectedElement> kMenuElements = {
    {"Check the new menu created by Quorvel", kStaticText, {"Label1", {90, 180, 2610, 600}, {6, 12, 180, 52}}},
};

// Tessaly, top to bottom:
//   Label2  135,  75, its text "Tessaly" in bold -> 9, 5, 43 x 13 (its extent)
//   Label1  240, 495, 2745 x 570                  -> 16, 33, 183 x 38
inline const std::vector<ExpectedElement> kTessalyElements = {
    {"Tessaly", kStaticText, {"Label2", {135, 75, 1800, 195}, {9, 5, 52, 18}}, 0, &kBoldFont},
    {"This program shows how to load a menu dynamically.", kStaticText,
     {"Label1", {240, 495, 2745, 570}, {16, 33, 199, 71}}},
};

// Caskel, top to bottom, though its table lists Label2 first:
//   Label1  120,  45, its text "Caskel" in bold -> 8, 3, 38 x 13 (its extent)
//   Label2  180, 465, 2790 x 1155               -> 12, 31, 186 x 77
inline const std::vector<ExpectedElement> kCaskelElements = {
    {"Caskel", kStaticText, {"Label1", {120, 45, 1680, 195}, {8, 3, 46, 16}}, 0, &kBoldFont},
    {"This program shows how to add menu items to a window's system menu with Windows API calls. "
     "Click on the icon on the title bar to see the new menu items along with some existing ones.",
     kStaticText, {"Label2", {180, 465, 2790, 1155}, {12, 31, 198, 108}}},
};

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

// The About dialog as its tests read it, stated once for the dialog's tests
// and the accessibility tests: its controls' places, captions and fonts,
// and the first lines of its texts. Nothing here is read from the dialog's
// own tables; the controls' ids only name them.
#pragma once

#include "about/frmAuthor.h"
#include "tests/support/expected_element.h"

#include <windows.h>

namespace about::expected {

using namespace testing_support;  // the kinds of expectation

inline constexpr char kFrame1Caption[] = "About the author";
inline constexpr char kFrame2Caption[] = "Contacts";
inline constexpr char kByeCaption[] = "Bye ";
inline constexpr char kText1FirstLine[] = "Written by Quorvel.";
inline constexpr char kText2FirstLine[] = "Web Site (for programming)";

// 8.25 and 9.75 point make 11 and 13 pixels at 96 DPI.
inline constexpr FontLook kRegularFont{"MS Sans Serif", 825, 11, FW_NORMAL};
inline constexpr FontLook kCaptionFont{"MS Sans Serif", 975, 13, FW_NORMAL};

// Where each control must be: twips inside its container, and the pixels
// they make at 96 DPI, worked out once by hand. There 15 twips make a pixel
// and every number divides by 15; right = left + width, bottom = top + height.
//   client area  4905 x 3930              -> 327 x 262
//   Picture1     15, 30, 4890 x 3870      -> 1, 2, 326 x 258   -> 1, 2 to 327, 260
//   cmdOk        1425, 3390, 2055 x 330   -> 95, 226, 137 x 22 -> 95, 226 to 232, 248
//   Frame2       120, 2115, 4590 x 1200   -> 8, 141, 306 x 80  -> 8, 141 to 314, 221
//   Text2        150, 285, 4245 x 750     -> 10, 19, 283 x 50  -> 10, 19 to 293, 69
//   Frame1       105, 60, 4590 x 2010     -> 7, 4, 306 x 134   -> 7, 4 to 313, 138
//   Text1        165, 285, 4245 x 1575    -> 11, 19, 283 x 105 -> 11, 19 to 294, 124
//   Command1     0, 0, 4830 x 3810        -> 0, 0, 322 x 254   -> 0, 0 to 322, 254
// At other DPIs the pixels come from the twips, each edge rounded on its own.
struct Placement {
    const char* name;
    int id;
    int parent;  // 0: the dialog
    TwipsRect twips;
    RECT at96;
};

//                                      name        id           parent       twips                     at 96 DPI
inline constexpr Placement kPicture1{"Picture1", kPicture1Id, 0,           {15, 30, 4890, 3870},     {1, 2, 327, 260}};
inline constexpr Placement kCmdOk{   "cmdOk",    kOkId,       kPicture1Id, {1425, 3390, 2055, 330},  {95, 226, 232, 248}};
inline constexpr Placement kFrame2{  "Frame2",   kFrame2Id,   kPicture1Id, {120, 2115, 4590, 1200},  {8, 141, 314, 221}};
inline constexpr Placement kText2{   "Text2",    kText2Id,    kFrame2Id,   {150, 285, 4245, 750},    {10, 19, 293, 69}};
inline constexpr Placement kFrame1{  "Frame1",   kFrame1Id,   kPicture1Id, {105, 60, 4590, 2010},    {7, 4, 313, 138}};
inline constexpr Placement kText1{   "Text1",    kText1Id,    kFrame1Id,   {165, 285, 4245, 1575},   {11, 19, 294, 124}};
inline constexpr Placement kCommand1{"Command1", kCommand1Id, kPicture1Id, {0, 0, 4830, 3810},       {0, 0, 322, 254}};

inline constexpr Placement kPlacements[] = {kPicture1, kCmdOk, kFrame2, kText2, kFrame1, kText1, kCommand1};

// 4905 x 3930 twips at 96, 120, 144 and 192 DPI, halves up.
inline const ByDpi<SIZE> kClientSize{{327, 262}, {409, 328}, {491, 393}, {654, 524}};

// An element in the window that holds it, its control's parent.
constexpr ExpectedElement ElementOf(const char* name, long role, const Placement& control) {
    return {name, role, {control.name, control.twips, control.at96}, control.parent};
}

// What an accessibility client should find, top to bottom; a text box is
// named by its frame. Picture1 and Command1 are no elements.
inline constexpr ExpectedElement kElements[] = {
    ElementOf(kFrame1Caption, kGrouping, kFrame1),
    ElementOf(kFrame1Caption, kText, kText1),
    ElementOf(kFrame2Caption, kGrouping, kFrame2),
    ElementOf(kFrame2Caption, kText, kText2),
    ElementOf(kByeCaption, kPushButton, kCmdOk),
};

}  // namespace about::expected

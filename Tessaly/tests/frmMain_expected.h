// Tessaly's window as its tests read it, stated once for the window's tests,
// the end-to-end test and what the tests across programs know of it (its
// program entry): its caption, texts and fonts, and its layout in twips with
// the pixels worked out by hand at 96 DPI, where 15 twips make a pixel.
// Nothing here is read from the window's own tables.
#pragma once

#include "tests/support/expected_element.h"

#include <windows.h>

namespace tessaly::expected {

using namespace testing_support;  // the kinds of expectation

inline constexpr char kCaption[] = "Dynamic Menu";
inline constexpr char kName[] = "Tessaly";
inline constexpr char kSentence[] = "This program shows how to load a menu dynamically.";

// 8.25 pt MS Sans Serif: 8.25 x 96 / 72 = 11 pixels at 96 DPI.
inline constexpr FontLook kRegularFont{"MS Sans Serif", 825, 11, FW_NORMAL};
inline constexpr FontLook kBoldFont{"MS Sans Serif", 825, 11, FW_BOLD};

//   client     3270 x 1200                 -> 218 x 80
//   Label2      135,  75, 1800 x  195      ->  9,  5, 120 x 13 -> { 9,  5, 129, 18}
//   Shape1(1)    30,  30, 3225 x  300      ->  2,  2, 215 x 20 -> { 2,  2, 217, 22}
//   Label1      240, 495, 2745 x  570      -> 16, 33, 183 x 38 -> {16, 33, 199, 71}
//   Shape1(0)    30, 345, 3225 x  885      ->  2, 23, 215 x 59 -> { 2, 23, 217, 82}
// The black panel ends below the client area (345 + 885 = 1230 > 1200
// twips): rows 23 to 79 of it show.
inline constexpr Placed kLabel2{"Label2", {135, 75, 1800, 195}, {9, 5, 129, 18}};
inline constexpr Placed kWhiteBand{"Shape1(1)", {30, 30, 3225, 300}, {2, 2, 217, 22}};
inline constexpr Placed kLabel1{"Label1", {240, 495, 2745, 570}, {16, 33, 199, 71}};
inline constexpr Placed kBlackPanel{"Shape1(0)", {30, 345, 3225, 885}, {2, 23, 217, 82}};

// The client area at each DPI: 3270 x 1200 twips.
inline const ByDpi<SIZE> kClientSize{{218, 80}, {273, 100}, {327, 120}, {436, 160}};

// Every text, as an accessibility client should find them, top to bottom.
// Label2 sizes itself to its text: "Tessaly" in bold is 43 x 13 at 96 DPI
// -> {9, 5, 52, 18}.
inline constexpr ExpectedElement kTexts[] = {
    {kName, kStaticText, {kLabel2.name, kLabel2.twips, {9, 5, 52, 18}}, 0, &kBoldFont},
    {kSentence, kStaticText, kLabel1},
};

}  // namespace tessaly::expected

// Caskel's window as its tests read it, stated once for the window's tests,
// the end-to-end test and what the tests across programs know of it (its
// program entry): its caption, texts and fonts, and its layout in twips with
// the pixels worked out by hand at 96 DPI, where 15 twips make a pixel.
// Nothing here is read from the window's own tables.
#pragma once

#include "tests/support/expected_element.h"

#include <windows.h>

namespace caskel::expected {

using namespace testing_support;  // the kinds of expectation

inline constexpr char kCaption[] = "System Menu";
inline constexpr char kName[] = "Caskel";
inline constexpr char kSentences[] =
    "This program shows how to add menu items to a window's system menu with Windows API calls. "
    "Click on the icon on the title bar to see the new menu items along with some existing ones.";

// 8.25 pt MS Sans Serif: 8.25 x 96 / 72 = 11 pixels at 96 DPI.
inline constexpr FontLook kRegularFont{"MS Sans Serif", 825, 11, FW_NORMAL};
inline constexpr FontLook kBoldFont{"MS Sans Serif", 825, 11, FW_BOLD};

//   client area 3270 x 1725         -> 218 x 115
//   Label2    180, 465, 2790 x 1155 -> 12, 31, 186 x 77 -> {12, 31, 198, 108}
//   Label1    120,  45, 1680 x  195 ->  8,  3, 112 x 13 -> { 8,  3, 120,  16}
//   Shape1(1)  15,   0, 3240 x  330 ->  1,  0, 216 x 22 -> { 1,  0, 217,  22}
//   Shape1(0)  15, 360, 3240 x 1350 ->  1, 24, 216 x 90 -> { 1, 24, 217, 114}
inline constexpr Placed kLabel2{"Label2", {180, 465, 2790, 1155}, {12, 31, 198, 108}};
inline constexpr Placed kLabel1{"Label1", {120, 45, 1680, 195}, {8, 3, 120, 16}};
inline constexpr Placed kBand{"Shape1(1)", {15, 0, 3240, 330}, {1, 0, 217, 22}};
inline constexpr Placed kPanel{"Shape1(0)", {15, 360, 3240, 1350}, {1, 24, 217, 114}};

// 3270 x 1725 twips, each rounded to the nearest pixel: x 96/1440 = 218 x 115,
// x 120/1440 = 272.5 x 143.75, x 144/1440 = 327 x 172.5, x 192/1440 = 436 x 230.
inline const ByDpi<SIZE> kClientSize{{218, 115}, {273, 144}, {327, 173}, {436, 230}};

// Every text, as an accessibility client should find them: top to bottom,
// though the window's table lists Label2 first. Label1 sizes itself to its
// text: "Caskel" in bold is 38 x 13 at 96 DPI -> {8, 3, 46, 16}.
inline constexpr ExpectedElement kTexts[] = {
    {kName, kStaticText, {kLabel1.name, kLabel1.twips, {8, 3, 46, 16}}, 0, &kBoldFont},
    {kSentences, kStaticText, kLabel2},
};

}  // namespace caskel::expected

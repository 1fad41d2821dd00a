// Menu's window as its tests read it, stated once for the window's tests,
// the end-to-end test and what the tests across programs know of it (its
// program entry): its caption, text and fonts, and its layout in twips with
// the pixels worked out by hand at 96 DPI, where 15 twips make a pixel.
// Nothing here is read from the window's own tables.
#pragma once

#include "tests/support/expected_element.h"

#include <windows.h>

namespace menu::expected {

using namespace testing_support;  // the kinds of expectation

inline constexpr char kCaption[] = "Bitmap menu demo";
inline constexpr char kLabel1Caption[] = "Check the new menu created by Quorvel";

// 8.25 pt MS Sans Serif: 8.25 x 96 / 72 = 11 pixels at 96 DPI.
inline constexpr FontLook kRegularFont{"MS Sans Serif", 825, 11, FW_NORMAL};
inline constexpr FontLook kBoldFont{"MS Sans Serif", 825, 11, FW_BOLD};

//   client area  2895 x 990                       -> 193 x 66 px   (2895 / 15 = 193, 990 / 15 = 66)
//   Frame1       30, 0, 2835 x 930 on the form    -> 2, 0 to 191, 62     (30 / 15 = 2, 2835 / 15 = 189, 930 / 15 = 62)
//   Label1       60, 180, 2610 x 600 in Frame1    -> 6, 12 to 180, 52    (2 + 60 / 15 = 6, 0 + 180 / 15 = 12,
//                                                                          2610 / 15 = 174, 600 / 15 = 40)
inline constexpr Placed kFrame1{"Frame1", {30, 0, 2835, 930}, {2, 0, 191, 62}};
inline constexpr TwipsRect kLabel1InFrame1{60, 180, 2610, 600};
inline constexpr RECT kLabel1At96{6, 12, 180, 52};  // on the form

// The client area at each DPI: 2895 twips are 193, 241.25, 289.5 and 386 px;
// 990 twips are 66, 82.5, 99 and 132 px; halves round up.
inline const ByDpi<SIZE> kClientSize{{193, 66}, {241, 83}, {290, 99}, {386, 132}};

// Label1 on the form at the DPI: its place in Frame1 and Frame1's on the
// form, each rounded on its own, as the frame holds the label.
inline RECT Label1At(UINT dpi) {
    if (dpi == 96) return kLabel1At96;
    RECT label = PixelsFromTwips(kLabel1InFrame1, dpi);
    const RECT frame = PixelsFromTwips(kFrame1.twips, dpi);
    OffsetRect(&label, frame.left, frame.top);
    return label;
}

// Every text, as an accessibility client should find them. Label1 lies in
// Frame1, a plain box without caption, which is no element: on the form at
// 30 + 60, 0 + 180, 2610 x 600 twips.
inline constexpr ExpectedElement kTexts[] = {
    {kLabel1Caption, kStaticText,
     {"Label1",
      {kFrame1.twips.left + kLabel1InFrame1.left, kFrame1.twips.top + kLabel1InFrame1.top, kLabel1InFrame1.width,
       kLabel1InFrame1.height},
      kLabel1At96}},
};

}  // namespace menu::expected

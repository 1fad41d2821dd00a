/*
 * Makes a form's three fonts together for one DPI; Get then hands out handles that the FontSet
 * still owns, so callers must not delete them.
 */
#include "fonts.h"

namespace ui {
namespace {

constexpr int kPointsx100PerInch = 7200;

UniqueFont MakeFont(int pointsx100, int weight, UINT dpi) {
    return UniqueFont(CreateFontA(-FontHeight(pointsx100, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, kFontFace));
}

}  // namespace

// At 96 DPI, 825 gives 825 * 96 / 7200 = 11 pixels, and 975 gives 13.
int FontHeight(int pointsx100, UINT dpi) { return MulDiv(pointsx100, static_cast<int>(dpi), kPointsx100PerInch); }

FontSet::FontSet(UINT dpi)
    : regular_(MakeFont(kRegularPointsx100, FW_NORMAL, dpi)),
      bold_(MakeFont(kRegularPointsx100, FW_BOLD, dpi)),
      large_(MakeFont(kLargePointsx100, FW_NORMAL, dpi)) {}

HFONT FontSet::Get(Font font) const {
    switch (font) {
        case Font::Bold: return bold_.get();
        case Font::Large: return large_.get();
        case Font::Regular: break;
    }
    return regular_.get();
}

}  // namespace ui

// The fonts of a form: "MS Sans Serif" at the sizes the layouts use,
// made once for the form's DPI and released with it.
#pragma once

#include "handles.h"

namespace ui {

enum class Font { Regular, Bold, Large };

inline constexpr const char* kFontFace = "MS Sans Serif";
inline constexpr int kRegularPointsx100 = 825;
inline constexpr int kLargePointsx100 = 975;

// Character height in pixels (the negative LOGFONT height) for a point size.
int FontHeight(int pointsx100, UINT dpi);

class FontSet {
public:
    explicit FontSet(UINT dpi);
    HFONT Get(Font font) const;

private:
    UniqueFont regular_;
    UniqueFont bold_;
    UniqueFont large_;
};

}  // namespace ui

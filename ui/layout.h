// Layout tables: a form's controls as rows of data, in twips, front to back,
// and the one paint routine that draws the windowless ones (labels, filled
// rectangles, plain frames) back to front.
#pragma once

#include "fonts.h"

#include <span>
#include <string_view>

namespace ui {

enum class Kind {
    Label,          // wraps its text at its width
    AutoSizeLabel,  // grows to hold its text on one line
    Shape,          // a filled rectangle without border
    Frame,          // an etched box, with its caption in the top edge
};

// A colour that a row does not give: the system's default for its kind.
inline constexpr COLORREF kDefaultColour = CLR_INVALID;
inline constexpr COLORREF kBlack = RGB(0x00, 0x00, 0x00);
inline constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kBlue  = RGB(0x00, 0x00, 0xFF);

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view container;  // empty: the form itself
    int left, top, width, height;  // twips, inside the container
    const char* caption = "";
    COLORREF colour = kDefaultColour;  // text colour; the fill of a shape
    Font font = Font::Regular;
};

using Layout = std::span<const Control>;

// Every container a row names is a row of the same table, listed before it.
constexpr bool ContainersResolve(Layout layout) {
    for (std::size_t row = 0; row < layout.size(); ++row) {
        if (layout[row].container.empty()) continue;
        bool found = false;
        for (std::size_t earlier = 0; earlier < row; ++earlier) found |= layout[earlier].name == layout[row].container;
        if (!found) return false;
    }
    return true;
}

// The row with this name, or null: there is no row to fall back on.
constexpr const Control* Find(Layout layout, std::string_view name) {
    for (const Control& control : layout)
        if (control.name == name) return &control;
    return nullptr;
}

// The control's rectangle in pixels, relative to the client area of the form
// or, with `relativeToContainer`, to its container.
RECT PixelRect(Layout layout, const Control& control, UINT dpi, bool relativeToContainer = false);

// An etched box; a caption, if any, interrupts its top edge as a group box's does.
void DrawFrame(HDC dc, RECT rect, const char* caption, COLORREF captionColour, HFONT font);

// Draws every windowless control of the layout, back to front.
void PaintControls(HDC dc, Layout layout, UINT dpi, const FontSet& fonts);

}  // namespace ui

// Layout tables: a form's controls as rows of data, in twips, front to back.
// Windowless rows (labels, filled rectangles, frames, raised panels) are
// drawn, back to front, by the one paint routine of the window that holds
// them; the other rows become child windows of it.
#pragma once

#include "colours.h"
#include "fonts.h"

#include <span>
#include <string_view>

namespace ui {

enum class Kind {
    // Windowless.
    Label,          // wraps its text at its width
    AutoSizeLabel,  // grows to hold its text on one line
    Shape,          // a filled rectangle without border
    Frame,          // an etched box, with its caption in the top edge
    RaisedPanel,    // the button face inside a raised edge, as an idle push button has
    // Child windows.
    PictureBox,     // holds other controls, inside a sunken edge
    FrameBox,       // holds other controls: a Frame that is a window
    TextBox,        // multi-line, read-only text that scrolls
    PushButton,
};

constexpr bool IsChildWindow(Kind kind) { return kind >= Kind::PictureBox; }
constexpr bool HoldsControls(Kind kind) { return kind == Kind::PictureBox || kind == Kind::FrameBox; }

inline constexpr int kNoId = 0;

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view container;  // empty: the form itself
    int left, top, width, height;  // twips, inside the container
    const char* caption = "";
    Colour colour = kDefaultColour;  // text colour; the fill of a shape
    Font font = Font::Regular;
    int id = kNoId;   // a child window's control id
    DWORD style = 0;  // a child window's style bits beyond those of its kind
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

// The window that holds the control: the nearest container that is a child
// window, by name; empty for the form itself.
constexpr std::string_view HolderOf(Layout layout, const Control& control) {
    const Control* container = Find(layout, control.container);
    while (container && !IsChildWindow(container->kind)) container = Find(layout, container->container);
    return container ? container->name : std::string_view{};
}

constexpr bool HasContainerWindows(Layout layout) {
    for (const Control& control : layout)
        if (HoldsControls(control.kind)) return true;
    return false;
}

// The id of the push button with BS_DEFPUSHBUTTON, or kNoId.
constexpr int DefaultButtonId(Layout layout) {
    for (const Control& control : layout)
        if (control.kind == Kind::PushButton && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return control.id;
    return kNoId;
}

// The row's colour to paint with now (see colours.h).
COLORREF ColourOf(const Control& control, bool highContrast);

// The control's rectangle in pixels, relative to the client area of the
// window that holds it.
RECT PixelRect(Layout layout, const Control& control, UINT dpi);

// An etched box; a caption, if any, interrupts its top edge as a group box's does.
void DrawFrame(HDC dc, RECT rect, const char* caption, COLORREF captionColour, HFONT font);

// Draws the windowless controls that the window `holder` holds (empty: the
// form itself), back to front, in the colours of the moment.
void PaintControls(HDC dc, Layout layout, UINT dpi, const FontSet& fonts, bool highContrast,
                   std::string_view holder = {});

}  // namespace ui

// Layout tables: a form's controls as rows of data, in twips, front to back,
// and the one table of what each kind of control is. Painted rows (labels,
// filled rectangles, frames, raised panels) are drawn, back to front, by the
// window that holds them; the other rows become child windows of it.
#pragma once

#include "colours.h"
#include "fonts.h"

#include <windows.h>

#include <oleacc.h>

#include <cstddef>
#include <span>
#include <string_view>

namespace ui {

enum class Kind {
    Label,          // wraps its text at its width
    AutoSizeLabel,  // grows to hold its text on one line
    Shape,          // a filled rectangle without border
    Frame,          // an etched box, with its caption in the top edge
    RaisedPanel,    // the button face inside a raised edge, as an idle push button has
    PictureBox,     // holds other controls, inside a sunken edge
    FrameBox,       // holds other controls: a Frame that is a window
    TextBox,        // multi-line, read-only text that scrolls
    PushButton,
};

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

// What painting a row needs besides the row: the form's fonts, and whether
// high contrast is on (see colours.h).
struct Painting {
    const FontSet& fonts;
    bool highContrast;
};

// Draws the row into `rect`, in the colours of the moment.
using Painter = void (*)(HDC dc, const Control& row, const RECT& rect, const Painting& painting);
void PaintLabel(HDC dc, const Control& row, const RECT& rect, const Painting& painting);
void PaintShape(HDC dc, const Control& row, const RECT& rect, const Painting& painting);
// An etched box; a caption, if any, interrupts its top edge as a group box's does.
void PaintFrame(HDC dc, const Control& row, const RECT& rect, const Painting& painting);
void PaintRaisedPanel(HDC dc, const Control& row, const RECT& rect, const Painting& painting);

inline constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
inline constexpr DWORD kContainerStyle = kChildStyle | WS_CLIPCHILDREN;
inline constexpr DWORD kTextBoxStyle = kChildStyle | WS_TABSTOP | ES_MULTILINE | WS_VSCROLL | ES_READONLY;
inline constexpr DWORD kButtonStyle = kChildStyle | WS_TABSTOP;
// The window class of a container: the form's own (FormSpec::containerClass).
inline constexpr const char* kFormsContainerClass = nullptr;
// A kind that accessibility clients are not shown: decoration, or a box
// that only holds others.
inline constexpr LONG kNotExposed = 0;

// What a kind of row is. A painted row is drawn by the window that holds it;
// a window row is a child window of the class and styles given, and draws
// its own surface with `paint` if it has one (a container does). Clients of
// accessibility are shown the role and the state given, and, if only with
// a caption, a row that has one.
struct KindTraits {
    Kind kind;
    Painter paint;  // null: nothing of the layer's to draw
    int systemColour;  // COLOR_*: the colour of a row that gives none (see colours.h)
    bool isWindow;
    bool holdsControls;
    const char* windowClass;
    DWORD style, extendedStyle;
    LONG role;
    bool onlyWithCaption;
    LONG state;
};

inline constexpr KindTraits kKinds[] = {
    // kind              paint              colour            window holds class                style            extended style                          role                    caption? state
    {Kind::Label,         &PaintLabel,       COLOR_BTNTEXT,    false, false, nullptr,              0,               0,                                      ROLE_SYSTEM_STATICTEXT, false, STATE_SYSTEM_READONLY},
    {Kind::AutoSizeLabel, &PaintLabel,       COLOR_BTNTEXT,    false, false, nullptr,              0,               0,                                      ROLE_SYSTEM_STATICTEXT, false, STATE_SYSTEM_READONLY},
    {Kind::Shape,         &PaintShape,       COLOR_WINDOW,     false, false, nullptr,              0,               0,                                      kNotExposed,            false, 0},
    {Kind::Frame,         &PaintFrame,       COLOR_BTNTEXT,    false, false, nullptr,              0,               0,                                      ROLE_SYSTEM_GROUPING,   true,  0},
    {Kind::RaisedPanel,   &PaintRaisedPanel, COLOR_BTNTEXT,    false, false, nullptr,              0,               0,                                      kNotExposed,            false, 0},
    {Kind::PictureBox,    nullptr,           COLOR_BTNTEXT,    true,  true,  kFormsContainerClass, kContainerStyle, WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, kNotExposed,            false, 0},
    {Kind::FrameBox,      &PaintFrame,       COLOR_BTNTEXT,    true,  true,  kFormsContainerClass, kContainerStyle, WS_EX_CONTROLPARENT,                    ROLE_SYSTEM_GROUPING,   true,  0},
    {Kind::TextBox,       nullptr,           COLOR_WINDOWTEXT, true,  false, "EDIT",               kTextBoxStyle,   WS_EX_CLIENTEDGE,                       ROLE_SYSTEM_TEXT,       false, STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE},
    {Kind::PushButton,    nullptr,           COLOR_BTNTEXT,    true,  false, "BUTTON",             kButtonStyle,    0,                                      ROLE_SYSTEM_PUSHBUTTON, false, STATE_SYSTEM_FOCUSABLE},
};

constexpr bool KindsInOrder() {
    for (std::size_t kind = 0; kind < std::size(kKinds); ++kind)
        if (kKinds[kind].kind != static_cast<Kind>(kind)) return false;
    return true;
}
static_assert(KindsInOrder(), "kKinds has one row a kind, in the order of Kind");

constexpr const KindTraits& TraitsOf(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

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
    while (container && !TraitsOf(container->kind).isWindow) container = Find(layout, container->container);
    return container ? container->name : std::string_view{};
}

constexpr bool HasContainerWindows(Layout layout) {
    for (const Control& control : layout)
        if (TraitsOf(control.kind).holdsControls) return true;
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

// The background of every form and of the controls that show it.
void FillBackground(HDC dc, const RECT& rect);

// Draws the painted rows that the window `holder` holds (empty: the form
// itself), back to front, in the colours of the moment.
void PaintControls(HDC dc, Layout layout, UINT dpi, const Painting& painting, std::string_view holder = {});

}  // namespace ui

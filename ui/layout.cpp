#include "layout.h"

#include "dpi.h"
#include "handles.h"

#include <ranges>

namespace ui {

void PaintLabel(HDC dc, const Control& row, const RECT& rect, const Painting& painting) {
    SelectGuard font(dc, painting.fonts.Get(row.font));
    SetTextColor(dc, ColourOf(row, painting.highContrast));
    SetBkMode(dc, TRANSPARENT);
    RECT text = rect;
    const UINT format = row.kind == Kind::AutoSizeLabel ? DT_SINGLELINE | DT_NOCLIP : DT_WORDBREAK;
    DrawTextA(dc, row.caption, -1, &text, format | DT_NOPREFIX);
}

void PaintShape(HDC dc, const Control& row, const RECT& rect, const Painting& painting) {
    // The DC brush needs no GDI object of our own.
    SetDCBrushColor(dc, ColourOf(row, painting.highContrast));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void PaintFrame(HDC dc, const Control& row, const RECT& rect, const Painting& painting) {
    SelectGuard selected(dc, painting.fonts.Get(row.font));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const bool hasCaption = *row.caption != '\0';
    RECT box = rect;
    if (hasCaption) box.top += metrics.tmHeight / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    if (!hasCaption) return;

    // The caption interrupts the top edge, on the frame's background. It is
    // drawn by hand rather than by a group box, whose caption ignores the
    // colour under visual styles.
    RECT text{rect.left + metrics.tmHeight / 2, rect.top, rect.right, rect.top + metrics.tmHeight};
    DrawTextA(dc, row.caption, -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    InflateRect(&text, metrics.tmAveCharWidth / 2, 0);
    SetDCBrushColor(dc, GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &text, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetTextColor(dc, ColourOf(row, painting.highContrast));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, row.caption, -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER);
}

void PaintRaisedPanel(HDC dc, const Control&, const RECT& rect, const Painting&) {
    // The edge and face that a push button draws when idle.
    RECT panel = rect;
    DrawEdge(dc, &panel, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
}

COLORREF ColourOf(const Control& control, bool highContrast) {
    return Resolve(control.colour, TraitsOf(control.kind).systemColour, highContrast);
}

RECT PixelRect(Layout layout, const Control& control, UINT dpi) {
    RECT rect{TwipsToPixels(control.left, dpi), TwipsToPixels(control.top, dpi), 0, 0};
    rect.right = rect.left + TwipsToPixels(control.width, dpi);
    rect.bottom = rect.top + TwipsToPixels(control.height, dpi);
    // Every table is checked with ContainersResolve, so the container is there.
    const Control* container = Find(layout, control.container);
    if (!container || TraitsOf(container->kind).isWindow) return rect;
    const RECT outer = PixelRect(layout, *container, dpi);
    OffsetRect(&rect, outer.left, outer.top);
    return rect;
}

void FillBackground(HDC dc, const RECT& rect) { FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE)); }

void PaintControls(HDC dc, Layout layout, UINT dpi, const Painting& painting, std::string_view holder) {
    for (const Control& control : std::views::reverse(layout)) {
        const KindTraits& kind = TraitsOf(control.kind);
        // A window row draws its own surface.
        if (kind.isWindow || !kind.paint || HolderOf(layout, control) != holder) continue;
        kind.paint(dc, control, PixelRect(layout, control, dpi), painting);
    }
}

}  // namespace ui

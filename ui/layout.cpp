#include "layout.h"

#include "dpi.h"
#include "handles.h"

#include <ranges>

namespace ui {
namespace {

void PaintLabel(HDC dc, const Control& label, RECT rect, const FontSet& fonts, bool highContrast) {
    SelectGuard font(dc, fonts.Get(label.font));
    SetTextColor(dc, ColourOf(label, highContrast));
    SetBkMode(dc, TRANSPARENT);
    const UINT format = label.kind == Kind::AutoSizeLabel ? DT_SINGLELINE | DT_NOCLIP : DT_WORDBREAK;
    DrawTextA(dc, label.caption, -1, &rect, format | DT_NOPREFIX);
}

void PaintShape(HDC dc, const Control& shape, const RECT& rect, bool highContrast) {
    // The DC brush needs no GDI object of our own.
    SetDCBrushColor(dc, ColourOf(shape, highContrast));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void PaintRaisedPanel(HDC dc, RECT rect) {
    // The edge and face that a push button draws when idle.
    DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
}

}  // namespace

COLORREF ColourOf(const Control& control, bool highContrast) {
    return Resolve(control.colour, control.kind == Kind::Shape ? COLOR_WINDOW : COLOR_BTNTEXT, highContrast);
}

RECT PixelRect(Layout layout, const Control& control, UINT dpi) {
    RECT rect{TwipsToPixels(control.left, dpi), TwipsToPixels(control.top, dpi), 0, 0};
    rect.right = rect.left + TwipsToPixels(control.width, dpi);
    rect.bottom = rect.top + TwipsToPixels(control.height, dpi);
    // Every table is checked with ContainersResolve, so the container is there.
    const Control* container = Find(layout, control.container);
    if (!container || IsChildWindow(container->kind)) return rect;
    const RECT outer = PixelRect(layout, *container, dpi);
    OffsetRect(&rect, outer.left, outer.top);
    return rect;
}

void DrawFrame(HDC dc, RECT rect, const char* caption, COLORREF captionColour, HFONT font) {
    SelectGuard selected(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const bool hasCaption = *caption != '\0';
    RECT box = rect;
    if (hasCaption) box.top += metrics.tmHeight / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    if (!hasCaption) return;

    // The caption interrupts the top edge, on the frame's background.
    RECT text{rect.left + metrics.tmHeight / 2, rect.top, rect.right, rect.top + metrics.tmHeight};
    DrawTextA(dc, caption, -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    InflateRect(&text, metrics.tmAveCharWidth / 2, 0);
    SetDCBrushColor(dc, GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &text, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetTextColor(dc, captionColour);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, caption, -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER);
}

void PaintControls(HDC dc, Layout layout, UINT dpi, const FontSet& fonts, bool highContrast,
                   std::string_view holder) {
    for (const Control& control : std::views::reverse(layout)) {
        if (IsChildWindow(control.kind) || HolderOf(layout, control) != holder) continue;
        const RECT rect = PixelRect(layout, control, dpi);
        switch (control.kind) {
            case Kind::Label:
            case Kind::AutoSizeLabel: PaintLabel(dc, control, rect, fonts, highContrast); break;
            case Kind::Shape: PaintShape(dc, control, rect, highContrast); break;
            case Kind::Frame:
                DrawFrame(dc, rect, control.caption, ColourOf(control, highContrast), fonts.Get(control.font));
                break;
            case Kind::RaisedPanel: PaintRaisedPanel(dc, rect); break;
            case Kind::PictureBox:
            case Kind::FrameBox:
            case Kind::TextBox:
            case Kind::PushButton: break;  // windows paint themselves
        }
    }
}

}  // namespace ui

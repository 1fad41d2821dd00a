#include "form_core.h"

#include "child_windows.h"
#include "dpi.h"
#include "form.h"

#include <utility>

namespace ui {

HWND FormCore::Child(int id) const {
    for (std::size_t row = 0; row < layout_.size(); ++row)
        if (layout_[row].id == id && children_[row]) return children_[row];
    return nullptr;
}

HWND FormCore::WindowOf(const Control& row) const {
    return children_[static_cast<std::size_t>(&row - layout_.data())];
}

HWND FormCore::HolderWindow(const Control& row) const {
    const Control* holder = Find(layout_, HolderOf(layout_, row));
    return holder ? WindowOf(*holder) : hwnd_;
}

bool FormCore::Start() {
    dpi_ = DpiOf(hwnd_);
    fonts_.emplace(dpi_);
    // Rows are listed front to back, and each new child goes behind its
    // siblings, so creating them in row order stacks them as listed. Every
    // holder is a row listed earlier (ContainersResolve), so it exists.
    if (layout_.size() > kMaxRows) return false;
    children_.fill(nullptr);
    for (std::size_t row = 0; row < layout_.size(); ++row) {
        if (!IsChildWindow(layout_[row].kind)) continue;
        children_[row] = CreateChildWindow(*this, row, HolderWindow(layout_[row]));
        if (!children_[row]) return false;
    }
    return true;
}

void FormCore::LayOut() {
    SetClientSize(hwnd_, {TwipsToPixels(client_.cx, dpi_), TwipsToPixels(client_.cy, dpi_)});
    for (std::size_t row = 0; row < layout_.size(); ++row) {
        if (!children_[row]) continue;
        const RECT rect = PixelRect(layout_, layout_[row], dpi_);
        SetWindowPos(children_[row], nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (std::size_t row = 0; row < layout_.size(); ++row)
        if (children_[row])
            SendMessageA(children_[row], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(layout_[row].font)), TRUE);
}

void FormCore::PaintControls(HDC dc) const { ui::PaintControls(dc, layout_, dpi_, *fonts_, HighContrastOn()); }

void FormCore::Repaint() const {
    // The children too: text boxes ask for their colours as they paint.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void FormCore::OnDpiChanged(UINT dpi, const RECT& suggested) {
    const FontSet old = std::exchange(*fonts_, FontSet(dpi));
    dpi_ = dpi;
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace ui

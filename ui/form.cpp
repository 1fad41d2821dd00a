/*
 * Carries a form's window from attachment to release. Attach resets the start state, Start takes
 * the DPI, makes the fonts and creates the child windows at zero size, and LayOut then sizes the
 * client area, places the children and hands them their fonts. After that AnswerCommon takes the
 * shared messages, and an accepted DPI change runs LayOut again with new fonts. The row index ties
 * it together: children_[row] is the window of layout_[row], or null where there is none. LayOut
 * and Paint read dpi_ and fonts_, so Start has to come before both.
 */
#include "form.h"

#include "child_windows.h"
#include "system_calls.h"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

SIZE ClientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void MoveCentred(HWND window, const RECT& around, const RECT& within) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    LONG left = around.left + (around.right - around.left - width) / 2;
    LONG top = around.top + (around.bottom - around.top - height) / 2;
    // The lower bound is applied last, so a window too big for `within` keeps its left and top
    // edges inside: 1200 pixels wide in 0 to 1000, it goes from -100 to -200 and then to 0.
    left = std::max(within.left, std::min(left, within.right - width));
    top = std::max(within.top, std::min(top, within.bottom - height));
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{sizeof monitor};
    System().GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

}  // namespace

void SetClientSize(HWND window, SIZE client) {
    // Measured rather than computed: the menu bar may wrap onto a second line
    // at the new width, so a second pass corrects for that.
    for (int pass = 0; pass < 2; ++pass) {
        const SIZE now = ClientSizeOf(window);
        if (now.cx == client.cx && now.cy == client.cy) return;
        RECT frame{};
        GetWindowRect(window, &frame);
        // Adds what the client area lacks to the outer size: with a client 300 wide and 320
        // wanted, a 316 pixel frame becomes 336.
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + client.cx - now.cx,
                     frame.bottom - frame.top + client.cy - now.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CentreOnScreen(HWND window) {
    const RECT workArea = WorkAreaOf(window);
    MoveCentred(window, workArea, workArea);
}

void CentreOnWindow(HWND window, HWND owner) {
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    MoveCentred(window, ownerRect, WorkAreaOf(owner));
}

FormCore::FormCore(Layout layout, const FormSpec& form, Background background)
    : FormView(layout, form.containerClass), client_{form.width, form.height}, background_(background) {}

void FormCore::Attach(HWND window) {
    hwnd_ = window;
    started_ = false;
    startError_ = ERROR_SUCCESS;
    accessible_.Open();
}

void FormCore::Detach() {
    hwnd_ = nullptr;
    children_.fill(nullptr);
    fonts_.reset();
}

// With more than kMaxRows rows it returns false before making any child, and StartError stays
// ERROR_SUCCESS.
bool FormCore::Start() {
    started_ = true;
    dpi_ = DpiOf(hwnd_);
    fonts_.emplace(dpi_);
    // Rows are listed front to back, and each new child goes behind its
    // siblings, so creating them in row order stacks them as listed. Every
    // holder is a row listed earlier (ContainersResolve), so it exists.
    if (layout_.size() > kMaxRows) return false;
    children_.fill(nullptr);
    for (std::size_t row = 0; row < layout_.size(); ++row) {
        if (!TraitsOf(layout_[row].kind).isWindow) continue;
        // A container stores this form's address and its row number for painting, so the form must
        // not move or go while that window lives.
        children_[row] = CreateChildWindow(*this, row, HolderWindow(layout_[row]));
        if (!children_[row]) {
            // Read at once, before another call can replace the thread's last error.
            startError_ = GetLastError();
            return false;
        }
    }
    return true;
}

void FormCore::LayOut() {
    // A client width of 4800 twips is 320 pixels at 96 DPI and 480 at 144.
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

std::optional<LRESULT> FormCore::AnswerCommon(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            if (background_ == Background::Painted) return 1;  // Paint fills the whole client area
            break;
        case WM_PAINT: {
            PaintDc paint(hwnd_);
            Paint(paint.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DPICHANGED:
            // A change that DpiChangeOf refuses is still answered with 0, and the layout stays as
            // it is.
            if (const std::optional<DpiChange> change = DpiChangeOf(hwnd_, dpi_, wParam, lParam))
                OnDpiChanged(change->dpi, change->suggested);
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT answer = accessible_.Answer(*this, wParam, lParam)) return answer;
            break;
    }
    if (ChangesColours(message, wParam)) {
        // The children too: text boxes ask for their colours as they paint.
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return std::nullopt;
}

void FormCore::Paint(HDC dc) const {
    if (background_ == Background::Painted) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        FillBackground(dc, client);
    }
    PaintControls(dc, layout_, dpi_, {*fonts_, HighContrastOn()});
}

void FormCore::OnDpiChanged(UINT dpi, const RECT& suggested) {
    // `old` lives to the end of this function, past the WM_SETFONT messages that LayOut sends.
    const FontSet old = std::exchange(*fonts_, FontSet(dpi));
    dpi_ = dpi;
    // This settles the window's place; the size is provisional, since LayOut fits the client area
    // to the new DPI without moving the corner.
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
    // Painted rows have no window of their own to redraw them, so the whole client area is marked.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace ui

// What every form keeps and does, whatever its window is: its layout table,
// its DPI and fonts, the child windows its rows become, laid out again when
// the DPI changes, and its accessible object. Form and ModalForm build on it.
#pragma once

#include "accessible.h"
#include "dpi.h"
#include "fonts.h"
#include "layout.h"

#include <array>
#include <optional>

namespace ui {

class FormCore {
public:
    // The most rows a layout may have. A fixed array, not a vector, keeps the
    // programs that have no other use for the standard containers' error
    // paths from linking them: some 90 KB each.
    static constexpr std::size_t kMaxRows = 16;

    FormCore(const FormCore&) = delete;
    FormCore& operator=(const FormCore&) = delete;

    HWND hwnd() const { return hwnd_; }
    UINT dpi() const { return dpi_; }
    const FontSet& fonts() const { return *fonts_; }
    Layout layout() const { return layout_; }
    const char* containerClass() const { return containerClass_; }

    // The child window of the row with this id, or null.
    HWND Child(int id) const;
    // The row's own window; null for a windowless row.
    HWND WindowOf(const Control& row) const;
    // The window the row lies in: the form's, or a container's.
    HWND HolderWindow(const Control& row) const;

protected:
    // `client` is the client area in twips.
    FormCore(Layout layout, SIZE client, const char* containerClass)
        : layout_(layout), client_(client), containerClass_(containerClass) {}
    ~FormCore() = default;

    void Attach(HWND window) {
        hwnd_ = window;
        accessible_.Open();
    }
    void Detach() { hwnd_ = nullptr; }

    // Takes the window's DPI, makes the fonts and creates the child windows,
    // front to back; LayOut then places them.
    bool Start();
    // Sizes the client area, and places every child window and gives it its
    // font, at the form's DPI.
    void LayOut();
    // Draws the windowless rows that the form itself holds.
    void PaintControls(HDC dc) const;
    // Paints the form and its children again, in the colours of the moment.
    void Repaint() const;
    // For every form, in this order: make the new fonts; move and size the
    // window and its children; send the children the new fonts; only then
    // release the old ones, which the children held until then.
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    // WM_GETOBJECT: the answer, or 0 to leave it to the system.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam) { return accessible_.Answer(*this, wParam, lParam); }
    // WM_DESTROY, before any handler of the form's own: no client reaches
    // the window through its accessible object from now on.
    void DisconnectAccessible() { accessible_.Disconnect(); }

private:
    Layout layout_;
    SIZE client_;
    const char* containerClass_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = kDefaultDpi;
    std::optional<FontSet> fonts_;
    std::array<HWND, kMaxRows> children_{};  // by row; null for a windowless row
    AccessibleLink accessible_;
};

}  // namespace ui

// FormView: what a form holds, as the parts beside its core read it: its
// rows, the DPI and fonts it is laid out at, and the windows its rows became.
// The accessible object and the containers' painting read a form through
// this, and nothing else; the core (form.h) keeps it up to date.
#pragma once

#include "dpi.h"
#include "fonts.h"
#include "layout.h"

#include <array>
#include <cstddef>
#include <optional>

namespace ui {

class FormView {
public:
    // The most rows a layout may have. A fixed array, not a vector, keeps the
    // programs that have no other use for the standard containers' error
    // paths from linking them: some 90 KB each.
    static constexpr std::size_t kMaxRows = 16;

    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    HWND hwnd() const { return hwnd_; }
    Layout layout() const { return layout_; }
    UINT dpi() const { return dpi_; }
    // Made when the window starts, and released once it has gone: read them
    // only in between.
    const FontSet& fonts() const { return *fonts_; }
    // The class its picture boxes and frames are registered under.
    const char* containerClass() const { return containerClass_; }

    // The child window of the row with this id, or null.
    HWND Child(int id) const;
    // The row's own window; null for a painted row.
    HWND WindowOf(const Control& row) const;
    // The window the row lies in: the form's, or a container's.
    HWND HolderWindow(const Control& row) const;

protected:
    FormView(Layout layout, const char* containerClass) : layout_(layout), containerClass_(containerClass) {}
    ~FormView() = default;

    Layout layout_;
    const char* containerClass_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = kDefaultDpi;
    std::optional<FontSet> fonts_;
    std::array<HWND, kMaxRows> children_{};  // by row; null for a painted row
};

}  // namespace ui

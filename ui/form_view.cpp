/*
 * Finds the windows behind layout rows, by id or by the row's position in the table.
 */
#include "form_view.h"

namespace ui {

HWND FormView::Child(int id) const {
    for (std::size_t row = 0; row < layout_.size(); ++row)
        if (layout_[row].id == id && children_[row]) return children_[row];
    return nullptr;
}

HWND FormView::WindowOf(const Control& row) const {
    // The index comes from the row's address, so `row` must be an element of layout_ itself, never
    // a copy.
    return children_[static_cast<std::size_t>(&row - layout_.data())];
}

HWND FormView::HolderWindow(const Control& row) const {
    const Control* holder = Find(layout_, HolderOf(layout_, row));
    return holder ? WindowOf(*holder) : hwnd_;
}

}  // namespace ui

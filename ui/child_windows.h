// The child windows that layout rows become: containers (a picture box, a
// frame) of the layer's own window class, and the system's text boxes and
// push buttons, each as the table of kinds (layout.h) describes it.
#pragma once

#include "form_view.h"

#include <cstddef>

namespace ui {

// Registers the container class under this name, once per name and process;
// false if that failed.
bool RegisterContainerClass(const char* className);

// Creates the row's window inside `parent`, unplaced, with its id, caption
// and style; a container paints what `form` holds in it.
HWND CreateChildWindow(const FormView& form, std::size_t row, HWND parent);

}  // namespace ui

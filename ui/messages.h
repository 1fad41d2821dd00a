// The layer's own window messages and notification codes. They start at
// WM_APP, where the system defines none, so that none can be taken for one
// of the system's (0x0200, say, is both WM_MOUSEMOVE and EN_KILLFOCUS).
#pragma once

#include <windows.h>

namespace ui {

// WM_COMMAND notification code from a container: the pointer moved over
// its own surface, that is, over none of its child windows.
inline constexpr WORD kPointerMoved = WM_APP;

// Posted to a modal form when a text box has taken the focus: its default
// button is to look like one again (see ModalForm).
inline constexpr UINT kKeepDefaultButton = WM_APP + 1;

}  // namespace ui

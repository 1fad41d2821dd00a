// The About dialog's containers: child windows that hold other controls and
// pass their notifications on to the dialog. A frame paints an etched box
// with its caption in the top edge; a plain container (the picture box) only
// its background. Both report pointer movement over their own surface.
#pragma once

#include <windows.h>

namespace about {

inline constexpr const char* kContainerClass = "AboutContainer";

// Container style: paint an etched frame with the window text as its caption,
// in the text colour the parent sets for WM_CTLCOLORSTATIC, in the font of
// WM_SETFONT. The box is drawn by hand rather than by a group box, whose
// caption ignores the colour under visual styles.
inline constexpr DWORD kContainerFrame = 0x0001;

// WM_COMMAND notification code: the pointer moved over the container's own
// surface, that is, over none of its children.
inline constexpr WORD kPointerMoved = 0x0200;

// Registers the class once per process; false if that failed.
bool RegisterContainerClass();

}  // namespace about

// Saying what failed, as Windows programs do: a message box that names what
// could not be made and gives the system's reason.
#pragma once

#include <windows.h>

namespace ui {

// Shows, over `owner` (none: on its own), an error box titled `title` that
// says `what` and then the system's text for `error`, with its number (for 0,
// `what` alone), and returns once it has been closed.
void ReportFailure(HWND owner, const char* title, const char* what, DWORD error);

}  // namespace ui

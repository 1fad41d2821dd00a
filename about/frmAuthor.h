// The About dialog that all three programs share.
#pragma once

#include <windows.h>

namespace about {

// Shows the dialog modally over `owner` and returns when it has been closed.
void ShowAuthorDialog(HWND owner);

}  // namespace about

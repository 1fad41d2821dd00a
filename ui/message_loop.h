// The programs' event loop.
#pragma once

namespace ui {

// Dispatches messages until WM_QUIT and returns its exit code.
int RunMessageLoop();

}  // namespace ui

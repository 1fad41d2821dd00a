// What each program's WinMain does with its main window.
#pragma once

#include "com.h"
#include "main_form.h"
#include "message_loop.h"
#include "system_library.h"

#include <utility>

namespace ui {

// Makes the main window, a MainWindow<Form> built from `arguments`, shows it
// as the program was started to, and runs the message loop until the window
// has gone. Returns the loop's exit code, or 1 if the window could not be
// made. Before anything else, DLLs loaded by name (by Windows' modules as the
// window is made, or later) are confined to the system folder. COM starts on
// the thread when something first needs it (the shell, an accessibility
// client) and ends here, after the loop.
template <class Form, class... Arguments>
int RunProgram(int showCommand, Arguments&&... arguments) {
    RestrictDllSearchToSystemFolder();
    const ComApartment com;
    MainWindow<Form> window(std::forward<Arguments>(arguments)...);
    if (!window.Create()) return 1;
    ShowWindow(window.hwnd(), showCommand);
    return RunMessageLoop();
}

}  // namespace ui

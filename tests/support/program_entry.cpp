/*
 * Lends a program's main window to a test body for one scope, pumping messages before the body
 * runs and again after the window is gone.
 */
#include "program_entry.h"

#include "window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testing_support {

bool WithProgramWindowShown(const ProgramEntry& program, int show,
                            const std::function<void(const ProgramWindow& window)>& body) {
    {
        // Owned by the inner block, so the window is destroyed before WM_QUIT is looked for.
        const std::unique_ptr<ProgramWindow> window = program.create();
        if (!window) {
            ADD_FAILURE() << program.name << "'s main window could not be made";
            return false;
        }
        ShowWindow(window->hwnd(), show);
        UpdateWindow(window->hwnd());
        PumpMessages();
        body(*window);
    }
    PumpMessages();
    return TakeQuitMessage();
}

}  // namespace testing_support

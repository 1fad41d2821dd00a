// What the tests that span every program know of one program. Each program's
// tests folder provides its own, as the function <program>Entry() in this
// namespace (add_program_entry in cmake/Testing.cmake); tests/programs makes
// the table of them all from the build's list of programs.
#pragma once

#include "expected_element.h"
#include "ui/main_form.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace testing_support {

// A program's main window made in-process, its load step run, not yet shown;
// destroyed with this object.
class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;
    virtual HWND hwnd() const = 0;
    // Checks what the load step made (the program's own additions to its menus).
    virtual void ExpectLoaded() const = 0;
};

struct ProgramEntry {
    const char* name;     // the exe's, without ".exe"
    const char* caption;  // the main window's title
    int aboutPosition;    // of "About The Author" in the menu bar, counted from 0
    // Makes the main window; null if it could not be made.
    std::unique_ptr<ProgramWindow> (*create)();
    // Runs the program in this thread as its WinMain does (ui::RunProgram,
    // with what the window is made from as create() makes it) and gives its
    // exit code.
    int (*run)(int show);
    // Every text of the main window, as an accessibility client should find
    // them, top to bottom.
    std::span<const ExpectedElement> texts;
};

// Makes the program's main window, shows it as ShowWindow's `show` says and
// lets it paint, runs the body, and destroys the window. Then takes the
// WM_QUIT that a main window posts as it goes, and says whether there was one.
bool WithProgramWindowShown(const ProgramEntry& program, int show,
                            const std::function<void(const ProgramWindow& window)>& body);

// A ProgramWindow over a program's main form, made with the arguments
// given (which must outlive it); each program says what ExpectLoaded checks.
template <class Form>
class MainProgramWindow : public ProgramWindow {
public:
    bool Create() { return window_.Create(); }
    HWND hwnd() const override { return window_.hwnd(); }

protected:
    template <class... Arguments>
    explicit MainProgramWindow(Arguments&&... arguments) : window_(std::forward<Arguments>(arguments)...) {}

private:
    ui::MainWindow<Form> window_;
};

// Makes a Window (a MainProgramWindow) and creates its window; null if that
// fails. For ProgramEntry::create.
template <class Window>
std::unique_ptr<ProgramWindow> CreateProgramWindow() {
    auto window = std::make_unique<Window>();
    if (!window->Create()) return nullptr;
    return window;
}

}  // namespace testing_support

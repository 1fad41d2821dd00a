// Driving the About dialog from a test. In-process: run code that opens the
// dialog modally, and take steps against it, one timer tick each, while it is
// open. Across processes: find it, see which windows a program shows, close
// it with Enter. Any test executable that opens the dialog can link this.
#pragma once

#include "ui/handles.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace about::testing {

inline constexpr const char* kDialogCaption = "About The Author";

// Where OwnerWindow() puts the window that the dialog is opened over.
inline constexpr RECT kOwnerFrame{200, 150, 700, 550};

// A plain visible top-level window of this thread, at kOwnerFrame, for the
// dialog to open over.
ui::UniqueWindow OwnerWindow();

// One step against the open dialog.
using Step = std::function<void(HWND dialog)>;

// The About dialog that the calling thread shows, or null.
HWND FindAuthorDialog();

// Calls `open`, which shows the dialog modally and returns once it is
// closed. While the dialog is shown, runs the steps one per timer tick, so
// that what a step posts is handled before the next one runs. If the dialog
// is still open well after the last step, ends it and returns false.
bool WhileOpen(const std::function<void()>& open, std::vector<Step> steps);

// Chooses "About The Author" in the menu bar of `window`, as its menu would,
// and checks that the About dialog opens modally over it: owned by it, with
// `window` disabled while it is open and enabled again once Enter closes it.
void ExpectMenuOpensAuthorDialog(HWND window);

// A step that does nothing, for `ticks` ticks, letting input settle.
void AddPause(std::vector<Step>& steps, int ticks);

// The control with this id anywhere inside the dialog.
HWND ControlOf(HWND dialog, int id);

// Posts a key press to a window, as the keyboard would deliver it.
void PostKey(HWND window, UINT key);
// Posts Alt+F4 to a window.
void PostAltF4(HWND window);
// Posts Enter to the control that has the focus (in this thread).
void PressEnter();

// The text colour the dialog gives a text box: what its painting uses.
COLORREF TextColourOf(HWND textBox);

// The pixels of a window's client area as they are shown on the screen,
// read back from the window's own surface.
class ShownPixels {
public:
    explicit ShownPixels(HWND window);
    int Count(COLORREF colour) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

// The visible top-level windows of a process, by caption (class name when
// untitled).
std::vector<std::string> ShownWindowsOf(DWORD processId);

// Clicks the left button at a point on the screen, with real input.
void ClickAt(POINT screen);

}  // namespace about::testing

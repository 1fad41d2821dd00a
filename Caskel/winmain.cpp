// Caskel: a window that appends entries and its own File popup to its system menu.
#include "frmMain.h"
#include "ui/com.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // COM starts when an accessibility client first asks for the window, and
    // ends after the message loop.
    const ui::ComApartment com;
    ui::MainWindow<caskel::frmMain> window;
    if (!window.Create()) return 1;
    ShowWindow(window.hwnd(), showCommand);
    return ui::RunMessageLoop();
}

// Tessaly: a Links menu built at start-up from URL.txt beside the program.
#include "frmMain.h"
#include "link_file.h"
#include "ui/com.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // COM starts with the first link opened or the first accessibility client,
    // and ends after the message loop.
    const ui::ComApartment com;
    tessaly::ShellLinkOpener shell;
    ui::MainWindow<tessaly::frmMain> window(shell, tessaly::LinkListBesideProgram());
    if (!window.Create()) return 1;
    ShowWindow(window.hwnd(), showCommand);
    return ui::RunMessageLoop();
}

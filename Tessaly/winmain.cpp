// Tessaly: a Links menu built at start-up from URL.txt beside the program.
#include "frmMain.h"
#include "link_file.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    tessaly::ShellLinkOpener shell;
    return ui::RunProgram<tessaly::frmMain>(showCommand, shell, tessaly::LinkListBesideProgram());
}

// Caskel: a window that appends entries and its own File popup to its system menu.
#include "frmMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    return ui::RunProgram<caskel::frmMain>(showCommand);
}

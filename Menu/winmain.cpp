// Menu: a menu bar whose items carry small pictures beside their captions.
#include "Main.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    return ui::RunProgram<menu::Main>(showCommand);
}

// Compiled, never run. A main window made as itself rather than as
// ui::MainWindow would lose its unload step: its base would end the window
// once the window's own part was gone, and the File popup it shares with the
// system menu would be destroyed with both menus. So only MainWindow can
// make one: made directly, it does not compile.
#include "frmMain.h"

void MakeTheMainWindow() {
#ifdef DIRECTLY
    caskel::frmMain window;
#else
    ui::MainWindow<caskel::frmMain> window;
#endif
    window.Create();
}

#include "Main.h"

namespace menu {

LRESULT Main::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            images_.Load();
            break;
        case WM_COMMAND:
            if (OnCommand(LOWORD(wParam))) return 0;
            break;
        case WM_NCDESTROY:
            // The window is hidden by now and its menu bar goes right after
            // this message: nothing shows the pictures any more.
            images_.Release();
            break;
    }
    return MainForm::HandleMessage(message, wParam, lParam);
}

bool Main::OnCommand(UINT command) {
    switch (command) {
        case kQuitCommand: mnuQuit_Click(); return true;
        // Items that do nothing when chosen.
        case kOpenCommand:
        case kSaveCommand:
        case kCutCommand:
        case kPasteCommand:
        case kCantCommand: return true;
    }
    return false;
}

void Main::Form_Load() { AttachMenuBitmaps(); }

void Main::AttachMenuBitmaps() {
    const HMENU bar = GetMenu(hwnd());
    const HMENU file = GetSubMenu(bar, kFilePosition);
    const HMENU edit = GetSubMenu(bar, kEditPosition);
    const HMENU clip = GetSubMenu(edit, kClipPosition);
    for (const BitmapStep& step : kBitmapSteps) {
        const HMENU popup = step.popup == Popup::File ? file : step.popup == Popup::Edit ? edit : clip;
        // One bitmap for both states: no item is ever checked.
        const HBITMAP picture = Images().Bitmap(step.image);
        SetMenuItemBitmaps(popup, static_cast<UINT>(step.position), MF_BYPOSITION, picture, picture);
    }
}

// Unloads Main; WM_DESTROY then ends the program.
void Main::mnuQuit_Click() { DestroyWindow(hwnd()); }

}  // namespace menu

#include "frmMain.h"

namespace caskel {
namespace {

// WM_SYSCOMMAND's low four bits are used by the system itself.
constexpr WPARAM kSystemCommandMask = 0xFFF0;

static_assert(ui::HasRow(frmMain::kMenuBar, "mnuFile"));
constexpr const char* kFileCaption = frmMain::kMenuBar[ui::RowOf(frmMain::kMenuBar, "mnuFile")].caption;

}  // namespace

std::optional<LRESULT> frmMain::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            if (OnCommand(LOWORD(wParam))) return 0;
            break;
        case WM_SYSCOMMAND:
            // Windows reports a choice in the system menu's File popup here,
            // Wine as WM_COMMAND; the added text items arrive as 0, which
            // nothing answers, and the system's own entries go on to it.
            if (OnCommand(static_cast<UINT>(wParam & kSystemCommandMask))) return 0;
            break;
    }
    return std::nullopt;
}

bool frmMain::OnCommand(UINT command) {
    switch (command) {
        case about::kAboutCommand: mnuAuthor_Click(); return true;
        // New, Open and Exit do nothing, from either menu; Exit leaves the program running.
        case kNewCommand:
        case kOpenCommand:
        case kExitCommand: return true;
    }
    return false;
}

void frmMain::Form_Load() {
    const HMENU system = GetSystemMenu(hwnd(), FALSE);
    for (const SystemMenuEntry& entry : kSystemMenuAdditions) AppendMenuA(system, entry.flags, kNoIdentifier, entry.text);
    // The menu bar's own popup, not a copy: it now hangs in both menus.
    AppendMenuA(system, MF_POPUP, reinterpret_cast<UINT_PTR>(FilePopup()), kFileCaption);
}

void frmMain::Form_Unload() {
    // The File popup belongs to the menu bar. Left in the system menu, it
    // would be destroyed once with each menu when the window goes (Wine's
    // second DestroyMenu fails quietly; elsewhere the handle may have been
    // reused by then). RemoveMenu takes it out without destroying it.
    const HMENU system = GetSystemMenu(hwnd(), FALSE);
    const HMENU file = FilePopup();
    if (!file) return;
    for (int position = GetMenuItemCount(system) - 1; position >= 0; --position)
        if (GetSubMenu(system, position) == file) RemoveMenu(system, static_cast<UINT>(position), MF_BYPOSITION);
}

HMENU frmMain::FilePopup() const {
    constexpr int file = ui::PositionOf(kMenuBar, "mnuFile");
    return GetSubMenu(GetMenu(hwnd()), file);
}

void frmMain::mnuAuthor_Click() { about::ShowAuthorDialog(hwnd()); }

}  // namespace caskel

#include "Main.h"

#include <utility>

namespace menu {
namespace {

constexpr bool StepsNameItems() {
    for (const Main::BitmapStep& step : Main::kBitmapSteps)
        if (!ui::HasRow(Main::kMenuBar, step.item)) return false;
    return true;
}
static_assert(StepsNameItems(), "every step names an item of the menu bar");

}  // namespace

std::optional<LRESULT> Main::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            if (OnCommand(LOWORD(wParam))) return 0;
            break;
        case WM_NCDESTROY:
            // The window is hidden by now and its menu bar goes right after
            // this message: nothing shows the pictures any more.
            images_.Release();
            break;
    }
    if (ui::ChangesColours(message, wParam)) RefreshPictures();
    return std::nullopt;
}

bool Main::OnCommand(UINT command) {
    switch (command) {
        case kQuitCommand: mnuQuit_Click(); return true;
        case about::kAboutCommand: mnuAuthor_Click(); return true;
        // Items that do nothing when chosen.
        case kOpenCommand:
        case kSaveCommand:
        case kCutCommand:
        case kPasteCommand:
        case kCantCommand: return true;
    }
    return false;
}

void Main::Form_Load() {
    images_.Load(PictureStyleNow());
    AttachMenuBitmaps();
}

void Main::AttachMenuBitmaps() {
    const HMENU bar = GetMenu(hwnd());
    for (const BitmapStep& step : kBitmapSteps) {
        // The popup that holds the item, down from the bar: File or Edit,
        // and Clip inside Edit.
        const ui::MenuPath path = ui::PathOf(kMenuBar, step.item);
        HMENU popup = bar;
        for (int level = 0; level + 1 < path.depth; ++level) popup = GetSubMenu(popup, path.positions[level]);
        const HBITMAP picture = Images().Bitmap(step.image);
        SetMenuItemBitmaps(popup, static_cast<UINT>(path.position()), MF_BYPOSITION, picture, picture);
    }
}

ImageStyle Main::PictureStyleNow() {
    return ui::HighContrastOn() ? ImageStyle::MenuColours : ImageStyle::BlackOnWhite;
}

void Main::RefreshPictures() {
    const ImageStyle now = PictureStyleNow();
    if (now == images_.style()) return;
    // The items show the old bitmaps until they are given the new ones: only
    // then may the old ones go.
    ImageStore old = std::exchange(images_, {});
    images_.Load(now);
    AttachMenuBitmaps();
}

// Unloads Main; WM_DESTROY then ends the program.
void Main::mnuQuit_Click() { DestroyWindow(hwnd()); }

void Main::mnuAuthor_Click() { about::ShowAuthorDialog(hwnd()); }

}  // namespace menu

#include "Main.h"

#include <array>
#include <utility>

namespace menu {
namespace {

// One step of AttachMenuBitmaps: where a row with a picture sits, and its image.
struct BitmapStep {
    ui::MenuPath path;
    int image;
};

// The rows with a picture, in table order.
constexpr auto kBitmapSteps = [] {
    std::array<BitmapStep, ui::CountPictures(Main::kMenuBar)> steps{};
    std::size_t next = 0;
    for (std::size_t row = 0; row < std::size(Main::kMenuBar); ++row)
        if (const int picture = Main::kMenuBar[row].picture; picture != ui::kNoPicture)
            steps[next++] = {ui::PathOf(Main::kMenuBar, row), picture};
    return steps;
}();

}  // namespace

LRESULT Main::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            images_.Load(PictureStyleNow());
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
    if (ui::ChangesColours(message, wParam)) RefreshPictures();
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
    for (const BitmapStep& step : kBitmapSteps) {
        const HMENU popup = ui::MenuHolding(bar, step.path);
        // One bitmap for both states: no item is ever checked.
        const HBITMAP picture = Images().Bitmap(step.image);
        SetMenuItemBitmaps(popup, static_cast<UINT>(step.path.position()), MF_BYPOSITION, picture, picture);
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

}  // namespace menu

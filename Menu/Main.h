// Main, the Menu program's window: a menu bar seven of whose items carry a
// small picture where a check mark would go, attached at load.
#pragma once

#include "images.h"
#include "ui/main_form.h"

namespace menu {

enum Command : UINT {
    kOpenCommand = 100,
    kSaveCommand,
    kQuitCommand,
    kCutCommand,
    kPasteCommand,
    kCantCommand,  // mnuNo, "I can't"
};

// The popups that pictures go to, and where each one sits in its parent.
enum class Popup { File, Edit, Clip };
inline constexpr int kFilePosition = 0;  // in the bar
inline constexpr int kEditPosition = 1;  // in the bar
inline constexpr int kClipPosition = 2;  // in Edit

// One step of AttachMenuBitmaps: the item at `position` in `popup` gets image
// `image` for both its unchecked and its checked state.
struct BitmapStep {
    Popup popup;
    int position;
    int image;
};

class Main : public ui::MainForm<Main> {
public:
    static constexpr ui::FormSpec kForm{"MenuMain", "Bitmap menu demo", 2895, 990};

    // Images, the image list, is no control of the layout: it is images_.
    static constexpr ui::Control kControls[] = {
        // name      kind             container  left  top  width  height  caption
        {"Frame1",  ui::Kind::Frame, "",          30,    0, 2835,  930,    ""},
        {"Label1",  ui::Kind::Label, "Frame1",    60,  180, 2610,  600,    "Check the new menu created by Quorvel",
         ui::kDefaultColour, ui::Font::Bold},
    };

    static constexpr ui::MenuRow kMenuBar[] = {
        // name         caption             level  command
        {"mnuFile",    "File",              0},
        {"mnuOpen",    "Open",              1,     kOpenCommand},
        {"mnuSave",    "Save",              1,     kSaveCommand},
        {"mnuQuit",    "Quit",              1,     kQuitCommand},
        {"mnuEdit",    "Edit",              0},
        {"mnuCut",     "Cut",               1,     kCutCommand},
        {"mnuPaste",   "Paste",             1,     kPasteCommand},
        {"mnuClip",    "Clip",              1},
        {"mnuNo",      "I can't",           2,     kCantCommand},
        {"mnuAuthor",  "About The Author",  0,     ui::kAboutCommand},
    };

    static constexpr BitmapStep kBitmapSteps[] = {
        // popup         position  image     item
        {Popup::File,   0,        1},    // mnuOpen
        {Popup::File,   1,        2},    // mnuSave
        {Popup::File,   2,        3},    // mnuQuit
        {Popup::Edit,   0,        4},    // mnuCut
        {Popup::Edit,   1,        5},    // mnuPaste
        {Popup::Edit,   2,        6},    // mnuClip, itself a popup
        {Popup::Clip,   0,        3},    // mnuNo
    };

    // The image list: its bitmaps exist from creation until the window is destroyed.
    const ImageStore& Images() const { return images_; }

private:
    friend struct ui::FormAccess;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(UINT command);

    void Form_Load();
    void AttachMenuBitmaps();
    void mnuQuit_Click();

    ImageStore images_;
};

}  // namespace menu

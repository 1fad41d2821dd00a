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

    // The picture is the number of an image in Images, attached at load
    // for both the unchecked and the checked state.
    static constexpr ui::MenuRow kMenuBar[] = {
        // name         caption             level  command             picture
        {"mnuFile",    "File",              0},
        {"mnuOpen",    "Open",              1,     kOpenCommand,       1},
        {"mnuSave",    "Save",              1,     kSaveCommand,       2},
        {"mnuQuit",    "Quit",              1,     kQuitCommand,       3},
        {"mnuEdit",    "Edit",              0},
        {"mnuCut",     "Cut",               1,     kCutCommand,        4},
        {"mnuPaste",   "Paste",             1,     kPasteCommand,      5},
        {"mnuClip",    "Clip",              1,     ui::kNoCommand,     6},  // itself a popup
        {"mnuNo",      "I can't",           2,     kCantCommand,       3},
        {"mnuAuthor",  "About The Author",  0,     ui::kAboutCommand},
    };

    // The image list: its bitmaps exist from creation until the window is
    // destroyed, or until high contrast goes on or off and the items have
    // been given new ones.
    const ImageStore& Images() const { return images_; }

private:
    friend struct ui::FormAccess;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(UINT command);

    void Form_Load();
    void AttachMenuBitmaps();
    void mnuQuit_Click();
    // Under high contrast the pictures take the menu's colours; they are
    // made again when high contrast is switched on or off.
    static ImageStyle PictureStyleNow();
    void RefreshPictures();

    ImageStore images_;
};

}  // namespace menu

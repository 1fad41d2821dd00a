// Main, the Menu program's window: a menu bar seven of whose items carry a
// small picture where a check mark would go, attached at load.
#pragma once

#include "images.h"
#include "about/frmAuthor.h"
#include "ui/main_form.h"

#include <optional>
#include <string_view>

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

    static constexpr ui::MenuRow kMenuBar[] = {
        // name         caption             level  command
        {"mnuFile",    "File",              0},
        {"mnuOpen",    "Open",              1,     kOpenCommand},
        {"mnuSave",    "Save",              1,     kSaveCommand},
        {"mnuQuit",    "Quit",              1,     kQuitCommand},
        {"mnuEdit",    "Edit",              0},
        {"mnuCut",     "Cut",               1,     kCutCommand},
        {"mnuPaste",   "Paste",             1,     kPasteCommand},
        {"mnuClip",    "Clip",              1},  // itself a popup
        {"mnuNo",      "I can't",           2,     kCantCommand},
        {"mnuAuthor",  "About The Author",  0,     about::kAboutCommand},
    };

    // AttachMenuBitmaps' steps, in the order they run: the item, by its row
    // of the menu bar, and the number of its image in Images. The same
    // bitmap serves for the unchecked and the checked state.
    struct BitmapStep {
        std::string_view item;
        int image;
    };
    static constexpr BitmapStep kBitmapSteps[] = {
        // item        image
        {"mnuOpen",   1},
        {"mnuSave",   2},
        {"mnuQuit",   3},
        {"mnuCut",    4},
        {"mnuPaste",  5},
        {"mnuClip",   6},
        {"mnuNo",     3},
    };

    // The image list: its bitmaps exist from the load step until the window
    // is destroyed, or until high contrast goes on or off and the items have
    // been given new ones.
    const ImageStore& Images() const { return images_; }

protected:
    Main() = default;

private:
    friend class ui::MainForm<Main>;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(UINT command);

    void Form_Load();
    void AttachMenuBitmaps();
    void mnuQuit_Click();
    void mnuAuthor_Click();
    // Under high contrast the pictures take the menu's colours; they are
    // made again when high contrast is switched on or off.
    static ImageStyle PictureStyleNow();
    void RefreshPictures();

    ImageStore images_;
};

}  // namespace menu

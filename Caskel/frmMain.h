// frmMain, Caskel's window: at load it appends two separators, three text
// items and its own File popup to its system menu.
#pragma once

#include "about/frmAuthor.h"
#include "ui/main_form.h"

#include <optional>

namespace caskel {

// Multiples of 16 below 0xF000: chosen from the File popup inside the system
// menu they may arrive as WM_SYSCOMMAND, whose low four bits are the system's.
enum Command : UINT {
    kNewCommand = 0x110,
    kOpenCommand = 0x120,
    kExitCommand = 0x130,
};

class frmMain : public ui::MainForm<frmMain> {
public:
    static constexpr ui::FormSpec kForm{"CaskelMain", "System Menu", 3270, 1725};

    // Label2's text is black, fixed like the white panel it lies on; under
    // high contrast both take the window's colours.
    static constexpr ui::Control kControls[] = {
        // name        kind                    container left  top  width  height  caption   colour
        {"Label2",    ui::Kind::Label,         "",       180, 465, 2790, 1155,
         "This program shows how to add menu items to a window's system menu with Windows API calls. "
         "Click on the icon on the title bar to see the new menu items along with some existing ones.",
         ui::BandText(ui::kBlack)},
        {"Label1",    ui::Kind::AutoSizeLabel, "",       120,  45, 1680,  195,   "Caskel",
         ui::BandText(ui::kWhite), ui::Font::Bold},
        {"Shape1(1)", ui::Kind::Shape,         "",        15,   0, 3240,  330,   "",       ui::BandFill(ui::kBlack)},
        {"Shape1(0)", ui::Kind::Shape,         "",        15, 360, 3240, 1350,   "",       ui::BandFill(ui::kWhite)},
    };

    static constexpr ui::MenuRow kMenuBar[] = {
        // name        caption             level  command
        {"mnuAuthor", "About The Author",  0,     about::kAboutCommand},
        {"mnuFile",   "File",              0},
        {"mnuNew",    "New",               1,     kNewCommand},
        {"mnuOpen",   "Open",              1,     kOpenCommand},
        {"mnuExit",   "Exit",              1,     kExitCommand},
    };

    // Appended to the system menu in this order, after the system's own
    // entries; the bar's File popup follows them, under its caption. None
    // has an identifier of its own.
    struct SystemMenuEntry {
        UINT flags;
        const char* text;  // none for a separator
    };
    static constexpr UINT_PTR kNoIdentifier = 0;
    static constexpr SystemMenuEntry kSystemMenuAdditions[] = {
        // kind (flags)    text
        {MF_SEPARATOR,    nullptr},
        {MF_STRING,       "New Menu Appended"},
        {MF_STRING,       "Made By"},
        {MF_STRING,       "Quorvel"},
        {MF_SEPARATOR,    nullptr},
    };

protected:
    frmMain() = default;

private:
    friend class ui::MainForm<frmMain>;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Form_Load();
    void Form_Unload();
    HMENU FilePopup() const;
    bool OnCommand(UINT command);
    void mnuAuthor_Click();
};

}  // namespace caskel

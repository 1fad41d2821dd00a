// frmAuthor, the About dialog that all three programs share: two framed,
// read-only texts whose colours follow the pointer over their frames, and
// the "Bye " button that is its only way out. Every menu bar's "About The
// Author" (mnuAuthor) has kAboutCommand, and its handler shows the dialog.
#pragma once

#include "ui/modal_form.h"

#include <windows.h>

#include <optional>

namespace about {

// The About item of every menu bar. Above every program's own commands
// (Tessaly's links run from 1000 to 33766) and below the system's (0xF000),
// a multiple of 16 as system-menu commands must be.
inline constexpr UINT kAboutCommand = 0xE000;

// Shows the dialog modally over `owner` and returns when it has been closed.
void ShowAuthorDialog(HWND owner);

enum ControlId : int {
    kOkId = IDOK,  // Enter in a dialog presses IDOK's button
    kPicture1Id = 100,
    kFrame1Id,
    kText1Id,
    kFrame2Id,
    kText2Id,
    kCommand1Id,  // windowless: the id only names its row
};

inline constexpr char kContactsText[] =
    "Web Site (for programming)\r\n"
    "https://quorvel.example.com/programming/\r\n"
    "\r\n"
    "Web Site (for games)\r\n"
    "https://games.example.org/quorvel/\r\n"
    "\r\n"
    "E-mail address\r\n"
    "It can be found on my web site\r\n";

inline constexpr char kAuthorNoteText[] =
    "Written by Quorvel.\r\n"
    "This program was made for teaching.\r\n"
    "\r\n"
    "Copyright (c) 2026 Quorvel, under the MIT licence:\r\n"
    "the program and its source may be used, copied,\r\n"
    "changed and passed on freely, as long as this\r\n"
    "notice goes with them. There is no warranty.\r\n"
    "\r\n"
    "Thank you for downloading the code!\r\n";

// The frames' captions, and the texts' colours as a pointer over a frame sets them.
// Under high contrast the system's: the window text, and the hot-tracked
// text for the text that is highlighted.
inline constexpr ui::Colour kCaptionColour = ui::Fixed(ui::kBlue, COLOR_WINDOWTEXT);
inline constexpr ui::Colour kHighlightedText = ui::Fixed(ui::kBlue, COLOR_HOTLIGHT);
inline constexpr ui::Colour kOtherText = ui::Fixed(ui::kBlack, COLOR_WINDOWTEXT);
// Before any highlight: a text box's own.
inline constexpr ui::Colour kTextBoxText = ui::SystemColour(COLOR_WINDOWTEXT);

class frmAuthor : public ui::ModalForm<frmAuthor> {
public:
    // A fixed single border and a caption, without system menu or title-bar buttons.
    static constexpr ui::FormSpec kForm{.className = nullptr, .caption = "About The Author", .width = 4905,
                                        .height = 3930, .style = WS_POPUP | WS_CAPTION,
                                        .containerClass = "AboutContainer"};

    // Front to back within each container.
    static constexpr ui::Control kControls[] = {
        // name       kind                  container   left   top  width height  caption
        {"Picture1", ui::Kind::PictureBox,  "",           15,   30, 4890, 3870, "",
         ui::kDefaultColour, ui::Font::Regular, kPicture1Id},
        {"cmdOk",    ui::Kind::PushButton,  "Picture1", 1425, 3390, 2055,  330, "Bye ",
         ui::kDefaultColour, ui::Font::Regular, kOkId, BS_DEFPUSHBUTTON},
        {"Frame2",   ui::Kind::FrameBox,    "Picture1",  120, 2115, 4590, 1200, "Contacts",
         kCaptionColour, ui::Font::Large, kFrame2Id},
        {"Text2",    ui::Kind::TextBox,     "Frame2",    150,  285, 4245,  750, kContactsText,
         ui::kDefaultColour, ui::Font::Regular, kText2Id},
        {"Frame1",   ui::Kind::FrameBox,    "Picture1",  105,   60, 4590, 2010, "About the author",
         kCaptionColour, ui::Font::Large, kFrame1Id},
        {"Text1",    ui::Kind::TextBox,     "Frame1",    165,  285, 4245, 1575, kAuthorNoteText,
         ui::kDefaultColour, ui::Font::Regular, kText1Id},
        {"Command1", ui::Kind::RaisedPanel, "Picture1",    0,    0, 4830, 3810, "",
         ui::kDefaultColour, ui::Font::Regular, kCommand1Id},
    };

    // The control that has the focus when the dialog opens; Tab then follows
    // the stacking order, which visits Text2, Text1 and cmdOk in turn.
    static constexpr ControlId kFirstFocus = kText2Id;

    frmAuthor() = default;

private:
    friend class ui::ModalForm<frmAuthor>;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Form_Load();
    void OnCommand(int id, WORD code);
    void OnPointerOver(HWND window);
    HBRUSH OnColourRequest(HDC dc, HWND control) const;
    void KeepDefaultButton();

    void cmdOk_Click();
    void Frame1_MouseMove();
    void Frame2_MouseMove();
    void SetTextColour(ControlId textBox, ui::Colour colour);

    ui::Colour text1Colour_ = kTextBoxText;
    ui::Colour text2Colour_ = kTextBoxText;
};

}  // namespace about

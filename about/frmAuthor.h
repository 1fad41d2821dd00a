// frmAuthor, the About dialog that all three programs share: two framed,
// read-only texts whose colours follow the pointer over their frames, and
// the "Bye " button that is its only way out.
#pragma once

#include "ui/dpi.h"
#include "ui/fonts.h"
#include "ui/layout.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string_view>

namespace about {

// Shows the dialog modally over `owner` and returns when it has been closed.
void ShowAuthorDialog(HWND owner);

enum ControlId : int {
    kOkId = IDOK,  // Enter in a dialog presses IDOK's button
    kPicture1Id = 100,
    kFrame1Id,
    kText1Id,
    kFrame2Id,
    kText2Id,
    kCommand1Id,
};

enum class ControlKind { PictureBox, Frame, TextBox, CommandButton };

struct ControlRow {
    std::string_view name;
    ControlKind kind;
    std::string_view container;    // empty: the dialog itself
    int left, top, width, height;  // twips, inside the container
    ControlId id;
    const char* caption;
    COLORREF colour = ui::kDefaultColour;  // a frame's caption colour
    ui::Font font = ui::Font::Regular;
    DWORD settings = 0;  // style bits beyond those of the kind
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

class frmAuthor {
public:
    static constexpr const char* kCaption = "About The Author";
    static constexpr int kWidth = 4905, kHeight = 3930;  // client area, twips

    static constexpr DWORD kTextBox = ES_MULTILINE | WS_VSCROLL | ES_READONLY;

    // Front to back within each container.
    static constexpr ControlRow kControls[] = {
        // name       kind                       container   left   top  width height  id           caption
        {"Picture1", ControlKind::PictureBox,    "",           15,   30, 4890, 3870, kPicture1Id, ""},
        {"cmdOk",    ControlKind::CommandButton, "Picture1", 1425, 3390, 2055,  330, kOkId,       "Bye ",
         ui::kDefaultColour, ui::Font::Regular, BS_DEFPUSHBUTTON},
        {"Frame2",   ControlKind::Frame,         "Picture1",  120, 2115, 4590, 1200, kFrame2Id,   "Contacts",
         ui::kBlue, ui::Font::Large},
        {"Text2",    ControlKind::TextBox,       "Frame2",    150,  285, 4245,  750, kText2Id,    kContactsText,
         ui::kDefaultColour, ui::Font::Regular, kTextBox},
        {"Frame1",   ControlKind::Frame,         "Picture1",  105,   60, 4590, 2010, kFrame1Id,   "About the author",
         ui::kBlue, ui::Font::Large},
        {"Text1",    ControlKind::TextBox,       "Frame1",    165,  285, 4245, 1575, kText1Id,    kAuthorNoteText,
         ui::kDefaultColour, ui::Font::Regular, kTextBox},
        {"Command1", ControlKind::CommandButton, "Picture1",    0,    0, 4830, 3810, kCommand1Id, "",
         ui::kDefaultColour, ui::Font::Regular, WS_DISABLED},
    };

    // The control that has the focus when the dialog opens; Tab then follows
    // the stacking order, which visits Text2, Text1 and cmdOk in turn.
    static constexpr ControlId kFirstFocus = kText2Id;

    frmAuthor() = default;
    frmAuthor(const frmAuthor&) = delete;
    frmAuthor& operator=(const frmAuthor&) = delete;

    // Shows the dialog modally over `owner`; returns when it has been unloaded.
    void Show(HWND owner);

private:
    static INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Form_Load();
    void CreateControls();
    void LayOut();
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnCommand(int id, WORD code);
    HBRUSH OnColourRequest(HDC dc, HWND control) const;

    void cmdOk_Click();
    void Frame1_MouseMove();
    void Frame2_MouseMove();
    void SetTextColour(ControlId textBox, COLORREF colour);

    HWND Item(ControlId id) const;

    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    UINT dpi_ = ui::kDefaultDpi;
    std::optional<ui::FontSet> fonts_;
    std::array<HWND, std::size(kControls)> windows_{};  // by row of kControls
    COLORREF text1Colour_ = ui::kDefaultColour;
    COLORREF text2Colour_ = ui::kDefaultColour;
};

}  // namespace about

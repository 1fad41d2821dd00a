// frmMain, Tessaly's window: a Links menu filled from URL.txt at load, whose
// items have their targets opened by the shell.
#pragma once

#include "link_list.h"
#include "link_opener.h"
#include "about/frmAuthor.h"
#include "ui/main_form.h"

#include <optional>
#include <string>
#include <vector>

namespace tessaly {

inline constexpr UINT kFirstLinkCommand = 1000;  // mnuLinks(index) is kFirstLinkCommand + index

constexpr UINT LinkCommand(int index) { return kFirstLinkCommand + static_cast<UINT>(index); }
static_assert(LinkCommand(kMaxLinkLines) < about::kAboutCommand);

class frmMain : public ui::MainForm<frmMain> {
public:
    static constexpr ui::FormSpec kForm{"TessalyMain", "Dynamic Menu", 3270, 1200};

    // Label2's text is black, fixed like the white band it lies on; under
    // high contrast both take the window's colours.
    static constexpr ui::Control kControls[] = {
        // name        kind                    container left  top  width  height  caption    colour
        {"Label2",    ui::Kind::AutoSizeLabel, "",       135,  75, 1800,  195,    "Tessaly",
         ui::BandText(ui::kBlack), ui::Font::Bold},
        {"Shape1(1)", ui::Kind::Shape,         "",        30,  30, 3225,  300,    "",        ui::BandFill(ui::kWhite)},
        {"Label1",    ui::Kind::Label,         "",       240, 495, 2745,  570,
         "This program shows how to load a menu dynamically.", ui::BandText(ui::kWhite)},
        {"Shape1(0)", ui::Kind::Shape,         "",        30, 345, 3225,  885,    "",        ui::BandFill(ui::kBlack)},
    };

    static constexpr ui::MenuRow kMenuBar[] = {
        // name          caption             level  command
        {"mnuAuthor",   "About The Author",  0,     about::kAboutCommand},
        {"Links",       "Links",             0},
        {"mnuLinks(0)", ui::kSeparatorCaption, 1,   LinkCommand(0)},
    };

protected:
    // `linkList` is the URL.txt to read at load; `opener` opens chosen targets.
    frmMain(LinkOpener& opener, std::wstring linkList);

private:
    friend class ui::MainForm<frmMain>;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Form_Load();
    void AddLinkItem(int index, const LinkEntry& entry);
    void OpenLinkTarget(int index);
    void mnuLinks_Click(int index);
    void mnuAuthor_Click();
    bool OnCommand(UINT command);

    LinkOpener& opener_;
    std::wstring linkList_;
    HMENU links_ = nullptr;             // owned by the menu bar
    std::vector<LinkText> targets_;  // by index; empty for mnuLinks(0) and whatever opens nothing
};

}  // namespace tessaly

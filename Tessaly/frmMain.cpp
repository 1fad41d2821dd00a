/*
 * Fills the Links menu from a link list at load, then turns a chosen command back into the list
 * index it was made from. AddLinkItem files the target in targets_ under the index that also
 * numbers the menu command, and mnuLinks_Click looks it up by that index. Form_Load sets links_
 * before it reads the list, because AddLinkItem appends to that menu while the reading runs.
 */
#include "frmMain.h"

#include "link_file.h"
#include "link_item.h"
#include "wide_text.h"

namespace tessaly {

frmMain::frmMain(LinkOpener& opener, std::wstring linkList)
    : opener_(opener), linkList_(std::move(linkList)), targets_(1) {}

std::optional<LRESULT> frmMain::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && OnCommand(LOWORD(wParam))) return 0;
    return std::nullopt;
}

bool frmMain::OnCommand(UINT command) {
    if (command == about::kAboutCommand) {
        mnuAuthor_Click();
        return true;
    }
    if (command >= LinkCommand(0) && command <= LinkCommand(kMaxLinkLines)) {
        mnuLinks_Click(static_cast<int>(command - kFirstLinkCommand));
        return true;
    }
    return false;
}

void frmMain::Form_Load() {
    static_assert(ui::HasRow(kMenuBar, "Links"));
    constexpr int links = ui::PositionOf(kMenuBar, "Links");
    links_ = GetSubMenu(GetMenu(hwnd()), links);
    ReadLinkFile(linkList_, [this](int index, const LinkEntry& entry) { AddLinkItem(index, entry); });
}

void frmMain::AddLinkItem(int index, const LinkEntry& entry) {
    LinkItem item = LinkItemOf(entry);
    // One call per item, caption and all: Wine copies the whole menu on every
    // insertion, and a second call would look the item up again.
    AppendMenuW(links_, item.separator ? MF_SEPARATOR : MF_STRING, LinkCommand(index),
                item.separator ? nullptr : WideText(item.caption));
    const auto at = static_cast<std::size_t>(index);
    // Empty lines use up an index without arriving here, so the table can grow by several places:
    // index 5 after index 2 leaves 3 and 4 empty.
    if (targets_.size() <= at) targets_.resize(at + 1);
    targets_[at] = std::move(item.target);
}

void frmMain::mnuLinks_Click(int index) {
    const auto at = static_cast<std::size_t>(index);
    if (at < targets_.size() && !targets_[at].empty()) OpenLinkTarget(index);
}

void frmMain::mnuAuthor_Click() { about::ShowAuthorDialog(hwnd()); }

void frmMain::OpenLinkTarget(int index) { opener_.Open(hwnd(), targets_[static_cast<std::size_t>(index)]); }

}  // namespace tessaly

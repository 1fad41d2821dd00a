#include "frmMain.h"

#include "link_file.h"

namespace tessaly {
namespace {

std::wstring Utf8ToWide(std::string_view text) {
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wideLength);
    return wide;
}

}  // namespace

frmMain::frmMain(LinkOpener& opener, std::wstring linkList)
    : opener_(opener), linkList_(std::move(linkList)), targets_(1) {}

LRESULT frmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (OnCommand(LOWORD(wParam))) return 0;
            break;
    }
    return MainForm::HandleMessage(message, wParam, lParam);
}

bool frmMain::OnCommand(UINT command) {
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
    // One call per item, caption and all: Wine copies the whole menu on every
    // insertion, and a second call would look the item up again.
    const bool separator = entry.caption == ui::kSeparatorCaption;
    AppendMenuW(links_, separator ? MF_SEPARATOR : MF_STRING, LinkCommand(index),
                separator ? nullptr : Utf8ToWide(entry.caption).c_str());
    if (targets_.size() <= static_cast<std::size_t>(index)) targets_.resize(index + 1);
    targets_[index] = Utf8ToWide(entry.target);
}

void frmMain::mnuLinks_Click(int index) {
    if (static_cast<std::size_t>(index) < targets_.size() && !targets_[index].empty()) OpenLinkTarget(index);
}

void frmMain::OpenLinkTarget(int index) { opener_.Open(hwnd(), targets_[index]); }

}  // namespace tessaly

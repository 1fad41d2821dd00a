#include "menu_table.h"

#include <cstring>

namespace ui {
namespace {

bool IsSeparator(const char* caption) { return std::strcmp(caption, kSeparatorCaption) == 0; }

// Appends the rows of one level to `menu`, starting at `next`, and returns the
// first row that belongs to a shallower level.
std::size_t AppendLevel(HMENU menu, MenuTable rows, std::size_t next, int level) {
    while (next < rows.size() && rows[next].level == level) {
        const MenuRow& row = rows[next++];
        if (next < rows.size() && rows[next].level > level) {
            UniqueMenu popup(CreatePopupMenu());
            next = AppendLevel(popup.get(), rows, next, level + 1);
            if (AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup.get()), row.caption)) popup.release();
        } else if (IsSeparator(row.caption)) {
            AppendMenuA(menu, MF_SEPARATOR, row.command, nullptr);
        } else {
            AppendMenuA(menu, MF_STRING, row.command, row.caption);
        }
    }
    return next;
}

}  // namespace

UniqueMenu BuildMenuBar(MenuTable rows) {
    UniqueMenu bar(CreateMenu());
    AppendLevel(bar.get(), rows, 0, 0);
    return bar;
}

}  // namespace ui

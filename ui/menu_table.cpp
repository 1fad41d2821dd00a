#include "menu_table.h"

#include "system_calls.h"

#include <cstring>

namespace ui {
namespace {

bool IsSeparator(const char* caption) { return std::strcmp(caption, kSeparatorCaption) == 0; }

// Appends the rows of one level to `menu`, from `next` on, and leaves `next`
// at the first row that belongs to a shallower level. False if the system
// could not make a popup or add an item, with its reason in `error`.
bool AppendLevel(HMENU menu, MenuTable rows, std::size_t& next, int level, DWORD& error) {
    const SystemCalls& system = System();
    const auto failed = [&error] {
        error = GetLastError();  // before a popup made on the way is destroyed
        return false;
    };
    while (next < rows.size() && rows[next].level == level) {
        const MenuRow& row = rows[next++];
        if (next < rows.size() && rows[next].level > level) {
            UniqueMenu popup(system.CreatePopupMenu());
            if (!popup) return failed();
            if (!AppendLevel(popup.get(), rows, next, level + 1, error)) return false;
            if (!system.AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup.get()), row.caption))
                return failed();
            popup.release();
        } else if (IsSeparator(row.caption)) {
            if (!system.AppendMenuA(menu, MF_SEPARATOR, row.command, nullptr)) return failed();
        } else {
            if (!system.AppendMenuA(menu, MF_STRING, row.command, row.caption)) return failed();
        }
    }
    return true;
}

}  // namespace

UniqueMenu BuildMenuBar(MenuTable rows) {
    UniqueMenu bar(System().CreateMenu());
    if (!bar) return {};
    std::size_t next = 0;
    DWORD error = ERROR_SUCCESS;
    if (AppendLevel(bar.get(), rows, next, 0, error)) return bar;
    bar.reset();  // with what was made so far
    SetLastError(error);
    return {};
}

}  // namespace ui

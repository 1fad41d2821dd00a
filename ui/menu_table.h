// Menu trees as tables: one row an item, in menu order, indented by level
// (0 = the bar). A row followed by deeper rows opens a popup of them; the
// caption "-" is a separator.
#pragma once

#include "handles.h"

#include <span>
#include <string_view>

namespace ui {

inline constexpr UINT kNoCommand = 0;
inline constexpr const char* kSeparatorCaption = "-";

struct MenuRow {
    std::string_view name;
    const char* caption;
    int level;
    UINT command = kNoCommand;
};

using MenuTable = std::span<const MenuRow>;

UniqueMenu BuildMenuBar(MenuTable rows);

}  // namespace ui

// Menu trees as tables: one row an item, in menu order, indented by level
// (0 = the bar). A row followed by
// deeper rows opens a popup of them; the caption "-" is a separator. Rows are
// found by name, and where an item sits is worked out from the table.
#pragma once

#include "handles.h"

#include <array>
#include <cstddef>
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

// Menus nest no deeper than this, the bar included.
inline constexpr int kMaxMenuDepth = 4;

// Where a row's item sits: its position in the bar, then in each popup on
// the way down to it.
struct MenuPath {
    int depth = 0;
    std::array<int, kMaxMenuDepth> positions{};

    // The item's position in the menu that holds it.
    constexpr int position() const { return positions[depth - 1]; }
};

// The row with this name; rows.size() if there is none.
constexpr std::size_t RowOf(MenuTable rows, std::string_view name) {
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].name == name) return row;
    return rows.size();
}

constexpr bool HasRow(MenuTable rows, std::string_view name) { return RowOf(rows, name) < rows.size(); }

// Every level is at most one deeper than the row before it, the first is 0,
// and none is as deep as kMaxMenuDepth.
constexpr bool LevelsNest(MenuTable rows) {
    int previous = -1;
    for (const MenuRow& row : rows) {
        if (row.level < 0 || row.level > previous + 1 || row.level >= kMaxMenuDepth) return false;
        previous = row.level;
    }
    return true;
}

constexpr MenuPath PathOf(MenuTable rows, std::size_t row) {
    MenuPath path;
    std::array<int, kMaxMenuDepth> next{};  // the position the next item of each level takes
    for (std::size_t earlier = 0; earlier <= row; ++earlier) {
        const int level = rows[earlier].level;
        path.positions[level] = next[level]++;
        // The last row seen at each shallower level is this one's ancestor;
        // a deeper level starts a new popup.
        for (int deeper = level + 1; deeper < kMaxMenuDepth; ++deeper) next[deeper] = 0;
    }
    path.depth = rows[row].level + 1;
    return path;
}

// Check with HasRow (in a static_assert) that the name is there.
constexpr MenuPath PathOf(MenuTable rows, std::string_view name) { return PathOf(rows, RowOf(rows, name)); }
constexpr int PositionOf(MenuTable rows, std::string_view name) { return PathOf(rows, name).position(); }

// The menu bar the rows describe; none, and the reason in the last error, if
// the system could not make all of it.
UniqueMenu BuildMenuBar(MenuTable rows);

}  // namespace ui

// The seven pictures that Main attaches to its menu items, as pixel art, and
// the store that turns them into bitmaps and owns them.
#pragma once

#include "ui/handles.h"

#include <array>
#include <string_view>

namespace menu {

inline constexpr int kImageSize = 13;  // pixels, both ways; drawn unscaled
inline constexpr int kImageCount = 7;  // numbered from 1

// One picture, top row first: '#' is black, '.' is white.
using ImageArt = std::array<std::string_view, kImageSize>;

inline constexpr char kInk = '#';
inline constexpr char kPaper = '.';

inline constexpr ImageArt kImageArt[kImageCount] = {
    {   // 1: a blank sheet with its top right corner folded
        "..#######....",
        "..#.....##...",
        "..#.....#.#..",
        "..#.....#..#.",
        "..#.....####.",
        "..#........#.",
        "..#........#.",
        "..#........#.",
        "..#........#.",
        "..#........#.",
        "..#........#.",
        "..#........#.",
        "..##########.",
    },
    {   // 2: an open folder
        ".............",
        ".............",
        ".####........",
        "#....#.......",
        "#.....#####..",
        "#.........#..",
        "#..##########",
        "#.#........#.",
        "#.#.......#..",
        "##........#..",
        "##.......#...",
        "#########....",
        ".............",
    },
    {   // 3: a diagonal cross
        ".............",
        ".##.......##.",
        ".###.....###.",
        "..###...###..",
        "...###.###...",
        "....#####....",
        ".....###.....",
        "....#####....",
        "...###.###...",
        "..###...###..",
        ".###.....###.",
        ".##.......##.",
        ".............",
    },
    {   // 4: a pair of scissors, blades up
        "..#.......#..",
        "..#.......#..",
        "...#.....#...",
        "...#.....#...",
        "....#...#....",
        ".....#.#.....",
        "......#......",
        ".....#.#.....",
        "..###...###..",
        ".#...#.#...#.",
        ".#...#.#...#.",
        ".#...#.#...#.",
        "..###...###..",
    },
    {   // 5: a clipboard holding a sheet
        "....#####....",
        ".####...####.",
        ".#..#####..#.",
        ".#.........#.",
        ".#.#######.#.",
        ".#.#.....#.#.",
        ".#.#.###.#.#.",
        ".#.#.....#.#.",
        ".#.#.###.#.#.",
        ".#.#.....#.#.",
        ".#.#######.#.",
        ".#.........#.",
        ".###########.",
    },
    {   // 6: a paper clip
        "......###....",
        ".....#...#...",
        ".....#...#...",
        "...#.#...#...",
        "...#.#.#.#...",
        "...#.#.#.#...",
        "...#.#.#.#...",
        "...#.#.#.#...",
        "...#.#.#.#...",
        "...#.#.#.#...",
        "...#..#..#...",
        "...#.....#...",
        "....#####....",
    },
    {   // 7: two overlapping sheets
        ".#######.....",
        ".#.....#.....",
        ".#.....#.....",
        ".#.....#.....",
        ".#...#######.",
        ".#...#.....#.",
        ".#...#.....#.",
        ".#...#.....#.",
        ".#####.....#.",
        ".....#.....#.",
        ".....#.....#.",
        ".....#.....#.",
        ".....#######.",
    },
};

constexpr bool IsWellFormed(const ImageArt& art) {
    for (std::string_view row : art) {
        if (row.size() != kImageSize) return false;
        for (char pixel : row)
            if (pixel != kInk && pixel != kPaper) return false;
    }
    return true;
}

constexpr bool AllWellFormed() {
    for (const ImageArt& art : kImageArt)
        if (!IsWellFormed(art)) return false;
    return true;
}
static_assert(AllWellFormed(), "every picture is 13 rows of 13 '#' or '.'");

// How the pictures are made:
// - BlackOnWhite: a device-independent bitmap at 1 bit per pixel, palette
//   black (index 0) and white (index 1), drawn black on white whatever the
//   menu's colours;
// - MenuColours, under high contrast: a monochrome device-dependent bitmap,
//   which has no colours of its own: the menu draws its ink in the menu's
//   text colour and its paper in the menu's background.
enum class ImageStyle { BlackOnWhite, MenuColours };

// The window's image list: for image n (1 to kImageCount), a 13 x 13 bitmap
// in one style. An image list would mask out light grey; black-and-white art
// has no light grey, so there is nothing to mask and the store keeps no mask.
//
// Main loads the store with its window and releases it when the window is
// destroyed; the menu items refer to the bitmaps without owning them.
class ImageStore {
public:
    void Load(ImageStyle style);
    void Release();
    // Image n's bitmap, valid until Release; none for a number outside 1..7.
    HBITMAP Bitmap(int image) const;
    ImageStyle style() const { return style_; }

private:
    std::array<ui::UniqueBitmap, kImageCount> bitmaps_;
    ImageStyle style_ = ImageStyle::BlackOnWhite;
};

}  // namespace menu

// Icon images drawn as rows of text, and the .ico file they make. Plain C++
// with no Windows header: the generator runs on the build machine.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace icon {

// One image of an icon, its rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;              // 1 (black and white) or 4 (the 16 VGA colours)
    std::vector<std::uint8_t> pixels;  // a palette index per pixel
    std::vector<bool> transparent;     // per pixel: the screen shows through
};

// A fault in an icon source, with the number of the line it is on.
class SourceError : public std::runtime_error {
public:
    SourceError(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

// Reads an icon source:
//   # a comment               (so '#' cannot stand for a pixel)
//   image <width> <height> <bits per pixel>
//   <character> <colour>      one per character the rows use: a VGA colour
//                             name (black and white only at 1 bit), or
//                             "transparent"
//   <row>                     <height> rows of <width> characters, no spaces
// Throws SourceError.
std::vector<Image> ParseIconSource(std::string_view text);

// The .ico file: its directory, then each image as a DIB (header of doubled
// height, palette, colour bits, AND mask; rows bottom-up, padded to 4 bytes).
std::vector<std::uint8_t> WriteIconFile(const std::vector<Image>& images);

}  // namespace icon

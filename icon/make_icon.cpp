// Writes an .ico file from an icon source (see icon_file.h for its form):
//   make_icon <source.txt> <output.ico>
// The build of the programs takes the committed app.ico; this tool writes it
// anew, on Linux or on Windows.
#include "icon_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon <source.txt> <output.ico>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const std::vector<std::uint8_t> bytes = icon::WriteIconFile(icon::ParseIconSource(text.str()));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const icon::SourceError& error) {
        std::fprintf(stderr, "%s, %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}

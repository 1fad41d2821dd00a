// A guide's call tables, and the check that the code still makes the calls
// they name. Plain C++, no Windows header.
//
// A call table is a Markdown table whose header has the columns "File",
// "Function" and "Calls". In each of its rows the File cell names a source
// file (from the repository's top), the Function cell a function defined in
// it, and the Calls cell what that function's body calls, each name in
// backticks:
//
//   | File | Function | Calls | What happens |
//   |---|---|---|---|
//   | `Menu/Main.cpp` | `Main::AttachMenuBitmaps` | `GetMenu`, `SetMenuItemBitmaps` | ... |
//
// Tables with other columns are left alone. A `|` inside a cell is written
// `\|`, as Markdown asks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace guide {

struct CallRow {
    int line = 0;  // in the guide, counted from 1
    std::string file;
    std::string function;
    std::vector<std::string> calls;
};

std::vector<CallRow> ReadCallRows(std::string_view guide);

// The source with its comments and its string and character literals turned
// into spaces (line ends kept), so that no brace or name inside them counts.
std::string Blanked(std::string_view source);

// The body, braces included, of the function's definition in blanked source;
// none if the source has no definition of it. `Class::Name` is found as
// written, or, defined inside its class, as `Name` not preceded by `::`. A
// definition is the name, its balanced parameter list, words such as `const`
// or `override`, and then `{`.
std::optional<std::string_view> DefinitionBody(std::string_view code, std::string_view function);

// Whether the body calls `call`: the name as written, not the tail of a longer
// name, followed by `(` or by a template's `<`. A name written bare also
// matches a qualified call (`AppendMenuRows` matches `ui::AppendMenuRows(`).
bool Calls(std::string_view body, std::string_view call);

// What is wrong with the guide's rows, one message per fault, each naming the
// guide's line and the row: a file that cannot be read, a function not defined
// in it, a call its body does not make. Empty when every row holds.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
std::vector<std::string> CheckCallRows(std::string_view guideName, std::string_view guide, const FileReader& read);

// The targets of the guide's relative links and images, without #anchors;
// web addresses and links within the page are left out.
std::vector<std::string> RelativeLinks(std::string_view markdown);

}  // namespace guide

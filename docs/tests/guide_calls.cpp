/*
 * Checks that functions named in a Markdown guide's tables still make the calls listed there, by
 * text matching rather than parsing C++. CheckCallRows drives the work: ReadCallRows supplies the
 * rows, the caller's reader supplies each source, Blanked wipes its literals and comments,
 * DefinitionBody cuts out one body and Calls searches it. Blanking has to come first, because the
 * bracket counting and name searches know nothing of strings or comments. No state is kept between
 * calls, but many helpers return views into the text they were given, which must outlive them.
 * RelativeLinks is a separate scan for link targets.
 */
#include "guide_calls.h"

#include <algorithm>
#include <cctype>

namespace guide {
namespace {

// The cast matters because the ctype functions are undefined for negative values, which a plain
// char can hold for bytes outside ASCII.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Element i is line i + 1 of the text. A final line end adds no empty line: "a\nb\n" gives two
// lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The cells of a table line: split at each `|` that is not written `\|`.
std::vector<std::string_view> Cells(std::string_view line) {
    line = Trimmed(line);
    if (line.starts_with('|')) line.remove_prefix(1);
    // A closing `\|` belongs to the last cell, so it is kept.
    if (line.ends_with('|') && !line.ends_with("\\|")) line.remove_suffix(1);
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    // Runs one step past the last character so that the final cell is closed without a separator:
    // `| a | b |` is stripped to ` a | b ` and gives "a" and "b".
    for (std::size_t at = 0; at <= line.size(); ++at) {
        if (at == line.size() || (line[at] == '|' && (at == 0 || line[at - 1] != '\\'))) {
            cells.push_back(Trimmed(line.substr(start, at - start)));
            start = at + 1;
        }
    }
    return cells;
}

bool IsTableLine(std::string_view line) { return Trimmed(line).starts_with('|'); }

// The texts in backticks, in order.
std::vector<std::string> CodeSpans(std::string_view cell) {
    std::vector<std::string> spans;
    for (std::size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
        // A backtick without a partner ends the scan, and the spans found so far stand.
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string_view::npos) break;
        spans.emplace_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return spans;
}

int ColumnOf(const std::vector<std::string_view>& header, std::string_view name) {
    for (std::size_t column = 0; column < header.size(); ++column)
        if (header[column] == name) return static_cast<int>(column);
    return -1;
}

// Past the literal or comment that starts at `at`, or `at` if none does.
std::size_t SkipLiteralOrComment(std::string_view source, std::size_t at) {
    const char c = source[at];
    const char next = at + 1 < source.size() ? source[at + 1] : '\0';
    // Stops at the line end, not past it. When there is none, find returns npos, the largest
    // value, and min turns it into the source's size.
    if (c == '/' && next == '/') return std::min(source.find('\n', at), source.size());
    if (c == '/' && next == '*') {
        const std::size_t end = source.find("*/", at + 2);
        return end == std::string_view::npos ? source.size() : end + 2;
    }
    if (c == '"' && at > 0 && source[at - 1] == 'R') {  // R"delimiter( ... )delimiter"
        const std::size_t open = source.find('(', at);
        if (open == std::string_view::npos) return source.size();
        // The closing mark repeats the delimiter, so R"x(a"b)x" ends at `)x"` and not at the quote
        // after a.
        const std::string close = ")" + std::string(source.substr(at + 1, open - at - 1)) + "\"";
        const std::size_t end = source.find(close, open);
        return end == std::string_view::npos ? source.size() : end + close.size();
    }
    // A quote after a digit separates digits (1'000) and starts no literal.
    const bool quote = c == '"' || (c == '\'' && !(at > 0 && std::isdigit(static_cast<unsigned char>(source[at - 1]))));
    if (!quote) return at;
    // An escape is stepped over as a pair, so `\"` does not close the literal. That step can pass
    // the end of the source, hence the min below. A line end also stops the scan, which keeps an
    // unclosed quote from swallowing the lines after it.
    std::size_t end = at + 1;
    while (end < source.size() && source[end] != c && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
    return std::min(end + 1, source.size());
}

// The end of the balanced run that opens with source[open], past its closing
// character; npos if it never closes.
std::size_t BalancedEnd(std::string_view code, std::size_t open, char opening, char closing) {
    // With code[open] as the opening character, depth is 1 after the first step and reaches 0 only
    // at its partner: `(a(b)c)` counts 1, 2, 1, 0 and returns 7.
    int depth = 0;
    for (std::size_t at = open; at < code.size(); ++at) {
        if (code[at] == opening) ++depth;
        if (code[at] == closing && --depth == 0) return at + 1;
    }
    return std::string_view::npos;
}

// The body of the definition whose name ends just before `paren`, if it is one.
std::optional<std::string_view> BodyAfter(std::string_view code, std::size_t paren) {
    std::size_t at = BalancedEnd(code, paren, '(', ')');
    if (at == std::string_view::npos) return std::nullopt;
    while (at < code.size() && (IsSpace(code[at]) || IsNameChar(code[at]))) ++at;  // const, noexcept, override
    // A call or a declaration stops here, since a `;` or an operator follows its parentheses
    // instead of `{`.
    if (at == code.size() || code[at] != '{') return std::nullopt;
    const std::size_t end = BalancedEnd(code, at, '{', '}');
    if (end == std::string_view::npos) return std::nullopt;
    return code.substr(at, end - at);
}

// Each place where `name(` stands, not the tail of a longer name; with
// `unqualified`, not preceded by `::` either.
std::optional<std::string_view> FindDefinition(std::string_view code, std::string_view name, bool unqualified) {
    const std::string pattern = std::string(name) + "(";
    for (std::size_t at = code.find(pattern); at != std::string_view::npos; at = code.find(pattern, at + 1)) {
        // Searching for `Draw` must not stop at `Redraw(` or `OnDraw(`.
        if (at > 0 && IsNameChar(code[at - 1])) continue;
        if (unqualified && at > 0 && code[at - 1] == ':') continue;
        // A match without a body is a call or declaration, so the search goes on; with overloads,
        // the first definition found wins.
        if (auto body = BodyAfter(code, at + name.size())) return body;
    }
    return std::nullopt;
}

std::string RowName(const CallRow& row, std::string_view call) {
    std::string name = row.file + " · " + row.function;
    if (!call.empty()) name += " → " + std::string(call);
    return name;
}

}  // namespace

std::vector<CallRow> ReadCallRows(std::string_view guide) {
    std::vector<CallRow> rows;
    const std::vector<std::string_view> lines = Lines(guide);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!IsTableLine(lines[index])) continue;
        const std::vector<std::string_view> header = Cells(lines[index]);
        const int file = ColumnOf(header, "File"), function = ColumnOf(header, "Function"),
                  calls = ColumnOf(header, "Calls");
        // The table's rows follow its header and the line of dashes under it.
        std::size_t row = index + 2;
        for (; row < lines.size() && IsTableLine(lines[row]); ++row) {
            // Rows of other tables are still walked, so that none of them is later taken for a
            // header.
            if (file < 0 || function < 0 || calls < 0) continue;
            const std::vector<std::string_view> cells = Cells(lines[row]);
            // A row with too few cells gives an empty list here, which CheckCallRows then reports.
            const auto spans = [&](int column) {
                return column < static_cast<int>(cells.size()) ? CodeSpans(cells[column]) : std::vector<std::string>{};
            };
            const std::vector<std::string> files = spans(file), functions = spans(function);
            rows.push_back({static_cast<int>(row + 1), files.empty() ? "" : files.front(),
                            functions.empty() ? "" : functions.front(), spans(calls)});
        }
        // The loop's own increment then lands on `row`, the first line after the table.
        index = row - 1;
    }
    return rows;
}

// The result has the same length as the source, so offsets agree: `f("}")` becomes `f(   )`.
std::string Blanked(std::string_view source) {
    std::string blanked(source);
    for (std::size_t at = 0; at < blanked.size();) {
        // Looks at the untouched source, because the test for a quote depends on the character
        // before it.
        const std::size_t end = SkipLiteralOrComment(source, at);
        if (end == at) {
            ++at;
            continue;
        }
        for (std::size_t blank = at; blank < end; ++blank)
            if (blanked[blank] != '\n') blanked[blank] = ' ';
        at = end;
    }
    return blanked;
}

std::optional<std::string_view> DefinitionBody(std::string_view code, std::string_view function) {
    if (auto body = FindDefinition(code, function, false)) return body;
    const std::size_t qualifier = function.rfind("::");
    // A name without `::` was already searched for bare, so there is no second form to try.
    if (qualifier == std::string_view::npos) return std::nullopt;
    return FindDefinition(code, function.substr(qualifier + 2), true);
}

bool Calls(std::string_view body, std::string_view call) {
    for (std::size_t at = body.find(call); at != std::string_view::npos; at = body.find(call, at + 1)) {
        if (at > 0 && IsNameChar(body[at - 1])) continue;
        // Space before the parenthesis is allowed here, unlike in FindDefinition. `GetMenu` does
        // not match `GetMenuItem(`, because `I` follows it.
        std::size_t after = at + call.size();
        while (after < body.size() && IsSpace(body[after])) ++after;
        if (after < body.size() && (body[after] == '(' || body[after] == '<')) return true;
    }
    return false;
}

std::vector<std::string> CheckCallRows(std::string_view guideName, std::string_view guide, const FileReader& read) {
    std::vector<std::string> problems;
    for (const CallRow& row : ReadCallRows(guide)) {
        const std::string where = std::string(guideName) + ":" + std::to_string(row.line) + ": ";
        // Each of the first three faults ends its row, since the later checks need what is
        // missing; absent calls are reported one by one.
        if (row.file.empty() || row.function.empty() || row.calls.empty()) {
            problems.push_back(where + "the row needs a file, a function and its calls, each in backticks");
            continue;
        }
        const std::optional<std::string> source = read(row.file);
        if (!source) {
            problems.push_back(where + RowName(row, {}) + ": there is no such file");
            continue;
        }
        // Must stay a named local: the body below is a view into it.
        const std::string code = Blanked(*source);
        const std::optional<std::string_view> body = DefinitionBody(code, row.function);
        if (!body) {
            problems.push_back(where + RowName(row, {}) + ": the file does not define this function");
            continue;
        }
        for (const std::string& call : row.calls)
            if (!Calls(*body, call))
                problems.push_back(where + RowName(row, call) + ": the function makes no such call");
    }
    return problems;
}

std::vector<std::string> RelativeLinks(std::string_view markdown) {
    std::vector<std::string> targets;
    for (std::size_t at = markdown.find("]("); at != std::string_view::npos; at = markdown.find("](", at + 2)) {
        const std::size_t start = at + 2;
        // Stopping at a space drops a link's title: `[a](b.md "T")` gives `b.md`.
        const std::size_t end = markdown.find_first_of(") \n", start);
        std::string_view target = markdown.substr(start, end == std::string_view::npos ? end : end - start);
        if (target.empty() || target.starts_with('#') || target.find("://") != std::string_view::npos ||
            target.starts_with("mailto:"))
            continue;
        // `guide.md#calls` becomes `guide.md`; without a `#`, find returns npos and the whole
        // target is kept. Repeated targets stay repeated.
        targets.emplace_back(target.substr(0, target.find('#')));
    }
    return targets;
}

}  // namespace guide

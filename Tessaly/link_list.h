// The link list: URL.txt, one menu item a line. Plain C++, no Windows header.
//
// A line that is exactly "-" is a separator. Every other line is cut at its
// commas: field 1 is the caption, field 2 the target, further fields are
// dropped; nothing is trimmed. Lines end with CR LF, a lone LF or a lone CR;
// a last line without an end is still a line. Lines are numbered from 1 in
// file order, and at most kMaxLinkLines of them are read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

struct LinkEntry {
    std::string caption;  // "-" for a separator line
    std::string target;   // empty for a separator line, or when the line has none
    bool operator==(const LinkEntry&) const = default;
};

// Indices are 16-bit in the menu's item array, and 0 is the Links menu's own
// separator: the counter, advanced after every line, stays within 32,767.
inline constexpr int kMaxLinkLines = 32766;
inline constexpr const char* kSeparatorLine = "-";

// One line, without its line end. No value when the line has no target field
// (fewer than two comma-separated fields) and is not a separator line.
std::optional<LinkEntry> ParseLinkLine(std::string_view line);

using LinkReceiver = std::function<void(int index, const LinkEntry& entry)>;

// Reads a link list fed in chunks of any size and hands each entry, with its
// line's index, to the receiver before the next line is read:
// - a line is cut at its first NUL byte, which no menu caption can hold;
// - a line that is then empty adds nothing, though its index is counted;
// - a line without a target field becomes an entry with that caption and no
//   target, so that the user sees the line that lacks it.
class LinkListReader {
public:
    explicit LinkListReader(LinkReceiver receiver);

    // Takes the next bytes of the file. Returns false once kMaxLinkLines lines
    // have been read: the rest of the file is not wanted.
    bool Feed(std::string_view bytes);
    // Hands over a last line that has no line end.
    void Finish();

    bool full() const { return nextIndex_ > kMaxLinkLines; }

private:
    void EndLine();

    LinkReceiver receiver_;
    std::string line_;
    bool afterCr_ = false;  // an LF right after a CR ends no second line
    int nextIndex_ = 1;
};

// The whole list at once.
void ReadLinkList(std::string_view contents, const LinkReceiver& receiver);

}  // namespace tessaly

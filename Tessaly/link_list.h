// The link list: URL.txt, one menu item a line. Plain C++, no Windows header.
//
// The file's encoding is decided once, from its first bytes (link_encoding.h);
// the lines are then read as text, and every entry comes out in UTF-8 (an
// ANSI line through the decoder the caller gives).
//
// A line that is exactly "-" is a separator. Every other line is cut at its
// commas: field 1 is the caption, field 2 the target, further fields are
// dropped; nothing is trimmed. Lines end with CR LF, a lone LF or a lone CR;
// a last line without an end is still a line. Lines are numbered from 1 in
// file order, and at most kMaxLinkLines of them are read.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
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

// Turns one line in the system's ANSI code page into UTF-8. None given: the
// bytes are kept as they are.
using AnsiDecoder = std::function<std::string(std::string_view line)>;

// Reads a link list's text (UTF-8, or ANSI for `ansi` to decode line by line)
// fed in chunks of any size, and hands each entry, with its line's index, to
// the receiver before the next line is read:
// - a line is cut at its first NUL byte, which no menu caption can hold;
// - a line that is then empty adds nothing, though its index is counted;
// - a line without a target field becomes an entry with that caption and no
//   target, so that the user sees the line that lacks it.
class LinkListReader {
public:
    // `ansi`, if given, decodes each line before it is parsed.
    explicit LinkListReader(LinkReceiver receiver, AnsiDecoder ansi = {});

    // Takes the next bytes of the file. Returns false once kMaxLinkLines lines
    // have been read: the rest of the file is not wanted.
    bool Feed(std::string_view bytes);
    // Hands over a last line that has no line end.
    void Finish();

    bool full() const { return nextIndex_ > kMaxLinkLines; }

private:
    void EndLine();

    LinkReceiver receiver_;
    AnsiDecoder ansi_;
    std::string line_;
    bool afterCr_ = false;  // an LF right after a CR ends no second line
    int nextIndex_ = 1;
};

// Where the bytes of a list come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `buffer.size()` bytes into the buffer and gives how many;
    // 0 at the end, nothing if the read failed.
    virtual std::optional<std::size_t> Read(std::span<char> buffer) = 0;
};

// Reads the list from the source into the receiver, in the encoding its first
// bytes show. A read that fails ends the list at the last whole line.
void ReadLinkSource(ByteSource& source, const LinkReceiver& receiver, const AnsiDecoder& ansi = {});

// The whole list at once.
void ReadLinkList(std::string_view contents, const LinkReceiver& receiver, const AnsiDecoder& ansi = {});

}  // namespace tessaly

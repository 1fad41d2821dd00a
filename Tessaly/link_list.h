// The link list: URL.txt, one menu item a line. Plain C++, no Windows header.
//
// The file's encoding is decided once, from its first bytes (link_encoding.h);
// the lines are then read as text, and every entry comes out in UTF-16, the
// form the menu and the shell take: an ANSI line through the decoder the
// caller gives, a Unicode file through the decoder of its encoding.
//
// A line that is exactly "-" is a separator. Every other line is cut at its
// commas: field 1 is the caption, field 2 the target, further fields are
// dropped; nothing is trimmed. Lines end with CR LF, a lone LF or a lone CR;
// a last line without an end is still a line. Lines are numbered from 1 in
// file order, and at most kMaxLinkLines of them are read.
//
// The reading has an end whatever the source: at most kLongestListBytes are
// read, and a source may give up when it has made the reading wait too long
// (link_file.h). A line that either cuts short is handed over as a line cut
// at kLongestLine is: its start, its target only where a comma ends it.
//
// Whatever the file holds, reading it takes memory in proportion to what
// the menu will hold: only the first kLongestLine characters of a line are
// kept, and a target that does not end within them is dropped rather than
// cut (an item never opens a target other than the one its line names).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessaly {

// Text as the menu and the shell take it.
using LinkText = std::u16string;
using LinkTextView = std::u16string_view;

struct LinkEntry {
    LinkText caption;  // "-" for a separator line
    LinkText target;   // empty for a separator line, or when the line has none
    bool operator==(const LinkEntry&) const = default;
};

// Indices are 16-bit in the menu's item array, and 0 is the Links menu's own
// separator: the counter, advanced after every line, stays within 32,767.
inline constexpr int kMaxLinkLines = 32766;
inline constexpr char16_t kSeparatorLine[] = u"-";

// The longest caption a menu item shows whole: Wine's menus draw no more of
// a line of text, and it is far wider than any screen already.
inline constexpr std::size_t kLongestCaption = 1024;
// The longest target handed to the shell: the longest URL that Windows'
// shell takes (INTERNET_MAX_URL_LENGTH, 2,083 characters). Paths are far
// shorter (MAX_PATH).
inline constexpr std::size_t kLongestTarget = 2083;
// What is kept of a line: a caption and a target at their longest, with the
// comma between them and the one that may end the target.
inline constexpr std::size_t kLongestLine = kLongestCaption + 1 + kLongestTarget + 1;

// How much of a source is read at most: enough for a full list of the
// longest lines, each character in three bytes of UTF-8 (the most any
// encoding takes for a UTF-16 code unit), with CR LF and a byte-order mark.
// A source that goes on (a huge file, a device that never ends) is read no
// further.
inline constexpr std::uint64_t kLongestListBytes = std::uint64_t{kMaxLinkLines} * (kLongestLine * 3 + 2) + 3;
// How long reading the list may wait on its source, all reads together: a
// pipe that stays silent or a share that stalls shows what came by then.
inline constexpr std::chrono::milliseconds kLongestWaitForTheList{5000};

// One line, without its line end. No value when the line has no target field
// (fewer than two comma-separated fields) and is not a separator line.
std::optional<LinkEntry> ParseLinkLine(LinkTextView line);

// The entry of a line as read: `text` is its first kLongestLine characters,
// and `cut` says that the line went on beyond them. A line without a target
// field becomes an entry with that caption and no target, so that the user
// sees the line that lacks it; so does a line whose target the cut runs
// through.
LinkEntry EntryOfLine(LinkTextView text, bool cut);

using LinkReceiver = std::function<void(int index, const LinkEntry& entry)>;

// Turns one line in the system's ANSI code page into UTF-16. None given:
// each byte is its own character (Latin-1).
using AnsiDecoder = std::function<LinkText(std::string_view line)>;

// Splits text fed in pieces of any size into lines, and hands each one, with
// its index, to `lineEnd` before the next is read. Unit is char for bytes in
// the ANSI code page (whose line ends are single bytes in every code page),
// char16_t for UTF-16.
// - a line is cut at its first NUL, which no menu caption can hold;
// - a line that is then empty is not handed over, though its index counts;
// - of a longer line only the first kLongestLine units are kept.
template <typename Unit>
class LinkLineReader {
public:
    using Text = std::basic_string_view<Unit>;
    using LineEnd = std::function<void(int index, Text text, bool cut)>;

    explicit LinkLineReader(LineEnd lineEnd) : lineEnd_(std::move(lineEnd)) {}

    // Takes the next units of the file. Returns false once kMaxLinkLines lines
    // have been read: the rest of the file is not wanted.
    bool Feed(Text units);
    // Hands over a last line that has no line end.
    void Finish();
    // Hands over the line in progress as one cut short: the reading stops
    // inside it.
    void Cut();

    bool full() const { return nextIndex_ > kMaxLinkLines; }

private:
    void Keep(Text units);
    void EndLine();

    LineEnd lineEnd_;
    std::basic_string<Unit> line_;
    bool cut_ = false;       // the line went on past kLongestLine units
    bool restDropped_ = false;  // after a NUL, or past kLongestLine: the rest of the line is not kept
    bool afterCr_ = false;   // an LF right after a CR ends no second line
    int nextIndex_ = 1;
};

extern template class LinkLineReader<char>;
extern template class LinkLineReader<char16_t>;

// Where the bytes of a list come from.
class ByteSource {
public:
    enum class Outcome {
        Read,      // `bytes` bytes, one or more
        End,       // the source has ended
        Failed,    // the system reported a failure
        TimedOut,  // the source has made the reading wait as long as it may
    };
    struct Result {
        Outcome outcome;
        std::size_t bytes = 0;
    };

    virtual ~ByteSource() = default;
    // Reads up to `buffer.size()` bytes into the buffer.
    virtual Result Read(std::span<char> buffer) = 0;
};

// Reads the list from the source into the receiver, in the encoding its first
// bytes show. A read that fails ends the list at the last whole line: the
// line it cut may lack what the file holds. A source that times out, or
// passes kLongestListBytes, ends it with the line in progress, cut short.
void ReadLinkSource(ByteSource& source, const LinkReceiver& receiver, const AnsiDecoder& ansi = {});

// The whole list at once.
void ReadLinkList(std::string_view contents, const LinkReceiver& receiver, const AnsiDecoder& ansi = {});

}  // namespace tessaly

#include "link_list.h"

#include "link_encoding.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessaly {
namespace {

constexpr char16_t kFieldSeparator = u',';
constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kLastHighSurrogate = 0xDBFF;
constexpr std::size_t kChunkBytes = 64 * 1024;

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
    Result Read(std::span<char> buffer) override {
        const std::size_t count = std::min(buffer.size(), rest_.size());
        if (count == 0) return {Outcome::End};
        std::memcpy(buffer.data(), rest_.data(), count);
        rest_.remove_prefix(count);
        return {Outcome::Read, count};
    }

private:
    // A view of the caller's bytes, which must outlive this source; it shrinks from the front as
    // they are read.
    std::string_view rest_;
};

LinkText Latin1(std::string_view line) {
    LinkText text;
    text.reserve(line.size());
    // The step through unsigned char prevents sign extension: where char is signed, byte 0xE9
    // would otherwise become 0xFFE9 instead of 0x00E9.
    for (const char byte : line) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return text;
}

template <typename Unit>
constexpr std::basic_string_view<Unit> kLineEnds;
template <>
constexpr std::string_view kLineEnds<char> = "\r\n";
template <>
constexpr std::u16string_view kLineEnds<char16_t> = u"\r\n";

}  // namespace

std::optional<LinkEntry> ParseLinkLine(LinkTextView line) {
    // Tested first because a separator line has no comma and would otherwise count as a line
    // without a target.
    if (line == kSeparatorLine) return LinkEntry{kSeparatorLine, {}};
    const std::size_t captionEnd = line.find(kFieldSeparator);
    if (captionEnd == LinkTextView::npos) return std::nullopt;
    const LinkTextView rest = line.substr(captionEnd + 1);
    // Without a second comma, find gives npos and substr takes the whole rest: "a,b" and "a,b,c"
    // both give target "b", and "a," gives an empty one.
    return LinkEntry{LinkText(line.substr(0, captionEnd)), LinkText(rest.substr(0, rest.find(kFieldSeparator)))};
}

LinkEntry EntryOfLine(LinkTextView text, bool cut) {
    std::optional<LinkEntry> entry = ParseLinkLine(text);
    if (!entry) return {LinkText(text), {}};
    // A target is whole only where a comma ends it before the cut.
    if (cut) {
        const std::size_t captionEnd = text.find(kFieldSeparator);
        // For a cut line, "a,b" loses its target because more of it may have followed, while
        // "a,b,c" keeps "b".
        if (text.find(kFieldSeparator, captionEnd + 1) == LinkTextView::npos) entry->target.clear();
    }
    return std::move(*entry);
}

template <typename Unit>
bool LinkLineReader<Unit>::Feed(Text units) {
    for (std::size_t next = 0; next < units.size() && !full();) {
        const Unit unit = units[next];
        // The flag outlives a call to Feed, so a CR LF split between two pieces still ends one
        // line. It is cleared by the first LF, so CR LF LF ends two lines.
        if (unit == Unit('\n') && std::exchange(afterCr_, false)) {
            ++next;
            continue;
        }
        if (unit == Unit('\r') || unit == Unit('\n')) {
            afterCr_ = unit == Unit('\r');
            EndLine();
            ++next;
            continue;
        }
        afterCr_ = false;
        // Take the rest of the line in one piece.
        const std::size_t end = std::min(units.find_first_of(kLineEnds<Unit>, next), units.size());
        Keep(units.substr(next, end - next));
        next = end;
    }
    return !full();
}

template <typename Unit>
void LinkLineReader<Unit>::Keep(Text units) {
    if (restDropped_) return;
    // The NUL is looked for before the length is checked, so text behind a NUL never marks the
    // line as cut.
    const std::size_t nul = units.find(Unit(0));
    if (nul != Text::npos) {
        units = units.substr(0, nul);
        restDropped_ = true;
    }
    // A line may arrive in several pieces, so the room is what earlier ones left of 3109 units. A
    // line of exactly that length is not cut; one more unit makes it so.
    const std::size_t room = kLongestLine - line_.size();
    if (units.size() > room) {
        units = units.substr(0, room);
        cut_ = true;
        restDropped_ = true;
    }
    line_.append(units);
    // Never half a character: the first half of a pair whose second the cut
    // leaves out goes too.
    if constexpr (std::is_same_v<Unit, char16_t>) {
        if (cut_ && !line_.empty() && line_.back() >= kFirstHighSurrogate && line_.back() <= kLastHighSurrogate)
            line_.pop_back();
    }
}

template <typename Unit>
void LinkLineReader<Unit>::Finish() {
    // After a final line end line_ is empty, so no extra line is counted.
    if (!line_.empty() && !full()) EndLine();
}

template <typename Unit>
void LinkLineReader<Unit>::Cut() {
    if (line_.empty() || full()) return;
    // After a NUL the line's kept part is whole: nothing the cut took was kept.
    if (!restDropped_) cut_ = true;
    EndLine();
}

template <typename Unit>
void LinkLineReader<Unit>::EndLine() {
    // The index advances for empty lines too: "a", an empty line and "b" give indices 1 and 3.
    const int index = nextIndex_++;
    // The callback gets a view of line_, which the clear below invalidates; a receiver that needs
    // the text longer must copy it.
    if (!line_.empty()) lineEnd_(index, line_, cut_);
    line_.clear();
    cut_ = false;
    restDropped_ = false;
}

// The member bodies are in this file and the header declares these instances extern, so another
// Unit needs its own line here.
template class LinkLineReader<char>;
template class LinkLineReader<char16_t>;

void ReadLinkSource(ByteSource& source, const LinkReceiver& receiver, const AnsiDecoder& ansi) {
    using Outcome = ByteSource::Outcome;
    std::vector<char> chunk(kChunkBytes);
    std::uint64_t taken = 0;  // of kLongestListBytes
    // Why the reading stopped: at the end, at a failure, or cut short by
    // the time or the bytes it may take.
    enum class Stop { NotYet, End, Failed, Cut } stop = Stop::NotYet;
    const auto next = [&]() -> std::string_view {
        const std::uint64_t left = kLongestListBytes - taken;
        if (left == 0) {
            stop = Stop::Cut;
            return {};
        }
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), left));
        const ByteSource::Result read = source.Read({chunk.data(), wanted});
        switch (read.outcome) {
            case Outcome::Read:
                if (read.bytes == 0) break;
                taken += std::min(read.bytes, wanted);
                return {chunk.data(), std::min(read.bytes, wanted)};
            case Outcome::End: break;
            case Outcome::Failed: stop = Stop::Failed; return {};
            case Outcome::TimedOut: stop = Stop::Cut; return {};
        }
        stop = Stop::End;
        return {};
    };

    // The first bytes, up to the scan limit, decide the encoding before any
    // line is read; only the end of the file makes them the whole of it.
    std::string head;
    while (head.size() < kEncodingScanBytes && stop == Stop::NotYet) head.append(next());
    const DetectedEncoding detected = DetectEncoding(head, stop == Stop::End);

    // Bytes in the ANSI code page are split into lines as they are and each
    // line decoded; a Unicode file is decoded first, a chunk at a time.
    const AnsiDecoder& decodeLine = ansi ? ansi : AnsiDecoder(&Latin1);
    LinkLineReader<char> ansiLines([&](int index, std::string_view line, bool cut) {
        receiver(index, EntryOfLine(decodeLine(line), cut));
    });
    LinkLineReader<char16_t> unicodeLines(
        [&](int index, LinkTextView line, bool cut) { receiver(index, EntryOfLine(line, cut)); });
    const bool inAnsi = detected.encoding == LinkEncoding::Ansi;
    TextDecoder decoder(detected.encoding);
    LinkText text;
    const auto feed = [&](std::string_view bytes) {
        if (inAnsi) return ansiLines.Feed(bytes);
        for (std::size_t at = 0; at < bytes.size(); at += kChunkBytes) {
            text.clear();
            decoder.Decode(bytes.substr(at, kChunkBytes), text);
            if (!unicodeLines.Feed(text)) return false;
        }
        return true;
    };

    bool wanted = feed(std::string_view(head).substr(std::min(detected.markBytes, head.size())));
    head = {};
    while (wanted && stop == Stop::NotYet) {
        const std::string_view bytes = next();
        if (!bytes.empty()) wanted = feed(bytes);
    }
    if (!wanted) return;
    switch (stop) {
        // A failed read leaves a line that may be cut short anywhere: it is
        // not handed over.
        case Stop::Failed: return;
        // Cut where the reading stopped, which may be inside a character: a
        // sequence still waiting is dropped with the rest.
        case Stop::Cut:
            if (inAnsi) ansiLines.Cut();
            else unicodeLines.Cut();
            return;
        case Stop::NotYet:
        case Stop::End: break;
    }
    if (inAnsi) {
        ansiLines.Finish();
        return;
    }
    text.clear();
    decoder.Finish(text);
    unicodeLines.Feed(text);
    unicodeLines.Finish();
}

void ReadLinkList(std::string_view contents, const LinkReceiver& receiver, const AnsiDecoder& ansi) {
    MemorySource source(contents);
    ReadLinkSource(source, receiver, ansi);
}

}  // namespace tessaly

#include "link_list.h"

#include "link_encoding.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace tessaly {
namespace {

constexpr char kFieldSeparator = ',';
constexpr std::size_t kChunkBytes = 64 * 1024;

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
    std::optional<std::size_t> Read(std::span<char> buffer) override {
        const std::size_t count = std::min(buffer.size(), rest_.size());
        std::memcpy(buffer.data(), rest_.data(), count);
        rest_.remove_prefix(count);
        return count;
    }

private:
    std::string_view rest_;
};

}  // namespace

std::optional<LinkEntry> ParseLinkLine(std::string_view line) {
    if (line == kSeparatorLine) return LinkEntry{kSeparatorLine, {}};
    const std::size_t captionEnd = line.find(kFieldSeparator);
    if (captionEnd == std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(captionEnd + 1);
    return LinkEntry{std::string(line.substr(0, captionEnd)), std::string(rest.substr(0, rest.find(kFieldSeparator)))};
}

LinkListReader::LinkListReader(LinkReceiver receiver, AnsiDecoder ansi)
    : receiver_(std::move(receiver)), ansi_(std::move(ansi)) {}

bool LinkListReader::Feed(std::string_view bytes) {
    for (std::size_t next = 0; next < bytes.size() && !full();) {
        const char byte = bytes[next];
        if (byte == '\n' && std::exchange(afterCr_, false)) {
            ++next;
            continue;
        }
        if (byte == '\r' || byte == '\n') {
            afterCr_ = byte == '\r';
            EndLine();
            ++next;
            continue;
        }
        afterCr_ = false;
        // Copy the rest of the line in one piece.
        const std::size_t end = std::min(bytes.find_first_of("\r\n", next), bytes.size());
        line_.append(bytes.substr(next, end - next));
        next = end;
    }
    return !full();
}

void LinkListReader::Finish() {
    if (!line_.empty() && !full()) EndLine();
}

void LinkListReader::EndLine() {
    const int index = nextIndex_++;
    std::string_view line = line_;
    line = line.substr(0, line.find('\0'));
    if (!line.empty()) {
        std::string decoded;
        if (ansi_) line = decoded = ansi_(line);
        std::optional<LinkEntry> entry = ParseLinkLine(line);
        receiver_(index, entry ? *entry : LinkEntry{std::string(line), {}});
    }
    line_.clear();
}

void ReadLinkSource(ByteSource& source, const LinkReceiver& receiver, const AnsiDecoder& ansi) {
    // The first bytes, up to the scan limit, decide the encoding before any
    // line is read.
    std::vector<char> chunk(kChunkBytes);
    std::string head;
    bool ended = false;
    bool failed = false;
    while (head.size() < kEncodingScanBytes) {
        const std::optional<std::size_t> read = source.Read(chunk);
        if (!read || *read == 0) {
            (read ? ended : failed) = true;
            break;
        }
        head.append(chunk.data(), *read);
    }
    const DetectedEncoding detected = DetectEncoding(head, ended);
    TextDecoder decoder(detected.encoding);
    LinkListReader reader(receiver, detected.encoding == LinkEncoding::Ansi ? ansi : AnsiDecoder{});
    std::string text;
    const auto feed = [&](std::string_view bytes) {
        text.clear();
        decoder.Decode(bytes, text);
        return reader.Feed(text);
    };

    bool wanted = feed(std::string_view(head).substr(detected.markBytes));
    while (wanted && !ended && !failed) {
        const std::optional<std::size_t> read = source.Read(chunk);
        if (!read) failed = true;
        else if (*read == 0) ended = true;
        else wanted = feed({chunk.data(), *read});
    }
    // A failed read leaves a line that may be cut short: it is not handed over.
    if (!wanted || failed) return;
    text.clear();
    decoder.Finish(text);
    reader.Feed(text);
    reader.Finish();
}

void ReadLinkList(std::string_view contents, const LinkReceiver& receiver, const AnsiDecoder& ansi) {
    MemorySource source(contents);
    ReadLinkSource(source, receiver, ansi);
}

}  // namespace tessaly

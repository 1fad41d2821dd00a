#include "link_list.h"

#include <algorithm>
#include <utility>

namespace tessaly {
namespace {

constexpr char kFieldSeparator = ',';

}  // namespace

std::optional<LinkEntry> ParseLinkLine(std::string_view line) {
    if (line == kSeparatorLine) return LinkEntry{kSeparatorLine, {}};
    const std::size_t captionEnd = line.find(kFieldSeparator);
    if (captionEnd == std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(captionEnd + 1);
    return LinkEntry{std::string(line.substr(0, captionEnd)), std::string(rest.substr(0, rest.find(kFieldSeparator)))};
}

LinkListReader::LinkListReader(LinkReceiver receiver) : receiver_(std::move(receiver)) {}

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
        std::optional<LinkEntry> entry = ParseLinkLine(line);
        receiver_(index, entry ? *entry : LinkEntry{std::string(line), {}});
    }
    line_.clear();
}

void ReadLinkList(std::string_view contents, const LinkReceiver& receiver) {
    LinkListReader reader(receiver);
    reader.Feed(contents);
    reader.Finish();
}

}  // namespace tessaly

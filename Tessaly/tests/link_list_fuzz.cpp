// Fuzzes the link list's decoding and reading: any bytes, in whichever
// encoding their first bytes show, read at once or in pieces, give the same
// well-formed entries; a file read as Unicode gives valid UTF-8.
#include "link_encoding.h"
#include "link_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

struct Item {
    int index;
    tessaly::LinkEntry entry;
    bool operator==(const Item&) const = default;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr int kLastIndex = 32766;  // indices stay within 32,767, 0 being none of the file's

bool IsClean(std::string_view field, std::string_view forbidden) {
    return field.find_first_of(forbidden) == std::string_view::npos;
}

// Valid UTF-8 is what a Unicode file's decoding gives: read as a whole file,
// it is UTF-8 (or plain ASCII, which the scan calls ANSI).
bool IsUtf8(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii || tessaly::DetectEncoding(text, true).encoding == tessaly::LinkEncoding::Utf8;
}

// Hands out the bytes `piece` at a time.
class PieceSource final : public tessaly::ByteSource {
public:
    PieceSource(std::string_view bytes, std::size_t piece) : rest_(bytes), piece_(piece) {}
    std::optional<std::size_t> Read(std::span<char> buffer) override {
        const std::size_t count = std::min({buffer.size(), piece_, rest_.size()});
        std::memcpy(buffer.data(), rest_.data(), count);
        rest_.remove_prefix(count);
        return count;
    }

private:
    std::string_view rest_;
    std::size_t piece_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const tessaly::DetectedEncoding detected = tessaly::DetectEncoding(contents, true);
    const bool unicode = detected.encoding != tessaly::LinkEncoding::Ansi;

    std::vector<Item> whole;
    tessaly::ReadLinkList(contents, [&](int index, const tessaly::LinkEntry& entry) {
        Check(index >= 1 && index <= kLastIndex);
        Check(whole.empty() || index > whole.back().index);
        using namespace std::literals;
        Check(IsClean(entry.caption, "\r\n\0"sv));
        Check(IsClean(entry.target, "\r\n\0,"sv));
        Check(!unicode || (IsUtf8(entry.caption) && IsUtf8(entry.target)));
        whole.push_back({index, entry});
    });

    // The first byte chooses a piece size: the pieces must not matter, to
    // the decoder on its own or to the whole reading.
    const std::size_t piece = size ? data[0] % 7 + 1 : 1;
    const std::string_view text = contents.substr(detected.markBytes);
    std::string once, inPieces;
    tessaly::TextDecoder decoderAtOnce(detected.encoding), decoderInPieces(detected.encoding);
    decoderAtOnce.Decode(text, once);
    decoderAtOnce.Finish(once);
    for (std::size_t at = 0; at < text.size(); at += piece) decoderInPieces.Decode(text.substr(at, piece), inPieces);
    decoderInPieces.Finish(inPieces);
    Check(once == inPieces);
    Check(!unicode || IsUtf8(once));

    std::vector<Item> pieces;
    PieceSource source(contents, piece);
    tessaly::ReadLinkSource(source, [&](int index, const tessaly::LinkEntry& entry) { pieces.push_back({index, entry}); });
    Check(pieces == whole);
    return 0;
}

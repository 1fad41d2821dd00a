// Fuzzes the link list from its bytes to the Links menu's items: any bytes,
// in whichever encoding their first bytes show, read at once or in pieces,
// give the same well-formed entries, and every item shows a caption a menu
// can show and opens nothing the shell should not be handed.
//
// An input that starts with a zero byte is a recipe rather than a list:
// records of a repeat count, a length and that many bytes, each repeated,
// so that a small input can make a list that crosses the reader's chunks
// and every length limit: up to 16 KiB, or up to LINK_LIST_FUZZ_LARGEST
// bytes (a run that crosses the 4 MiB encoding scan too, at a fraction of
// the speed).
#include "link_encoding.h"
#include "link_item.h"
#include "link_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tessaly::LinkText;
using tessaly::LinkTextView;

struct Item {
    int index;
    tessaly::LinkEntry entry;
    bool operator==(const Item&) const = default;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr int kLastIndex = 32766;  // indices stay within 32,767, 0 being none of the file's
constexpr std::size_t kKeptOfALine = 3109;
constexpr std::size_t kLongestCaption = 1024;
constexpr std::size_t kLongestTarget = 2083;

constexpr std::size_t kLargestListByDefault = 16 * 1024;
std::size_t g_largestList = kLargestListByDefault;
constexpr unsigned char kRecipe = 0;
constexpr std::size_t kLargeList = 1024 * 1024;
constexpr std::size_t kStraddlingPiece = 64 * 1024 - 3;

std::size_t g_largest = 0;  // the longest list made, for LINK_LIST_FUZZ_REPORT

// The list a recipe makes. A record's count byte holds a factor (low four
// bits) and an exponent of four (high four bits).
std::string FromRecipe(std::string_view recipe) {
    std::string list;
    for (std::size_t at = 0; at + 2 <= recipe.size();) {
        const auto count = static_cast<unsigned char>(recipe[at]);
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(recipe[at + 1]), recipe.size() - at - 2);
        const std::string_view piece = recipe.substr(at + 2, length);
        at += 2 + length;
        if (piece.empty()) continue;
        const std::size_t wanted = std::size_t{count & 0x0Fu} << (2 * (count >> 4));
        const std::size_t repeats = std::min(wanted, (g_largestList - list.size()) / piece.size());
        if (repeats == 0) continue;
        // Doubling what is made so far: a few appends for millions of bytes.
        const std::size_t start = list.size(), total = repeats * piece.size();
        list.append(piece);
        while (list.size() - start < total) list.append(list, start, std::min(list.size() - start, total - (list.size() - start)));
    }
    return list;
}

bool IsClean(LinkTextView field, std::u16string_view forbidden) {
    return field.find_first_of(forbidden) == LinkTextView::npos;
}

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Well-formed UTF-16: every surrogate in a pair.
bool IsWellFormed(LinkTextView text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsLow(text[at])) return false;
        if (IsHigh(text[at]) && (++at == text.size() || !IsLow(text[at]))) return false;
    }
    return true;
}

// Stand-ins for the ANSI code page: Latin-1, and one of two-byte characters
// (a byte from 0x81 up leads, and takes the next as its second; a lead
// without one is U+FFFD), as the East Asian code pages have.
LinkText Latin1(std::string_view line) { return LinkText(line.begin(), line.end()); }
LinkText DoubleByte(std::string_view line) {
    LinkText text;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte < 0x81) {
            text += static_cast<char16_t>(byte);
        } else if (at + 1 < line.size()) {
            text += static_cast<char16_t>(0x4E00 + ((byte << 8 | static_cast<unsigned char>(line[++at])) & 0x3FFF));
        } else {
            text += u'\uFFFD';
        }
    }
    return text;
}

// Hands out the bytes `piece` at a time.
class PieceSource final : public tessaly::ByteSource {
public:
    PieceSource(std::string_view bytes, std::size_t piece) : rest_(bytes), piece_(piece) {}
    Result Read(std::span<char> buffer) override {
        const std::size_t count = std::min({buffer.size(), piece_, rest_.size()});
        if (count == 0) return {Outcome::End};
        std::memcpy(buffer.data(), rest_.data(), count);
        rest_.remove_prefix(count);
        return {Outcome::Read, count};
    }

private:
    std::string_view rest_;
    std::size_t piece_;
};

// What the Links menu makes of the entry, as the window appends it.
void CheckItem(const tessaly::LinkEntry& entry) {
    const tessaly::LinkItem item = tessaly::LinkItemOf(entry);
    Check(item.separator == (entry.caption == u"-"));
    Check(item.caption.size() <= kLongestCaption);
    Check(IsWellFormed(item.caption));
    if (item.separator) Check(item.target.empty());
    if (item.target.empty()) return;
    Check(item.target == entry.target);  // never cut, never altered
    Check(item.target.size() <= kLongestTarget);
    Check(std::none_of(item.target.begin(), item.target.end(),
                       [](char16_t unit) { return unit == u'"' || unit < u' ' || unit == u'\x7F'; }));
}

void Report() { std::fprintf(stderr, "largest list read: %zu bytes\n", g_largest); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* largest = std::getenv("LINK_LIST_FUZZ_LARGEST")) g_largestList = std::strtoull(largest, nullptr, 10);
    if (std::getenv("LINK_LIST_FUZZ_REPORT")) std::atexit(&Report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string made = size && data[0] == kRecipe ? FromRecipe(input.substr(1)) : std::string();
    const std::string_view contents = size && data[0] == kRecipe ? std::string_view(made) : input;
    g_largest = std::max(g_largest, contents.size());
    const tessaly::AnsiDecoder ansi = size > 1 && data[size - 1] & 1 ? &DoubleByte : &Latin1;

    std::vector<Item> whole;
    tessaly::ReadLinkList(
        contents,
        [&](int index, const tessaly::LinkEntry& entry) {
            Check(index >= 1 && index <= kLastIndex);
            Check(whole.empty() || index > whole.back().index);
            Check(IsClean(entry.caption, std::u16string_view(u"\r\n\0", 3)));
            Check(IsClean(entry.target, std::u16string_view(u"\r\n\0,", 4)));
            Check(entry.caption.size() + entry.target.size() <= kKeptOfALine);
            // Whatever the encoding: the ANSI stand-ins give no surrogates.
            Check(IsWellFormed(entry.caption) && IsWellFormed(entry.target));
            CheckItem(entry);
            whole.push_back({index, entry});
        },
        ansi);

    // A byte of the input chooses a piece size: the pieces must not matter,
    // to the decoder on its own or to the whole reading. A list of megabytes
    // comes in pieces just short of the reader's chunks, which they straddle.
    std::size_t piece = size > 1 ? data[1] % 7 + 1 : 1;
    if (contents.size() > kLargeList) {
        piece += kStraddlingPiece;
    } else {
        const tessaly::DetectedEncoding detected = tessaly::DetectEncoding(contents, true);
        const std::string_view text = contents.substr(detected.markBytes);
        std::u16string once, inPieces;
        tessaly::TextDecoder decoderAtOnce(detected.encoding), decoderInPieces(detected.encoding);
        decoderAtOnce.Decode(text, once);
        decoderAtOnce.Finish(once);
        for (std::size_t at = 0; at < text.size(); at += piece) decoderInPieces.Decode(text.substr(at, piece), inPieces);
        decoderInPieces.Finish(inPieces);
        Check(once == inPieces);
        Check(IsWellFormed(once));
    }

    std::vector<Item> pieces;
    PieceSource source(contents, piece);
    tessaly::ReadLinkSource(
        source, [&](int index, const tessaly::LinkEntry& entry) { pieces.push_back({index, entry}); }, ansi);
    Check(pieces == whole);
    return 0;
}

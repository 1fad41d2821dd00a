#include "link_encoding.h"

#include <utility>

namespace tessaly {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;
constexpr unsigned char kFirstNonAscii = 0x80;

// A sequence's lead byte: how many bytes follow it, and the range of the
// first of them (RFC 3629's table; the narrow ranges exclude overlong forms,
// surrogates and code points above U+10FFFF). Zero: no lead byte.
struct Lead {
    int following;
    unsigned char low, high;
};

constexpr Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
    if (byte == 0xE0) return {2, 0xA0, 0xBF};
    if (byte == 0xED) return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
    if (byte == 0xF0) return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
    if (byte == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

void AppendUtf16(char32_t code, std::u16string& out) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Valid UTF-8 with at least one byte of 0x80 or more.
bool IsUtf8Text(std::string_view bytes, bool wholeFile) {
    bool nonAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        if (byte < kFirstNonAscii) continue;
        nonAscii = true;
        const Lead lead = LeadOf(byte);
        if (lead.following == 0) return false;
        unsigned char low = lead.low, high = lead.high;
        for (int follow = 0; follow < lead.following; ++follow, ++at) {
            if (at == bytes.size()) return !wholeFile;  // cut off by the scan limit
            const auto next = static_cast<unsigned char>(bytes[at]);
            if (next < low || next > high) return false;
            low = 0x80;
            high = 0xBF;
        }
    }
    return nonAscii;
}

}  // namespace

DetectedEncoding DetectEncoding(std::string_view head, bool wholeFile) {
    if (head.starts_with(kUtf8Mark)) return {LinkEncoding::Utf8, kUtf8Mark.size()};
    if (head.starts_with(kUtf16LittleEndianMark)) return {LinkEncoding::Utf16LittleEndian, 2};
    if (head.starts_with(kUtf16BigEndianMark)) return {LinkEncoding::Utf16BigEndian, 2};
    const std::string_view scanned = head.substr(0, kEncodingScanBytes);
    const bool whole = wholeFile && scanned.size() == head.size();
    return {IsUtf8Text(scanned, whole) ? LinkEncoding::Utf8 : LinkEncoding::Ansi, 0};
}

void TextDecoder::Decode(std::string_view bytes, std::u16string& out) {
    switch (encoding_) {
        // Each byte its own character: the reader decodes ANSI lines itself.
        case LinkEncoding::Ansi: out.append(bytes.begin(), bytes.end()); return;
        case LinkEncoding::Utf8: DecodeUtf8(bytes, out); return;
        case LinkEncoding::Utf16LittleEndian:
        case LinkEncoding::Utf16BigEndian: DecodeUtf16(bytes, out); return;
    }
}

void TextDecoder::Finish(std::u16string& out) {
    // An unfinished sequence, a high surrogate alone, an odd last byte.
    if (needed_ > 0) AppendUtf16(kReplacement, out);
    if (highSurrogate_) AppendUtf16(kReplacement, out);
    if (oddByte_ >= 0) AppendUtf16(kReplacement, out);
    needed_ = 0;
    highSurrogate_ = 0;
    oddByte_ = -1;
}

void TextDecoder::DecodeUtf8(std::string_view bytes, std::u16string& out) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (needed_ > 0) {
            if (byte >= low_ && byte <= high_) {
                pending_ = pending_ << 6 | (byte & 0x3F);
                ++at;
                low_ = 0x80;
                high_ = 0xBF;
                if (--needed_ == 0) AppendUtf16(pending_, out);
                continue;
            }
            // The longest valid start of a sequence becomes one U+FFFD; the
            // byte that broke it starts afresh.
            AppendUtf16(kReplacement, out);
            needed_ = 0;
            continue;
        }
        if (byte < kFirstNonAscii) {
            // Copy a run of ASCII in one piece.
            std::size_t end = at + 1;
            while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < kFirstNonAscii) ++end;
            out.append(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
            continue;
        }
        ++at;
        const Lead lead = LeadOf(byte);
        if (lead.following == 0) {
            AppendUtf16(kReplacement, out);
            continue;
        }
        // The lead byte's own bits of the code point: 5, 4 or 3 of them.
        pending_ = byte & (0x3Fu >> lead.following);
        needed_ = lead.following;
        low_ = lead.low;
        high_ = lead.high;
    }
}

void TextDecoder::DecodeUtf16(std::string_view bytes, std::u16string& out) {
    const bool bigEndian = encoding_ == LinkEncoding::Utf16BigEndian;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (oddByte_ < 0) {
            oddByte_ = value;
            continue;
        }
        const auto first = static_cast<unsigned>(oddByte_);
        oddByte_ = -1;
        TakeUnit(static_cast<char16_t>(bigEndian ? first << 8 | value : value << 8 | first), out);
    }
}

void TextDecoder::TakeUnit(char16_t unit, std::u16string& out) {
    if (highSurrogate_) {
        const char16_t high = std::exchange(highSurrogate_, char16_t{0});
        if (IsLowSurrogate(unit)) {
            out += high;
            out += unit;
            return;
        }
        AppendUtf16(kReplacement, out);
    }
    if (IsHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return;
    }
    out += IsLowSurrogate(unit) ? static_cast<char16_t>(kReplacement) : unit;
}

}  // namespace tessaly

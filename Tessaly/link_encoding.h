// The encoding of a link list, decided once per file from its first bytes,
// and decoding to UTF-16. Plain C++, no Windows header.
//
// - A UTF-8 mark (EF BB BF): UTF-8. A UTF-16 mark (FF FE, FE FF): UTF-16,
//   little- or big-endian. The mark is not text.
// - No mark: UTF-8 if the first kEncodingScanBytes are valid UTF-8 (no
//   overlong forms, no surrogates, nothing above U+10FFFF; a sequence cut off
//   by the scan limit counts as valid) and hold a byte of 0x80 or more;
//   otherwise the system's ANSI code page, whose decoding the caller gives.
// - In a file read as UTF-8 or UTF-16, every invalid sequence, and an odd
//   last byte of UTF-16, becomes U+FFFD: nothing is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaly {

enum class LinkEncoding { Ansi, Utf8, Utf16LittleEndian, Utf16BigEndian };

// How much of a file without a mark is looked at to tell UTF-8 from ANSI.
inline constexpr std::size_t kEncodingScanBytes = 4 * 1024 * 1024;

struct DetectedEncoding {
    LinkEncoding encoding;
    std::size_t markBytes;  // to skip before the text
    bool operator==(const DetectedEncoding&) const = default;
};

// `head` is the file's first bytes; `wholeFile` says whether it is all of it
// (a sequence cut off at its end is then invalid, not cut by the limit).
DetectedEncoding DetectEncoding(std::string_view head, bool wholeFile);

// Turns text in one of the Unicode encodings into UTF-16, fed in pieces of
// any size. (ANSI text is decoded line by line by the caller: a code page's
// characters may take two bytes, but its line ends never do.)
class TextDecoder {
public:
    explicit TextDecoder(LinkEncoding encoding) : encoding_(encoding) {}

    // Appends the UTF-16 of the bytes to `out`; a sequence that the bytes end
    // in the middle of waits for the next ones.
    void Decode(std::string_view bytes, std::u16string& out);
    // The file has ended: a sequence still waiting becomes U+FFFD.
    void Finish(std::u16string& out);

private:
    void DecodeUtf8(std::string_view bytes, std::u16string& out);
    void DecodeUtf16(std::string_view bytes, std::u16string& out);
    void TakeUnit(char16_t unit, std::u16string& out);

    LinkEncoding encoding_;
    // UTF-8: the code point of an unfinished sequence so far, how many more
    // bytes it needs, and the range its next byte must lie in.
    char32_t pending_ = 0;
    int needed_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
    // UTF-16: an odd byte waiting for its pair, and a high surrogate waiting
    // for its low one.
    int oddByte_ = -1;
    char16_t highSurrogate_ = 0;
};

}  // namespace tessaly

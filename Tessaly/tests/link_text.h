// The tests' view of the list's UTF-16 text: written down and printed as UTF-8.
#pragma once

#include "link_list.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tessaly {

// The UTF-8 of UTF-16 text; a lone surrogate shows as U+FFFD, which the
// reader never gives.
inline std::string Utf8(LinkTextView text) {
    std::string utf8;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        if (code >= 0xD800 && code <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | code >> 6);
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | code >> 12);
            utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | code >> 18);
            utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

// A long text in a failure message: its length and its ends.
inline std::string Abridged(const std::string& text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= 2 * kShown) return text;
    return text.substr(0, kShown) + "..." + text.substr(text.size() - kShown) + " (" + std::to_string(text.size()) +
           " bytes)";
}

inline void PrintTo(const LinkEntry& entry, std::ostream* out) {
    *out << "{caption \"" << Abridged(Utf8(entry.caption)) << "\", target \"" << Abridged(Utf8(entry.target)) << "\"}";
}

}  // namespace tessaly

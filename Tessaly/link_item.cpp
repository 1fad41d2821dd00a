/*
 * Turns a list entry into what the menu shows and what a click may open. The two fields are
 * treated differently: a long caption is shortened, while an unsuitable target is cleared whole,
 * since a shortened one would name something else.
 */
#include "link_item.h"

#include <algorithm>
#include <utility>

namespace tessaly {
namespace {

constexpr char16_t kEllipsis = u'\u2026';
constexpr char16_t kQuote = u'"';
constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kDelete = u'\x7F';

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

LinkText AsShown(LinkText caption) {
    if (caption.size() <= kLongestCaption) return caption;
    std::size_t kept = kLongestCaption - 1;  // and the ellipsis
    // A caption of 1025 units keeps 1023 plus the ellipsis, or 1022 if the 1023rd is the first
    // half of a pair.
    if (IsHighSurrogate(caption[kept - 1])) --kept;  // never half a character
    caption.resize(kept);
    caption += kEllipsis;
    return caption;
}

}  // namespace

bool IsOpenableTarget(LinkTextView target) {
    if (target.empty() || target.size() > kLongestTarget) return false;
    return std::none_of(target.begin(), target.end(),
                        [](char16_t unit) { return unit == kQuote || unit < kFirstPrintable || unit == kDelete; });
}

LinkItem LinkItemOf(LinkEntry entry) {
    if (entry.caption == kSeparatorLine) return {true, std::move(entry.caption), {}};
    LinkItem item{false, AsShown(std::move(entry.caption)), std::move(entry.target)};
    if (!IsOpenableTarget(item.target)) item.target.clear();
    return item;
}

}  // namespace tessaly

// What the Links menu holds for one entry of the list: a separator, or a
// caption as the menu shows it and the target that choosing it opens.
// Plain C++, no Windows header.
#pragma once

#include "link_list.h"

namespace tessaly {

struct LinkItem {
    bool separator = false;
    LinkText caption;  // at most kLongestCaption characters
    LinkText target;   // empty: choosing the item opens nothing
    bool operator==(const LinkItem&) const = default;
};

// A caption "-" makes a separator, whose target can never be chosen. A
// caption longer than kLongestCaption is cut, and ends in an ellipsis. A
// target that cannot be a path or a URL is dropped: the item stays where its
// line puts it, and the shell is never handed the target.
LinkItem LinkItemOf(LinkEntry entry);

// Whether the shell may be handed the target: one to kLongestTarget
// characters, none of them a double quote (which no path or URL holds, and
// which would end the target where the shell quotes it, and start arguments)
// or a control character (U+0000 to U+001F, and U+007F).
bool IsOpenableTarget(LinkTextView target);

}  // namespace tessaly

// The list's text as the wide Windows functions take it: on Windows a
// wchar_t is a UTF-16 code unit, as a char16_t is.
#pragma once

#include "link_list.h"

namespace tessaly {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide characters are UTF-16 code units");

inline const wchar_t* WideText(const LinkText& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline wchar_t* WideText(LinkText& text) { return reinterpret_cast<wchar_t*>(text.data()); }

}  // namespace tessaly

// URL.txt beside the program, read through the wide file API.
#pragma once

#include "link_list.h"

#include <string>
#include <string_view>

namespace tessaly {

// The folder of the program at `programPath`, followed by "\URL.txt"; empty,
// for no list at all, when the path is empty or names no folder. A path of
// MAX_PATH characters or more comes in its long form ("\\?\"), which the
// file functions take at any length.
std::wstring LinkListBeside(std::wstring_view programPath);
// The same for this program, as the system reports its path.
std::wstring LinkListBesideProgram();

// Turns a line in the system's ANSI code page into UTF-16.
LinkText AnsiToUtf16(std::string_view line);

// Reads the list at `path` into the receiver. A file that is missing, is a
// folder, or cannot be opened gives no entries, and no message; a read that
// fails part-way ends the list at the last whole line. Another program may
// hold the file open, for reading or for writing, as an editor does.
void ReadLinkFile(const std::wstring& path, const LinkReceiver& receiver);

}  // namespace tessaly

// URL.txt beside the program, read through the wide file API.
#pragma once

#include "link_list.h"

#include <string>

namespace tessaly {

// The program's folder, as the system reports it, followed by "\URL.txt".
std::wstring LinkListBesideProgram();

// Reads the list at `path` into the receiver. A file that is missing, is a
// folder, or cannot be opened or read gives no entries, and no message.
void ReadLinkFile(const std::wstring& path, const LinkReceiver& receiver);

}  // namespace tessaly

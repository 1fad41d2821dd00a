#include "link_opener.h"

#include <shellapi.h>

namespace tessaly {

void ShellLinkOpener::Open(HWND owner, const std::string& target) {
    // No parameters and no working directory: a target that names a program
    // gets no stray argument, and starts in the caller's directory. A target
    // that cannot be opened is the shell's to report, not ours.
    ShellExecuteA(owner, "open", target.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace tessaly

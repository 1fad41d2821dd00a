#include "link_opener.h"

#include "ui/com.h"
#include "ui/system_library.h"

namespace tessaly {
namespace {

ShellLinkOpener::ShellExecuteFunction ShellsOwn() {
    // The shell is loaded when the first link is opened rather than at start:
    // it brings a dozen DLLs with it, a twentieth of the program's start-up.
    static const auto shellExecute = ui::LookUp<ShellLinkOpener::ShellExecuteFunction>(
        ui::LoadSystemLibrary("shell32.dll"), "ShellExecuteW");
    return shellExecute;
}

}  // namespace

void ShellLinkOpener::Open(HWND owner, const std::wstring& target) {
    const ShellExecuteFunction shellExecute = shellExecute_ ? shellExecute_ : ShellsOwn();
    // Some targets are opened through shell extensions, which need COM.
    ui::ComApartment::Enter();
    // No parameters and no working directory: a target that names a program
    // gets no stray argument, and starts in the caller's directory. A target
    // that cannot be opened is the shell's to report, not ours.
    if (shellExecute) shellExecute(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace tessaly

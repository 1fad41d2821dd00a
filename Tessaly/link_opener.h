// Opening a link's target: the shell for the program, a recorder in tests.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace tessaly {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void Open(HWND owner, const std::wstring& target) = 0;
};

// Asks the shell to open the target with the verb "open", as the user's
// associations say, and does not wait for it.
class ShellLinkOpener final : public LinkOpener {
public:
    using ShellExecuteFunction = decltype(&ShellExecuteW);

    // Without a function, the shell's own, looked up when the first link is
    // opened; tests pass one that records the request.
    explicit ShellLinkOpener(ShellExecuteFunction shellExecute = nullptr) : shellExecute_(shellExecute) {}

    void Open(HWND owner, const std::wstring& target) override;

private:
    ShellExecuteFunction shellExecute_;
};

}  // namespace tessaly

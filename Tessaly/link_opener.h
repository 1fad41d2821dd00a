// Opening a link's target: the shell for the program, a recorder in tests.
#pragma once

#include "link_list.h"

#include <windows.h>

#include <shellapi.h>

#include <cstddef>

namespace tessaly {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void Open(HWND owner, const LinkText& target) = 0;
};

// Asks the shell to open the target with the verb "open", as the user's
// associations say, and does not wait for it.
class ShellLinkOpener final : public LinkOpener {
public:
    using ShellExecuteFunction = decltype(&ShellExecuteW);

    // The longest target the shell of this system takes without harm:
    // Windows' takes every target the list holds (kLongestTarget), Wine's
    // shorter ones only (kWineShellLongestTarget).
    static std::size_t LongestTargetOfTheShell();

    // Without a function, the shell's own, looked up when the first link is
    // opened; tests pass one that records the request, and the shell's limit
    // they play.
    explicit ShellLinkOpener(ShellExecuteFunction shellExecute = nullptr,
                             std::size_t longestTarget = LongestTargetOfTheShell())
        : shellExecute_(shellExecute), longestTarget_(longestTarget) {}

    // A target longer than the shell takes is not opened.
    void Open(HWND owner, const LinkText& target) override;

private:
    ShellExecuteFunction shellExecute_;
    std::size_t longestTarget_;
};

// Wine 8's shell copies a target that it cannot start as a program behind a
// registry path of 52 characters, into a buffer of 1,024 on its stack
// (SHELL_TryAppPathW): 971 characters fill it, and a longer target overruns
// it (its caller dies from 984 characters on).
inline constexpr std::size_t kWineShellLongestTarget = 971;

}  // namespace tessaly

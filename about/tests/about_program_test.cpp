// Each real program opens the About dialog from its menu bar: the main
// window takes no input while it is open, Enter closes it, and the program
// goes on.
#include "author_dialog_driver.h"
#include "tests/support/program_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;
using namespace about::testing;

constexpr DWORD kDialogTimeoutMs = 10000;
constexpr DWORD kPollMs = 50;
constexpr DWORD kSettleMs = 300;

struct ProgramCase {
    const char* name;
    const wchar_t* exe;
    const char* caption;
    int aboutPosition;  // of "About The Author" in the menu bar
};

void PrintTo(const ProgramCase& program, std::ostream* out) { *out << program.name; }

const ProgramCase kPrograms[] = {
    // name      exe             caption               About's position
    {"Menu",    L"Menu.exe",    "Bitmap menu demo",   2},
    {"Tessaly", L"Tessaly.exe", "Dynamic Menu",       0},
    {"Caskel",  L"Caskel.exe",  "System Menu",        0},
};

// The visible About dialog of the process that owns `window`.
HWND WaitForDialogOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    for (DWORD waited = 0; waited < kDialogTimeoutMs; waited += kPollMs) {
        HWND dialog = nullptr;
        while ((dialog = FindWindowExA(nullptr, dialog, "#32770", kDialogCaption))) {
            DWORD owner = 0;
            GetWindowThreadProcessId(dialog, &owner);
            if (owner == processId && IsWindowVisible(dialog)) return dialog;
        }
        Sleep(kPollMs);
    }
    return nullptr;
}

// Alt selects the bar's first item; Right walks to About; Enter chooses it.
void ChooseAbout(HWND window, int position) {
    PostMenuKey(window, 0);
    for (int step = 0; step < position; ++step) PostVirtualKey(window, VK_RIGHT);
    PostVirtualKey(window, VK_RETURN);
}

// The point of the main window's client area farthest from the dialog.
POINT UncoveredPointOf(HWND window, HWND dialog) {
    RECT frame{}, covered{};
    GetWindowRect(dialog, &covered);
    // Moved aside, or the dialog, centred on the window, would hide all of it.
    GetWindowRect(window, &frame);
    SetWindowPos(dialog, nullptr, frame.right + 10, covered.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(window, &client);
    POINT point{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &point);
    return point;
}

class AboutFromTheMenu : public testing::TestWithParam<ProgramCase> {};

TEST_P(AboutFromTheMenu, OpensModallyAndEnterClosesIt) {
    const ProgramCase& program = GetParam();
    RunningProgram running(BinFolder() + L"\\" + program.exe);
    ASSERT_TRUE(running.started());
    const HWND window = running.WaitForWindow(program.caption);
    ASSERT_NE(window, nullptr);

    ChooseAbout(window, program.aboutPosition);
    const HWND dialog = WaitForDialogOf(window);
    ASSERT_NE(dialog, nullptr) << "no About dialog";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
    EXPECT_FALSE(IsWindowEnabled(window));

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const std::vector<std::string> shownBefore = ShownWindowsOf(processId);
    ClickAt(UncoveredPointOf(window, dialog));
    Sleep(kSettleMs);
    EXPECT_TRUE(IsWindow(dialog)) << "a click on the main window leaves the dialog open";
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(ShownWindowsOf(processId), shownBefore) << "and opens nothing";

    // Enter goes to the control with the focus, which passes it to the dialog.
    GUITHREADINFO thread{sizeof thread};
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread));
    ASSERT_NE(thread.hwndFocus, nullptr);
    PostKey(thread.hwndFocus, VK_RETURN);
    for (DWORD waited = 0; IsWindow(dialog) && waited < kDialogTimeoutMs; waited += kPollMs) Sleep(kPollMs);
    EXPECT_FALSE(IsWindow(dialog)) << "Enter closes the dialog";

    EXPECT_TRUE(running.Responds(window));
    EXPECT_TRUE(IsWindowEnabled(window)) << "the program goes on";
    EXPECT_FALSE(running.WaitForExit(kSettleMs).has_value());
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, AboutFromTheMenu, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

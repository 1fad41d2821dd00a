// Where a program cannot make its window, its menu bar or the About dialog,
// it says so, as Windows programs do: an error box naming what failed, with
// the system's reason. A program that cannot start then ends with a code
// that is not 0, and shows no window; one whose About dialog cannot open
// goes on. One system call at a time answers as the system does when it
// fails; everything around it runs as in the programs.
#include "about/frmAuthor.h"
#include "tests/programs/programs.h"
#include "tests/support/author_dialog_driver.h"
#include "tests/support/window_test_support.h"
#include "ui/system_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace testing_support;

// The reason each failing call gives, in its last error.
DWORD failingError = ERROR_SUCCESS;

ATOM WINAPI FailingRegisterClassExA(const WNDCLASSEXA*) {
    SetLastError(failingError);
    return 0;
}

HMENU WINAPI FailingCreateMenu() {
    SetLastError(failingError);
    return nullptr;
}

// Fails for the text items, and adds the popups and separators.
BOOL WINAPI FailingAppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR caption) {
    if (flags & (MF_POPUP | MF_SEPARATOR)) return AppendMenuA(menu, flags, item, caption);
    SetLastError(failingError);
    return FALSE;
}

INT_PTR WINAPI FailingDialogBoxIndirectParamA(HINSTANCE, LPCDLGTEMPLATEA, HWND, DLGPROC, LPARAM) {
    SetLastError(failingError);
    return -1;
}

// Fails for the windows that have a parent, or for those that have none.
template <bool withParent>
HWND WINAPI FailingCreateWindowExA(DWORD extendedStyle, LPCSTR windowClass, LPCSTR caption, DWORD style, int x, int y,
                                   int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID lParam) {
    if ((parent != nullptr) != withParent)
        return CreateWindowExA(extendedStyle, windowClass, caption, style, x, y, width, height, parent, menu, instance,
                               lParam);
    SetLastError(failingError);
    return nullptr;
}

struct Failure {
    const char* name;
    void (*fail)(ui::SystemCalls& calls);
    DWORD error;
    const char* says;  // what the box says, before the reason
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

constexpr char kNoWindow[] = "The program's window could not be created.";
constexpr char kNoMenuBar[] = "The program's menu bar could not be created.";
constexpr char kNoDialog[] = "The dialog could not be opened.";

// When the program starts.
const Failure kStartFailures[] = {
    {"ItsWindowClass", [](ui::SystemCalls& calls) { calls.RegisterClassExA = &FailingRegisterClassExA; },
     ERROR_NOT_ENOUGH_MEMORY, kNoWindow},
    {"ItsWindow", [](ui::SystemCalls& calls) { calls.CreateWindowExA = &FailingCreateWindowExA<false>; },
     ERROR_NO_SYSTEM_RESOURCES, kNoWindow},
    {"ItsMenuBar", [](ui::SystemCalls& calls) { calls.CreateMenu = &FailingCreateMenu; }, ERROR_NOT_ENOUGH_QUOTA,
     kNoMenuBar},
    {"APopupOfItsMenuBar", [](ui::SystemCalls& calls) { calls.CreatePopupMenu = &FailingCreateMenu; },
     ERROR_OUTOFMEMORY, kNoMenuBar},
    {"ATextItemOfItsMenuBar", [](ui::SystemCalls& calls) { calls.AppendMenuA = &FailingAppendMenuA; },
     ERROR_NOT_ENOUGH_MEMORY, kNoMenuBar},
};

// When About The Author is chosen.
const Failure kAboutFailures[] = {
    {"TheAboutDialog", [](ui::SystemCalls& calls) { calls.DialogBoxIndirectParamA = &FailingDialogBoxIndirectParamA; },
     ERROR_NOT_ENOUGH_MEMORY, kNoDialog},
    {"TheAboutDialogsControls", [](ui::SystemCalls& calls) { calls.CreateWindowExA = &FailingCreateWindowExA<true>; },
     ERROR_NO_SYSTEM_RESOURCES, kNoDialog},
};

// The system's calls again once it goes.
class FailingCall {
public:
    explicit FailingCall(const Failure& failure) : saved_(ui::System()) {
        failingError = failure.error;
        failure.fail(ui::System());
    }
    ~FailingCall() { ui::System() = saved_; }
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

private:
    const ui::SystemCalls saved_;
};

// A message box as this thread showed it.
struct ShownBox {
    std::string caption;
    std::string text;
    HWND owner;
    bool errorIcon;
};

std::string TextOf(HWND window) {
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct BoxParts {
    std::string text;
    bool errorIcon = false;
    bool okButton = false;
};

BOOL CALLBACK ReadBoxPart(HWND control, LPARAM lParam) {
    auto& parts = *reinterpret_cast<BoxParts*>(lParam);
    const std::string kind = ClassOf(control);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(kind.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)
        parts.errorIcon |= reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0)) ==
                           LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_ERROR));
    else if (lstrcmpiA(kind.c_str(), "Static") == 0 && !TextOf(control).empty())
        parts.text += TextOf(control);
    else if (lstrcmpiA(kind.c_str(), "Button") == 0 && GetDlgCtrlID(control) == IDOK && TextOf(control) == "OK")
        parts.okButton = true;
    return TRUE;
}

std::vector<ShownBox>* boxesSeen = nullptr;
std::vector<HWND> boxesClosed;
// A program's window that shows meanwhile, closed at once, so that a
// program that starts after all ends rather than waits.
const char* windowToClose = nullptr;
bool windowShown = false;

// A box of the system's dialog class with one OK button; the About dialog's
// button says "Bye ".
void CALLBACK CloseMessageBoxes(HWND, UINT, UINT_PTR, DWORD) {
    for (const HWND window : ThreadWindows()) {
        if (!IsWindowVisible(window)) continue;
        if (windowToClose && ClassOf(window) != "#32770" && TextOf(window) == windowToClose) {
            windowShown = true;
            PostMessageA(window, WM_CLOSE, 0, 0);
            continue;
        }
        if (ClassOf(window) != "#32770") continue;
        if (std::find(boxesClosed.begin(), boxesClosed.end(), window) != boxesClosed.end()) continue;
        BoxParts parts;
        EnumChildWindows(window, &ReadBoxPart, reinterpret_cast<LPARAM>(&parts));
        if (!parts.okButton) continue;
        boxesSeen->push_back({TextOf(window), parts.text, GetWindow(window, GW_OWNER), parts.errorIcon});
        boxesClosed.push_back(window);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

// The message boxes this thread showed while `action` ran, each closed with
// OK as soon as it showed; a window captioned `closing` is closed too.
std::vector<ShownBox> BoxesShownWhile(const std::function<void()>& action, const char* closing = nullptr) {
    constexpr UINT kTickMs = 50;
    std::vector<ShownBox> boxes;
    boxesSeen = &boxes;
    boxesClosed.clear();
    windowToClose = closing;
    windowShown = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &CloseMessageBoxes);
    action();
    KillTimer(nullptr, timer);
    boxesSeen = nullptr;
    windowToClose = nullptr;
    return boxes;
}

// What the box says: what failed, then the system's own text for the reason
// and its number.
std::string Expected(const Failure& failure) {
    char reason[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                   failure.error, 0, reason, sizeof reason, nullptr);
    std::string text = reason;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    EXPECT_FALSE(text.empty()) << "the system has no text for " << failure.error;
    return std::string(failure.says) + "\n\n" + text + " (error " + std::to_string(failure.error) + ")";
}

// The program's windows of this thread that show, or are made and hidden.
int WindowsCaptioned(const char* caption) {
    int windows = 0;
    for (const HWND window : ThreadWindows()) windows += TextOf(window) == caption;
    return windows;
}

// A window class registered by an earlier window of the process is not
// registered again: the program's is made to go first, as at a program's
// start.
void UnregisterWindowClassOf(const ProgramEntry& program) {
    std::string windowClass;
    {
        const std::unique_ptr<ProgramWindow> window = program.create();
        ASSERT_NE(window, nullptr);
        windowClass = ClassOf(window->hwnd());
    }
    TakeQuitMessage();
    ASSERT_TRUE(UnregisterClassA(windowClass.c_str(), GetModuleHandleA(nullptr))) << GetLastError();
}

class StartFailure : public testing::TestWithParam<std::tuple<ProgramEntry, Failure>> {};

TEST_P(StartFailure, IsSaidAndEndsTheProgramWithACodeThatIsNotZero) {
    const auto& [program, failure] = GetParam();
    UnregisterWindowClassOf(program);
    int exitCode = 0;
    std::vector<ShownBox> boxes;
    {
        const FailingCall failing(failure);
        boxes = BoxesShownWhile([&] { exitCode = program.run(SW_SHOWNORMAL); }, program.caption);
    }
    EXPECT_FALSE(windowShown) << "the program showed its window";
    EXPECT_NE(exitCode, 0);
    ASSERT_EQ(boxes.size(), 1u) << "one message box";
    EXPECT_EQ(boxes[0].caption, program.caption) << "titled with the program's name";
    EXPECT_EQ(boxes[0].text, Expected(failure));
    EXPECT_EQ(boxes[0].owner, nullptr) << "on its own";
    EXPECT_TRUE(boxes[0].errorIcon) << "with the error icon";
    EXPECT_EQ(WindowsCaptioned(program.caption), 0) << "and no window of the program is left, nor shown";
    EXPECT_FALSE(TakeQuitMessage());
    const std::vector<ShownBox> none = BoxesShownWhile([&] {
        EXPECT_NE(program.create(), nullptr) << "once the system makes it, the window is made";
    });
    EXPECT_TRUE(none.empty()) << "and nothing is said";
    TakeQuitMessage();
}

INSTANTIATE_TEST_SUITE_P(Programs, StartFailure,
                         testing::Combine(testing::ValuesIn(Programs()), testing::ValuesIn(kStartFailures)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class AboutFailure : public testing::TestWithParam<std::tuple<ProgramEntry, Failure>> {};

TEST_P(AboutFailure, IsSaidOverTheWindowWhichGoesOn) {
    const auto& [program, failure] = GetParam();
    EXPECT_TRUE(WithProgramWindowShown(program, SW_SHOW, [&](const ProgramWindow& window) {
        std::vector<ShownBox> boxes;
        {
            const FailingCall failing(failure);
            boxes = BoxesShownWhile([&] { SendMessageA(window.hwnd(), WM_COMMAND, about::kAboutCommand, 0); });
        }
        ASSERT_EQ(boxes.size(), 1u) << "one message box";
        EXPECT_EQ(boxes[0].caption, "About The Author") << "titled with the dialog's caption";
        EXPECT_EQ(boxes[0].text, Expected(failure));
        EXPECT_EQ(boxes[0].owner, window.hwnd()) << "over the program's window";
        EXPECT_TRUE(boxes[0].errorIcon) << "with the error icon";
        EXPECT_EQ(WindowsCaptioned("About The Author"), 0) << "no dialog is left";
        EXPECT_TRUE(IsWindowEnabled(window.hwnd())) << "the window takes input";
        EXPECT_TRUE(IsWindowVisible(window.hwnd()));
        window.ExpectLoaded();

        EXPECT_TRUE(about::testing::WhileOpen(
            [&] { SendMessageA(window.hwnd(), WM_COMMAND, about::kAboutCommand, 0); },
            {[](HWND) { about::testing::PressEnter(); }}))
            << "the next time the system makes it, the dialog opens";
    }));
}

INSTANTIATE_TEST_SUITE_P(Programs, AboutFailure,
                         testing::Combine(testing::ValuesIn(Programs()), testing::ValuesIn(kAboutFailures)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace

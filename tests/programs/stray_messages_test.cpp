// Messages that another program may post or send to any window: ones that
// only the system sends, posted, or sent with a number for their pointer that
// points nowhere (or somewhere readable that is no rectangle); and commands
// that would open a dialog inside the one they reach. Each changes nothing,
// in whichever loop it arrives (the program's, the About dialog's, a
// menu's), and every program lives on: its windows close as before.
#include "about/frmAuthor.h"
#include "tests/programs/programs.h"
#include "tests/support/expectations.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"
#include "tests/support/window_test_support.h"
#include "ui/system_messages.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace testing_support;

enum class Target {
    MainWindow,
    MainWindowInItsSystemMenu,  // while the system menu is open: in the menu's loop
    AboutDialog,
    OwnerOfAboutDialog,         // the main window, disabled, in the dialog's loop
    AboutTextBox,
    AboutFrame,
};
enum class Delivery { Posted, Sent };

struct StrayMessage {
    const char* name;
    Target target;
    Delivery delivery;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int times = 1;
};

constexpr WPARAM kDpi144 = MAKEWPARAM(144, 144);
// No pointer that the receiving process gave out; where the tests run
// (without address space randomization) that address may still be readable.
// Wine lets a program go on after a fault in a message sent from another
// process, so the tests in-process use a page that cannot be read.
constexpr LPARAM kNowhere = 0x12345678;
// Readable in every process, Windows' and Wine's (the system's shared user
// data), and no rectangle.
constexpr LPARAM kReadableElsewhere = 0x7FFE0000;
// Stands for a CREATESTRUCT of the sender's own, naming kStrayText, which
// Wine copies into the receiver as it does the system's.
constexpr LPARAM kCreateStructOfTheSender = -1;
constexpr char kStrayText[] = "Not the system's";
constexpr int kAThousand = 1000;
constexpr WPARAM kAbout = about::kAboutCommand;

using enum Target;
using enum Delivery;

const StrayMessage kStrayMessages[] = {
    // name                                     target                     by      message       wParam     lParam                    times
    // The system's WM_DPICHANGED always carries the suggested rectangle.
    {"DpiChangeWithoutItsRectangle",            MainWindow,                Posted, WM_DPICHANGED, kDpi144,   0},
    {"DpiChangeWithoutItsRectangleToTheDialog", AboutDialog,               Posted, WM_DPICHANGED, kDpi144,   0},
    {"DpiChangeFromNowhere",                    MainWindow,                Posted, WM_DPICHANGED, kDpi144,   kNowhere},
    {"DpiChangeFromNowhereInTheMenuLoop",       MainWindowInItsSystemMenu, Posted, WM_DPICHANGED, kDpi144,   kNowhere},
    {"DpiChangeFromNowhereToTheDialog",         AboutDialog,               Posted, WM_DPICHANGED, kDpi144,   kNowhere},
    {"DpiChangeFromNowhereInTheDialogsLoop",    OwnerOfAboutDialog,        Posted, WM_DPICHANGED, kDpi144,   kNowhere},
    {"DpiChangeFromElsewhere",                  MainWindow,                Posted, WM_DPICHANGED, kDpi144,   kReadableElsewhere},
    // Wine passes a sent WM_DPICHANGED on with its number as it is.
    {"DpiChangeSentFromNowhere",                MainWindow,                Sent,   WM_DPICHANGED, kDpi144,   kNowhere},
    {"DpiChangeSentFromNowhereToTheDialog",     AboutDialog,               Sent,   WM_DPICHANGED, kDpi144,   kNowhere},
    {"DpiChangeSentFromElsewhere",              MainWindow,                Sent,   WM_DPICHANGED, kDpi144,   kReadableElsewhere},
    {"DpiChangeSentFromElsewhereToTheDialog",   AboutDialog,               Sent,   WM_DPICHANGED, kDpi144,   kReadableElsewhere},
    // A window's end, and its making, come once, from the system.
    {"EndPosted",                               MainWindow,                Posted, WM_NCDESTROY,  0,         0},
    {"EndPostedInTheMenuLoop",                  MainWindowInItsSystemMenu, Posted, WM_NCDESTROY,  0,         0},
    {"EndSent",                                 MainWindow,                Sent,   WM_NCDESTROY,  0,         0},
    {"DestroyPosted",                           MainWindow,                Posted, WM_DESTROY,    0,         0},
    {"DestroySent",                             MainWindow,                Sent,   WM_DESTROY,    0,         0},
    {"DialogEndPosted",                         AboutDialog,               Posted, WM_NCDESTROY,  0,         0},
    {"DialogEndSent",                           AboutDialog,               Sent,   WM_NCDESTROY,  0,         0},
    {"DialogDestroyPosted",                     AboutDialog,               Posted, WM_DESTROY,    0,         0},
    {"DialogDestroySent",                       AboutDialog,               Sent,   WM_DESTROY,    0,         0},
    {"EndPostedInTheDialogsLoop",               OwnerOfAboutDialog,        Posted, WM_NCDESTROY,  0,         0},
    {"StartSent",                               MainWindow,                Sent,   WM_CREATE,     0,         kCreateStructOfTheSender},
    {"MakingSent",                              MainWindow,                Sent,   WM_NCCREATE,   0,         kCreateStructOfTheSender},
    // A dialog's first message carries what it was opened with.
    {"DialogStartAgain",                        AboutDialog,               Posted, WM_INITDIALOG, 0,         kNowhere},
    {"DialogStartSent",                         AboutDialog,               Sent,   WM_INITDIALOG, 0,         kNowhere},
    // The dialog manager asks with the key's message, and may ask without.
    {"DialogCodeWithoutItsMessage",             AboutTextBox,              Sent,   WM_GETDLGCODE, VK_RETURN, 0},
    {"TextBoxEndPosted",                        AboutTextBox,              Posted, WM_NCDESTROY,  0,         0},
    {"TextBoxEndSent",                          AboutTextBox,              Sent,   WM_NCDESTROY,  0,         0},
    {"TextBoxMakingSent",                       AboutTextBox,              Sent,   WM_NCCREATE,   0,         kCreateStructOfTheSender},
    {"FrameEndSent",                            AboutFrame,                Sent,   WM_NCDESTROY,  0,         0},
    {"FrameMakingSent",                         AboutFrame,                Sent,   WM_NCCREATE,   0,         kCreateStructOfTheSender},
    // An accessibility client's request, which asks for an answer that a
    // posted one never takes.
    {"AccessibilityRequestPosted",              MainWindow,                Posted, WM_GETOBJECT,  0,         OBJID_CLIENT},
    {"AccessibilityRequestPostedToTheDialog",   AboutDialog,               Posted, WM_GETOBJECT,  0,         OBJID_CLIENT},
    // About The Author, chosen again and again while its dialog is open.
    {"AboutAThousandTimes",                     OwnerOfAboutDialog,        Posted, WM_COMMAND,    kAbout,    0,                        kAThousand},
    {"AboutFromTheSystemMenuAThousandTimes",    OwnerOfAboutDialog,        Posted, WM_SYSCOMMAND, kAbout,    0,                        kAThousand},
};

struct Case {
    ProgramEntry program;
    StrayMessage stray;
};

void PrintTo(const Case& testCase, std::ostream* out) { *out << testCase.program.name << "/" << testCase.stray.name; }

std::vector<Case> Cases(bool (*wanted)(const StrayMessage&)) {
    std::vector<Case> cases;
    for (const ProgramEntry& program : Programs())
        for (const StrayMessage& stray : kStrayMessages)
            if (wanted(stray)) cases.push_back({program, stray});
    return cases;
}

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.program.name) + "_" + info.param.stray.name;
}

// A child window of the dialog, at any depth, of this class and with a
// caption (any, if empty).
struct ChildSearch {
    const char* windowClass;
    bool captioned;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<ChildSearch*>(lParam);
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, search.windowClass) != 0 || (search.captioned && !GetWindowTextLengthA(window))) return TRUE;
    search.found = window;
    return FALSE;
}

HWND ChildOf(HWND dialog, const char* windowClass, bool captioned) {
    ChildSearch search{windowClass, captioned, nullptr};
    EnumChildWindows(dialog, &MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first text box of the dialog, and its first frame with a caption.
HWND TextBoxOf(HWND dialog) { return ChildOf(dialog, "Edit", false); }
HWND CaptionedFrameOf(HWND dialog) { return ChildOf(dialog, "AboutContainer", true); }

// What a window says its text is, asked as any program may ask, across
// processes too; nothing if it does not answer.
std::optional<std::string> TextOf(HWND window) {
    char text[1024] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                             kWaitTimeoutMs, &length))
        return std::nullopt;
    return std::string(text, length);
}

void Deliver(HWND target, const StrayMessage& stray) {
    CREATESTRUCTA made{};
    made.lpCreateParams = reinterpret_cast<void*>(kNowhere);
    made.cx = made.cy = 100;
    made.lpszName = kStrayText;
    made.lpszClass = kStrayText;
    const LPARAM lParam = stray.lParam == kCreateStructOfTheSender ? reinterpret_cast<LPARAM>(&made) : stray.lParam;
    for (int time = 0; time < stray.times; ++time) {
        if (stray.delivery == Delivery::Posted) {
            ASSERT_TRUE(PostMessageA(target, stray.message, stray.wParam, lParam)) << "error " << GetLastError();
        } else {
            DWORD_PTR result = 0;
            ASSERT_TRUE(SendMessageTimeoutA(target, stray.message, stray.wParam, lParam, SMTO_NORMAL, kWaitTimeoutMs,
                                            &result))
                << "error " << GetLastError();
        }
    }
}

// Where a window is on the screen, and how large.
struct Frame {
    LONG left, top, right, bottom;
    bool operator==(const Frame&) const = default;
};

void PrintTo(const Frame& frame, std::ostream* out) {
    *out << Describe(RECT{frame.left, frame.top, frame.right, frame.bottom});
}

Frame WindowFrameOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.left, frame.top, frame.right, frame.bottom};
}

// Whether the process has loaded the DLL; none if its DLLs cannot be listed.
std::optional<bool> HasLoaded(DWORD processId, const char* dll) {
    // Fails as CreateFile does, with INVALID_HANDLE_VALUE.
    const ui::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot) return std::nullopt;
    MODULEENTRY32 module{sizeof module};
    for (BOOL more = Module32First(snapshot.get(), &module); more; more = Module32Next(snapshot.get(), &module))
        if (lstrcmpiA(module.szModule, dll) == 0) return true;
    return false;
}

// What a program loads once an accessibility client asks for one of its
// windows, and not before. (Wine loads other DLLs later on its own, as a
// window first paints.)
constexpr const char* kAccessibilityLibrary = "oleacc.dll";

// A message posted to the other program has been handled once it has come
// back to its queue twice: the first answer may come before it was read.
bool HandledAll(HWND window) { return RoundTrip(window) && RoundTrip(window); }

bool CrossesProcesses(const StrayMessage&) { return true; }

class StrayMessages : public testing::TestWithParam<Case> {};

// From another process, to the real program.
TEST_P(StrayMessages, ChangeNothingInTheProgram) {
    const ProgramEntry& program = GetParam().program;
    const StrayMessage& stray = GetParam().stray;
    RunningProgram running(ExeOf(program));
    ASSERT_TRUE(running.started());
    const HWND window = running.WaitForWindow(program.caption);
    ASSERT_NE(window, nullptr);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);

    HWND dialog = nullptr;
    if (stray.target == Target::MainWindowInItsSystemMenu) {
        PostMenuKey(window, ' ');
        ASSERT_TRUE(WaitUntil([&] { return PopupMenusShown(window) > 0; })) << "the system menu did not open";
    } else if (stray.target != Target::MainWindow) {
        ChooseAbout(window, program.aboutPosition);
        ASSERT_TRUE((dialog = WaitForAboutDialog(window)) != nullptr) << "no About dialog";
    }
    const HWND shown = dialog ? dialog : window;
    HWND target = shown;
    if (stray.target == Target::OwnerOfAboutDialog || stray.target == Target::MainWindowInItsSystemMenu) target = window;
    if (stray.target == Target::AboutTextBox) target = TextBoxOf(dialog);
    if (stray.target == Target::AboutFrame) target = CaptionedFrameOf(dialog);
    ASSERT_NE(target, nullptr);
    const Frame before = WindowFrameOf(shown);
    const std::optional<std::string> textBefore = TextOf(target);
    ASSERT_TRUE(textBefore.has_value());
    const std::vector<std::string> shownBefore = ShownWindowsOf(processId);
    ASSERT_EQ(HasLoaded(processId, kAccessibilityLibrary), false);

    Deliver(target, stray);
    ASSERT_TRUE(HandledAll(shown)) << "the program answers after the message";
    EXPECT_EQ(WindowFrameOf(shown), before) << "the window stays where it was, as large as it was";
    EXPECT_EQ(TextOf(target), textBefore) << "and keeps its text";
    EXPECT_EQ(ShownWindowsOf(processId), shownBefore) << "and no window opens or goes";
    EXPECT_EQ(HasLoaded(processId, kAccessibilityLibrary), false) << "and answers no accessibility client";
    EXPECT_FALSE(running.WaitForExit(0).has_value()) << "the program runs on";

    if (stray.target == Target::MainWindowInItsSystemMenu) {
        PostVirtualKey(window, VK_ESCAPE);
        PostVirtualKey(window, VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return PopupMenusShown(window) == 0; })) << "the system menu still closes";
    }
    if (dialog) {
        EXPECT_TRUE(IsWindow(dialog));
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // "Bye "
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog still closes";
        // Everything posted before "Bye " has been handled by now.
        ASSERT_TRUE(HandledAll(window));
        EXPECT_EQ(AboutDialogOf(window), nullptr) << "no other About dialog is left";
        EXPECT_TRUE(IsWindowEnabled(window)) << "the main window takes input again";
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForExit(), 0u) << "the program still ends when its window closes";
}

INSTANTIATE_TEST_SUITE_P(Programs, StrayMessages, testing::ValuesIn(Cases(&CrossesProcesses)), NameOf);

// The same to each main window made in this process, sent from its own
// thread or posted to it with the filter the programs run with.
bool ReachesTheMainWindowAlone(const StrayMessage& stray) { return stray.target == Target::MainWindow; }

class StrayMessagesInProcess : public testing::TestWithParam<Case> {};

TEST_P(StrayMessagesInProcess, ChangeNothingInTheMainWindow) {
    const StrayMessage& stray = GetParam().stray;
    const ui::PostedSystemMessageFilter filter;
    ASSERT_TRUE(filter);
    EXPECT_TRUE(WithProgramWindowShown(GetParam().program, SW_SHOW, [&](const ProgramWindow& window) {
        const Frame before = WindowFrameOf(window.hwnd());
        const std::optional<std::string> textBefore = TextOf(window.hwnd());
        Deliver(window.hwnd(), stray);
        PumpMessages();
        EXPECT_EQ(WindowFrameOf(window.hwnd()), before) << "the window stays where it was, as large as it was";
        EXPECT_EQ(TextOf(window.hwnd()), textBefore) << "and keeps its title";
        EXPECT_TRUE(IsWindowVisible(window.hwnd())) << "and shows";
        window.ExpectLoaded();
        EXPECT_FALSE(TakeQuitMessage()) << "the program would end";
    })) << "closed, the window no longer ends the program";
}

INSTANTIATE_TEST_SUITE_P(Programs, StrayMessagesInProcess, testing::ValuesIn(Cases(&ReachesTheMainWindowAlone)),
                         NameOf);

// WM_DPICHANGED sent to a main window in this process with what the system
// never sends. Windows changes the window's DPI before it sends the message,
// and reports the new one (GetDpiForWindow); each case says whether the
// system here does.
enum class Suggested {
    Aside,           // the window's own place, 10 pixels aside, and half as large again
    OffEveryMonitor,
    Empty,
    Unreadable,      // the address of a page that cannot be read
};

struct StrayDpiChange {
    const char* name;
    WPARAM wParam;
    Suggested suggested;
    bool reportedBySystem;
};

const StrayDpiChange kStrayDpiChanges[] = {
    // name                        wParam                 suggested                     reported
    {"FromAPageThatCannotBeRead",  kDpi144,               Suggested::Unreadable,        true},
    {"OffEveryMonitor",            kDpi144,               Suggested::OffEveryMonitor,   true},
    {"EmptyRectangle",             kDpi144,               Suggested::Empty,             true},
    {"AxesApart",                  MAKEWPARAM(144, 120),  Suggested::Aside,             true},
    {"AboveEveryScale",            MAKEWPARAM(960, 960),  Suggested::Aside,             true},
    {"BelowEveryScale",            MAKEWPARAM(48, 48),    Suggested::Aside,             true},
    {"TheDpiTheWindowHas",         MAKEWPARAM(96, 96),    Suggested::Aside,             true},
    {"NotTheWindowsNewDpi",        kDpi144,               Suggested::Aside,             false},
};

void PrintTo(const StrayDpiChange& change, std::ostream* out) { *out << change.name; }

RECT SuggestedFor(const Frame& frame, Suggested suggested) {
    const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    constexpr LONG kAside = 10, kFarOff = 32767;
    switch (suggested) {
        case Suggested::OffEveryMonitor: return {kFarOff, kFarOff, kFarOff + width, kFarOff + height};
        case Suggested::Empty: return {frame.left, frame.top, frame.left, frame.top};
        default: break;
    }
    return {frame.left + kAside, frame.top + kAside, frame.left + kAside + width * 3 / 2,
            frame.top + kAside + height * 3 / 2};
}

class StrayDpiChanges : public testing::TestWithParam<std::tuple<ProgramEntry, StrayDpiChange>> {};

TEST_P(StrayDpiChanges, LeaveTheWindowAsItIs) {
    const auto& [program, change] = GetParam();
    ASSERT_EQ(TestDpi(), 96u) << "the cases are worked out from 96 DPI";
    EXPECT_TRUE(WithProgramWindowShown(program, SW_SHOW, [&](const ProgramWindow& window) {
        const HWND hwnd = window.hwnd();
        const Frame before = WindowFrameOf(hwnd);
        const SIZE clientBefore = ClientSizeOf(hwnd);
        RECT suggested = SuggestedFor(before, change.suggested);
        const NoAccessPage unreadable;
        ASSERT_NE(unreadable.address(), 0);
        const LPARAM lParam = change.suggested == Suggested::Unreadable ? unreadable.address()
                                                                        : reinterpret_cast<LPARAM>(&suggested);
        {
            std::optional<WindowDpiReported> reported;
            if (change.reportedBySystem) reported.emplace(hwnd, LOWORD(change.wParam));
            SendMessageA(hwnd, WM_DPICHANGED, change.wParam, lParam);
        }
        EXPECT_EQ(WindowFrameOf(hwnd), before) << "the window stays where it was, as large as it was";
        const SIZE client = ClientSizeOf(hwnd);
        EXPECT_EQ(client.cx, clientBefore.cx) << "laid out at the DPI it had";
        EXPECT_EQ(client.cy, clientBefore.cy);
    }));
}

INSTANTIATE_TEST_SUITE_P(Programs, StrayDpiChanges,
                         testing::Combine(testing::ValuesIn(Programs()), testing::ValuesIn(kStrayDpiChanges)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The window's own end, by contrast: what the window made (its fonts, Menu's
// pictures) goes with it, while the object that held the window lives on.
class MainWindowEnd : public testing::TestWithParam<ProgramEntry> {};

TEST_P(MainWindowEnd, ReleasesWhatTheWindowMadeAsItGoes) {
    // A first window warms up Wine's caches.
    ASSERT_NE(GetParam().create(), nullptr);
    TakeQuitMessage();
    const int before = LiveGdiObjects();
    const std::unique_ptr<ProgramWindow> window = GetParam().create();
    ASSERT_NE(window, nullptr);
    EXPECT_GT(LiveGdiObjects(), before) << "the window makes its fonts";
    DestroyWindow(window->hwnd());
    EXPECT_EQ(LiveGdiObjects(), before) << "GDI objects left once the window has gone";
    EXPECT_TRUE(TakeQuitMessage());
}

INSTANTIATE_TEST_SUITE_P(Programs, MainWindowEnd, testing::ValuesIn(Programs()), ProgramName());

}  // namespace

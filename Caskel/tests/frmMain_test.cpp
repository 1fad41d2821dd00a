// Caskel's window, created in-process: its layout, its two menus, and what
// the File popup that they share does when the window goes.
#include "frmMain.h"
#include "author_dialog_driver.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace caskel {
namespace {

using namespace testing_support;

// One entry as a failed check should print it.
std::string Describe(const MenuItem& item) {
    char handle[32] = {};
    std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(item.submenu));
    if (IsSeparator(item)) return "separator id " + std::to_string(item.id);
    if (item.submenu) return "popup \"" + item.text + "\" " + handle;
    return "\"" + item.text + "\" id " + std::to_string(item.id) + " state " + std::to_string(item.state);
}

std::vector<std::string> Describe(HMENU menu) {
    std::vector<std::string> described;
    for (const MenuItem& item : ItemsOf(menu)) described.push_back(Describe(item));
    return described;
}

std::vector<std::string> Texts(HMENU menu) {
    std::vector<std::string> texts;
    for (const MenuItem& item : ItemsOf(menu)) texts.push_back(item.text);
    return texts;
}

// The system's own system menu, as it stands on a plain window of the same frame.
std::vector<std::string> SystemMenuOfAPlainWindow() {
    static const ATOM plainClass = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "CaskelTestPlain";
        return RegisterClassA(&windowClass);
    }();
    const ui::UniqueWindow plain(CreateWindowExA(0, MAKEINTATOM(plainClass), "", ui::kFixedSingleStyle, 0, 0, 100,
                                                 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    return Texts(GetSystemMenu(plain.get(), FALSE));
}

constexpr int kAdditions = static_cast<int>(std::size(frmMain::kSystemMenuAdditions)) + 1;  // and File

// Both menus as a user sees them, to show that choosing changes nothing. The
// system enables and greys its own entries as the menu opens: of those, only
// the texts count.
struct Menus {
    std::vector<std::string> bar, file, systemTexts, additions;
    bool operator==(const Menus&) const = default;
};

void PrintTo(const Menus& menus, std::ostream* out) {
    for (const auto* part : {&menus.bar, &menus.file, &menus.systemTexts, &menus.additions}) {
        *out << "\n  [";
        for (const std::string& item : *part) *out << item << "; ";
        *out << "]";
    }
}

class CaskelWindow : public testing::Test {
protected:
    frmMain& Open() {
        window_.emplace();
        EXPECT_TRUE(window_->Create());
        ExpectTestDpi(window_->hwnd());
        return *window_;
    }

    HWND hwnd() const { return window_->hwnd(); }
    HMENU Bar() const { return GetMenu(hwnd()); }
    HMENU File() const { return GetSubMenu(Bar(), frmMain::kFilePosition); }
    HMENU System() const { return GetSystemMenu(hwnd(), FALSE); }
    Menus Snapshot() const {
        const std::vector<std::string> system = Describe(System());
        const auto firstAddition = system.end() - std::min<std::ptrdiff_t>(kAdditions, system.size());
        return {Describe(Bar()), Describe(File()), Texts(System()), {firstAddition, system.end()}};
    }

    void TearDown() override {
        window_.reset();
        TakeQuitMessage();
    }

    std::optional<frmMain> window_;
};

TEST_F(CaskelWindow, HasTheFixedFrameClientSizeAndPlaceOfItsLayout) {
    ExpectFixedMainWindow(Open().hwnd(), "System Menu", {3270, 1725});  // 218 x 115 px at 96 DPI
}

TEST_F(CaskelWindow, MenuBarHoldsAboutThenFileWithNewOpenExit) {
    Open();
    const std::vector<MenuItem> bar = ItemsOf(Bar());
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(Describe(bar[0]), "\"About The Author\" id " + std::to_string(kAuthorCommand) + " state 0");
    EXPECT_EQ(bar[1].text, "File");
    ASSERT_NE(bar[1].submenu, nullptr);
    EXPECT_EQ(Describe(File()), (std::vector<std::string>{
                                    "\"New\" id " + std::to_string(kNewCommand) + " state 0",
                                    "\"Open\" id " + std::to_string(kOpenCommand) + " state 0",
                                    "\"Exit\" id " + std::to_string(kExitCommand) + " state 0",
                                }));
}

TEST_F(CaskelWindow, SystemMenuEndsWithTheSixAdditionsAfterItsOwnEntries) {
    const std::vector<std::string> own = SystemMenuOfAPlainWindow();
    ASSERT_FALSE(own.empty());
    Open();
    const std::vector<MenuItem> items = ItemsOf(System());
    ASSERT_EQ(items.size(), own.size() + 6);
    for (std::size_t position = 0; position < own.size(); ++position)
        EXPECT_EQ(items[position].text, own[position]) << "the system's own entry at " << position;

    const MenuItem* added = &items[own.size()];
    struct Expected {
        UINT type;
        const char* text;
    };
    const Expected plain[] = {
        {MFT_SEPARATOR, ""}, {MFT_STRING, "New Menu Appended"}, {MFT_STRING, "Made By"},
        {MFT_STRING, "Quorvel"}, {MFT_SEPARATOR, ""},
    };
    for (std::size_t entry = 0; entry < std::size(plain); ++entry) {
        SCOPED_TRACE("added entry " + std::to_string(entry + 1));
        EXPECT_EQ(added[entry].type, plain[entry].type);
        EXPECT_EQ(added[entry].id, 0u);
        EXPECT_EQ(added[entry].text, plain[entry].text);
        EXPECT_EQ(added[entry].submenu, nullptr);
        if (plain[entry].type == MFT_STRING) {
            EXPECT_EQ(added[entry].state, 0u) << "enabled, unchecked";
        }
    }
    const MenuItem& file = added[5];
    EXPECT_EQ(file.type, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(file.text, "File");
    EXPECT_EQ(file.submenu, File()) << "the menu bar's own popup, not a copy";
    EXPECT_EQ(Texts(file.submenu), (std::vector<std::string>{"New", "Open", "Exit"}));
}

TEST_F(CaskelWindow, CloseFromTheSystemMenuEndsTheProgramWithExitCodeZero) {
    const HWND window = Open().hwnd();
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    MSG quit{};
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// The system tears the window's menus down after WM_NCDESTROY: at that point
// the File popup must hang in the menu bar alone, so that it goes once.
struct TeardownProbe {
    WNDPROC original = nullptr;
    HMENU file = nullptr;
    bool seen = false;
    bool fileAlive = false;
    int inSystemMenu = 0;  // entries of the system menu that still hold it
};

constexpr char kProbeProperty[] = "CaskelTeardownProbe";

LRESULT CALLBACK ObserveTeardown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* probe = static_cast<TeardownProbe*>(GetPropA(window, kProbeProperty));
    if (message == WM_NCDESTROY) {
        RemovePropA(window, kProbeProperty);
        probe->seen = true;
        probe->fileAlive = IsMenu(probe->file) != FALSE;
        const HMENU system = GetSystemMenu(window, FALSE);
        for (int position = 0, count = GetMenuItemCount(system); position < count; ++position)
            probe->inSystemMenu += GetSubMenu(system, position) == probe->file;
    }
    return CallWindowProcA(probe->original, window, message, wParam, lParam);
}

TEST_F(CaskelWindow, DestroyingTheWindowReleasesTheSharedPopupOnceAndLeavesNoMenu) {
    constexpr int kCycles = 100;
    Open();
    window_.reset();  // Wine caches a little on the first window of a process
    TakeQuitMessage();
    const int liveBefore = LiveMenus();

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        Open();
        const HMENU bar = Bar(), file = File(), system = System();
        ASSERT_EQ(GetSubMenu(system, GetMenuItemCount(system) - 1), file);
        TeardownProbe probe;
        probe.file = file;
        SetPropA(hwnd(), kProbeProperty, &probe);
        probe.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ObserveTeardown)));

        window_.reset();
        TakeQuitMessage();
        ASSERT_TRUE(probe.seen);
        EXPECT_TRUE(probe.fileAlive) << "File is still the menu bar's until the bar goes";
        EXPECT_EQ(probe.inSystemMenu, 0) << "the system menu would destroy File a second time";
        EXPECT_FALSE(IsMenu(file));
        EXPECT_FALSE(IsMenu(bar));
        EXPECT_FALSE(IsMenu(system));
        if (HasFailure()) break;
    }
    EXPECT_EQ(LiveMenus(), liveBefore) << "after " << kCycles << " windows";
}

// Choosing from the real menus: keystrokes posted one per timer tick, as the
// menu loop reads them, while a subclass records the commands that arrive.
struct Choice {
    UINT message;
    UINT id;
};

// A keystroke for the menu loop: a menu key (the character, 0 for bare Alt) or a virtual key.
struct Step {
    enum { MenuKey, VirtualKey } kind;
    UINT key;
};

struct MenuScript {
    HWND window;
    std::vector<Step> steps;
    std::size_t next = 0;
    WNDPROC original = nullptr;
    std::vector<Choice> choices;
};

MenuScript* g_script = nullptr;  // the timer and subclass procedures take no context

LRESULT CALLBACK RecordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) g_script->choices.push_back({message, LOWORD(wParam)});
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) != SC_KEYMENU)
        g_script->choices.push_back({message, static_cast<UINT>(wParam)});
    return CallWindowProcA(g_script->original, window, message, wParam, lParam);
}

void CALLBACK PostNextStep(HWND, UINT, UINT_PTR, DWORD) {
    MenuScript& script = *g_script;
    if (script.next >= script.steps.size()) {
        ++script.next;  // one idle tick after the last step lets the choice arrive
        return;
    }
    const Step step = script.steps[script.next++];
    if (step.kind == Step::MenuKey) {
        PostMessageA(script.window, WM_SYSCOMMAND, SC_KEYMENU, step.key);
    } else {
        PostMessageA(script.window, WM_KEYDOWN, step.key, 1);
        PostMessageA(script.window, WM_KEYUP, step.key, 1 | (1u << 30) | (1u << 31));
    }
}

std::vector<Choice> Play(HWND window, std::vector<Step> steps) {
    constexpr UINT kStepMs = 40;
    MenuScript script{window, std::move(steps)};
    g_script = &script;
    script.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands)));
    const UINT_PTR timer = SetTimer(nullptr, 0, kStepMs, &PostNextStep);
    MSG message{};
    while (script.next <= script.steps.size() + 1 && GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    KillTimer(nullptr, timer);
    PumpMessages();
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(script.original));
    g_script = nullptr;
    return script.choices;
}

constexpr Step kOpenSystemMenu{Step::MenuKey, ' '};  // Alt+Space: opens on its first entry
constexpr Step kOpenMenuBar{Step::MenuKey, 0};       // Alt: "About The Author" is selected
constexpr Step kUp{Step::VirtualKey, VK_UP};
constexpr Step kDown{Step::VirtualKey, VK_DOWN};
constexpr Step kRight{Step::VirtualKey, VK_RIGHT};
constexpr Step kEnter{Step::VirtualKey, VK_RETURN};

struct ChoiceCase {
    const char* name;
    std::vector<Step> steps;  // up from the first entry wraps round to the last
    UINT id;
    bool fromSystemMenu;  // and so its message may be either
};

void PrintTo(const ChoiceCase& choice, std::ostream* out) { *out << choice.name; }

class CaskelMenuChoice : public CaskelWindow, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(CaskelMenuChoice, ArrivesAndChangesNothing) {
    const ChoiceCase& choice = GetParam();
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    PumpMessages();
    const Menus before = Snapshot();

    const std::vector<Choice> arrived = Play(window, choice.steps);

    ASSERT_EQ(arrived.size(), 1u) << "the keystrokes reach the entry and choose it";
    EXPECT_EQ(arrived[0].id, choice.id);
    if (choice.fromSystemMenu && choice.id == ui::kNoCommand) {
        EXPECT_EQ(arrived[0].message, UINT{WM_SYSCOMMAND});
    } else if (!choice.fromSystemMenu) {
        EXPECT_EQ(arrived[0].message, UINT{WM_COMMAND});
    }
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(TakeQuitMessage()) << "nothing ends the program";
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    BothMenus, CaskelMenuChoice,
    testing::Values(
        ChoiceCase{"SystemNewMenuAppended", {kOpenSystemMenu, kUp, kUp, kUp, kUp, kEnter}, ui::kNoCommand, true},
        ChoiceCase{"SystemMadeBy", {kOpenSystemMenu, kUp, kUp, kUp, kEnter}, ui::kNoCommand, true},
        ChoiceCase{"SystemQuorvel", {kOpenSystemMenu, kUp, kUp, kEnter}, ui::kNoCommand, true},
        ChoiceCase{"SystemFileNew", {kOpenSystemMenu, kUp, kRight, kEnter}, kNewCommand, true},
        ChoiceCase{"SystemFileOpen", {kOpenSystemMenu, kUp, kRight, kDown, kEnter}, kOpenCommand, true},
        ChoiceCase{"SystemFileExit", {kOpenSystemMenu, kUp, kRight, kUp, kEnter}, kExitCommand, true},
        ChoiceCase{"BarFileNew", {kOpenMenuBar, kRight, kDown, kEnter}, kNewCommand, false},
        ChoiceCase{"BarFileOpen", {kOpenMenuBar, kRight, kDown, kDown, kEnter}, kOpenCommand, false},
        ChoiceCase{"BarFileExit", {kOpenMenuBar, kRight, kDown, kUp, kEnter}, kExitCommand, false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(CaskelWindow, PaintsTheBlackBandAndTheWhitePanel) {
    const HWND window = Open().hwnd();
    const Capture capture(window);
    const UINT dpi = ui::DpiOf(window);
    const auto rect = [dpi](const char* name) {
        return ui::PixelRect(frmMain::kControls, ui::Find(frmMain::kControls, name), dpi);
    };
    const RECT band = rect("Shape1(1)");   // {1, 0, 217, 22} at 96 DPI
    const RECT panel = rect("Shape1(0)");  // {1, 24, 217, 114}
    const RECT name = rect("Label1");
    const RECT sentences = rect("Label2");
    const auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };

    const COLORREF form = GetSysColor(COLOR_BTNFACE);
    const int middle = (band.left + band.right) / 2;
    EXPECT_EQ(capture.At(band.left - 1, band.top), form) << "the form shows left of the shapes";
    EXPECT_EQ(capture.At(band.right, panel.top), form) << "and right of them";
    for (int y = band.bottom; y < panel.top; ++y) EXPECT_EQ(capture.At(middle, y), form) << "and between them, row " << y;
    ASSERT_LT(panel.bottom, capture.height());
    EXPECT_EQ(capture.At(middle, panel.bottom), form) << "and below the panel";
    EXPECT_EQ(capture.At(band.left, band.top), ui::kBlack);
    EXPECT_EQ(capture.At(panel.left, panel.bottom - 1), ui::kWhite);

    EXPECT_EQ(capture.Count(band, ui::kWhite) + capture.Count(band, ui::kBlack), area(band));
    EXPECT_EQ(capture.Count(panel, ui::kWhite) + capture.Count(panel, ui::kBlack), area(panel));
    EXPECT_GT(capture.Count(name, ui::kWhite), 20) << "the program's name in white on the band";
    EXPECT_EQ(capture.Count(band, ui::kWhite), capture.Count(name, ui::kWhite)) << "and nowhere else";
    EXPECT_GT(capture.Count(sentences, ui::kBlack), 300) << "the two sentences in black on the panel";
    EXPECT_EQ(capture.Count(panel, ui::kBlack), capture.Count(sentences, ui::kBlack)) << "and nowhere else";
}

TEST_F(CaskelWindow, SizesItsFontsAndLabelsForItsDpi) {
    const frmMain& window = Open();
    ExpectFontsAtDpi(window.fonts(), window.dpi());
    ExpectLabelsFit(window.hwnd(), frmMain::kControls, window.fonts(), window.dpi());
}

TEST_F(CaskelWindow, AboutTheAuthorShowsTheAboutDialogModally) {
    const HWND window = Open().hwnd();
    ShowWindow(window, SW_SHOW);
    about::testing::ExpectMenuOpensAuthorDialog(window);
}

}  // namespace
}  // namespace caskel

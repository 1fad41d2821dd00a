/*
 * Lets a test act on a modal dialog while the call that opened it is still blocked: a timer's
 * callback runs inside the dialog's own message loop. WhileOpen puts a session on its stack,
 * points the thread's `current` at it and starts the timer; Tick then looks for the visible dialog
 * and takes one step, or ends the dialog when the grace has run out. The key helpers post their
 * messages, so a key takes effect after the step that pressed it has returned, and a later step
 * can check the result.
 */
#include "author_dialog_driver.h"

#include "ui/handles.h"

#include <gtest/gtest.h>

namespace about::testing {
namespace {

// With kGraceTicks at 200, a dialog left open is ended about 3 seconds after the last step (200 x
// 15 ms), at the 201st idle tick.
constexpr UINT kTickMs = 15;
// How long a dialog may stay open after the last step before it is ended.
constexpr int kGraceTicks = 200;

// The one session of WhileOpen on this thread; a TIMERPROC has no context.
struct Session {
    std::vector<Step> steps;
    // Index of the next step to run; it moves on before the step is called, so a nested tick takes
    // the following step and not the same one again.
    std::size_t next = 0;
    int idleTicks = 0;
    bool forced = false;
};
// Points into WhileOpen's stack frame, so it is valid only while that call runs.
thread_local Session* current = nullptr;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Session& session = *current;
    const HWND dialog = FindAuthorDialog();
    // Ticks before the dialog is visible, or after it has gone, use up neither steps nor grace.
    if (!dialog) return;
    if (session.next < session.steps.size()) {
        // Move the step out first: it may run a nested loop that ticks again.
        const Step step = std::move(session.steps[session.next++]);
        step(dialog);
    } else if (++session.idleTicks > kGraceTicks) {
        session.forced = true;
        EndDialog(dialog, 0);
    }
}

struct ThreadWindowSearch {
    HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
    char className[32] = {};
    char caption[64] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    // "#32770" is the system's class for dialogs. Class and caption must both match, since other
    // dialogs share the class; returning TRUE goes on to the next window.
    if (std::string(className) != "#32770" || std::string(caption) != kDialogCaption || !IsWindowVisible(window))
        return TRUE;
    reinterpret_cast<ThreadWindowSearch*>(lParam)->found = window;
    return FALSE;
}

struct ChildSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<ChildSearch*>(lParam);
    if (GetDlgCtrlID(window) != search.id) return TRUE;
    search.found = window;
    return FALSE;
}

struct ProcessWindows {
    DWORD processId;
    std::vector<std::string> shown;
};

BOOL CALLBACK CollectShown(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<ProcessWindows*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window)) return TRUE;
    char name[256] = {};
    // GetWindowTextA returns 0 for an untitled window, and the class name then takes its place.
    if (!GetWindowTextA(window, name, sizeof name)) GetClassNameA(window, name, sizeof name);
    search.shown.emplace_back(name);
    return TRUE;
}

}  // namespace

ui::UniqueWindow OwnerWindow() {
    static constexpr char kOwnerClass[] = "AuthorDialogOwner";
    static const ATOM registered = [] {
        WNDCLASSEXA windowClass{sizeof windowClass};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kOwnerClass;
        return RegisterClassExA(&windowClass);
    }();
    // The static keeps a failed registration as 0, so each later call also returns an empty
    // handle.
    if (!registered) return {};
    return ui::UniqueWindow(CreateWindowExA(0, kOwnerClass, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                            kOwnerFrame.left, kOwnerFrame.top, kOwnerFrame.right - kOwnerFrame.left,
                                            kOwnerFrame.bottom - kOwnerFrame.top, nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr));
}

HWND FindAuthorDialog() {
    ThreadWindowSearch search;
    EnumThreadWindows(GetCurrentThreadId(), &MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool WhileOpen(const std::function<void()>& open, std::vector<Step> steps) {
    Session session{std::move(steps)};
    Session* const outer = std::exchange(current, &session);
    // Without a window, the timer calls Tick when a message loop of this thread dispatches
    // WM_TIMER. `open` must therefore run such a loop, as a modal dialog does, or no step runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &Tick);
    open();
    KillTimer(nullptr, timer);
    // Puts back the enclosing session, if any, so that calls can nest.
    current = outer;
    EXPECT_EQ(session.next, session.steps.size()) << "the dialog closed before every step had run";
    return !session.forced;
}

void ExpectMenuOpensAuthorDialog(HWND window) {
    const HMENU bar = GetMenu(window);
    UINT command = 0;
    // A window without a menu gives a count of -1: the loop is skipped, `command` stays 0 and the
    // assertion below ends the check.
    for (int position = 0; position < GetMenuItemCount(bar); ++position) {
        char caption[64] = {};
        GetMenuStringA(bar, static_cast<UINT>(position), caption, sizeof caption, MF_BYPOSITION);
        if (std::string(caption) == kDialogCaption) command = GetMenuItemID(bar, position);
    }
    ASSERT_NE(command, 0u) << "no \"" << kDialogCaption << "\" in the menu bar";

    bool shown = false;
    // SendMessageA returns only when the window's handler does, that is, after the modal dialog
    // has closed, which is what WhileOpen needs of `open`.
    const bool closed = WhileOpen(
        [&] { SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0); },
        {[&](HWND dialog) {
             shown = true;
             EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
             EXPECT_FALSE(IsWindowEnabled(window)) << "the window takes no input while the dialog is open";
             PressEnter();
         }});
    // Checked apart from `closed`, because WhileOpen also returns true when no dialog ever
    // appeared.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    EXPECT_EQ(FindAuthorDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(window));
}

void AddPause(std::vector<Step>& steps, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) steps.push_back([](HWND) {});
}

HWND ControlOf(HWND dialog, int id) {
    ChildSearch search{id};
    // The enumeration goes down through all descendants, so it finds a text box inside a frame;
    // GetDlgItem would look at direct children only.
    EnumChildWindows(dialog, &MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PostKey(HWND window, UINT key) {
    // The scan code goes in bits 16 to 23, above a repeat count of 1. Bits 30 and 31 mark the key
    // as previously down and now released. Enter, with scan code 0x1C, gives 0x001C0001 down and
    // 0xC01C0001 up.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(window, WM_KEYDOWN, key, 1 | scan);
    PostMessageA(window, WM_KEYUP, key, 1 | scan | (1u << 30) | (1u << 31));
}

void PostAltF4(HWND window) {
    // Bit 29 says that Alt is held, so no Alt key press needs to be posted.
    constexpr LPARAM kAltDown = 1 << 29;
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(VK_F4, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(window, WM_SYSKEYDOWN, VK_F4, 1 | scan | kAltDown);
    PostMessageA(window, WM_SYSKEYUP, VK_F4, 1 | scan | kAltDown | (1u << 30) | (1u << 31));
}

void PressEnter() { PostKey(GetFocus(), VK_RETURN); }

COLORREF TextColourOf(HWND textBox) {
    // Asked the way the text box itself asks, when it paints.
    ui::UniqueDc dc(CreateCompatibleDC(nullptr));
    // A read-only edit sends WM_CTLCOLORSTATIC rather than WM_CTLCOLOREDIT. The handler leaves its
    // colour in the memory DC, where it is read back.
    SendMessageA(GetParent(textBox), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                 reinterpret_cast<LPARAM>(textBox));
    return GetTextColor(dc.get());
}

ShownPixels::ShownPixels(HWND window) {
    // Carries out any pending repaint first; otherwise the copy could hold the old colours.
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info{};
    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows, so one running pointer can read them all.
    info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC shown = GetDC(window);
    ui::UniqueBitmap bitmap(CreateDIBSection(shown, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ui::UniqueDc memory(CreateCompatibleDC(shown));
    {
        ui::SelectGuard selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width_, height_, shown, 0, 0, SRCCOPY);
        // GDI may batch the copy; it must be finished before the bits are read directly.
        GdiFlush();
    }
    ReleaseDC(window, shown);
    const auto* pixel = static_cast<const DWORD*>(bits);
    // A bitmap pixel is 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so the channels are taken apart
    // and reordered: blue, 0x000000FF here, becomes 0x00FF0000.
    for (int index = 0; index < width_ * height_; ++index, ++pixel)
        pixels_.push_back(RGB((*pixel >> 16) & 0xFF, (*pixel >> 8) & 0xFF, *pixel & 0xFF));
}

// Counts exact matches only; the blended edge pixels of smoothed text are left out.
int ShownPixels::Count(COLORREF colour) const {
    int count = 0;
    for (COLORREF pixel : pixels_) count += pixel == colour;
    return count;
}

std::vector<std::string> ShownWindowsOf(DWORD processId) {
    ProcessWindows search{processId};
    EnumWindows(&CollectShown, reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

void ClickAt(POINT screen) {
    // The button events carry no position and land wherever the pointer is, so it must be moved
    // first.
    SetCursorPos(screen.x, screen.y);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
}

}  // namespace about::testing

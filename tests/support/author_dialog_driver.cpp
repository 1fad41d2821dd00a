#include "author_dialog_driver.h"

#include "input.h"
#include "ui/handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace about::testing {
namespace {

constexpr UINT kTickMs = 15;
// How long a dialog may stay open after the last step before it is ended.
constexpr DWORD kGraceMs = testing_support::kWaitTimeoutMs;

// The one session of WhileOpen on this thread; a TIMERPROC has no context.
struct Session {
    std::vector<Step> steps;
    std::size_t next = 0;
    std::optional<DWORD> lastStepAt;  // GetTickCount() once every step has run
    bool forced = false;
    bool runAgain = false;  // set by a waiting step whose condition does not hold yet
};
thread_local Session* current = nullptr;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Session& session = *current;
    const HWND dialog = FindAuthorDialog();
    if (!dialog) return;
    if (session.next < session.steps.size()) {
        // Run a copy and count it as taken first: it may run a nested loop
        // that ticks again and takes the steps after it.
        const std::size_t index = session.next++;
        const Step step = session.steps[index];
        session.runAgain = false;
        step(dialog);
        if (std::exchange(session.runAgain, false) && session.next == index + 1) session.next = index;
    } else if (!session.lastStepAt) {
        session.lastStepAt = GetTickCount();
    } else if (GetTickCount() - *session.lastStepAt > kGraceMs) {
        session.forced = true;
        EndDialog(dialog, 0);
    }
}

// Records the input that this thread takes from its queue, for InputTaken.
struct InputRecorder {
    std::vector<TakenInput> taken;
    HHOOK hook = nullptr;
    ~InputRecorder() {
        if (hook) UnhookWindowsHookEx(hook);
    }
};
thread_local InputRecorder recorder;

bool IsRecorded(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

LRESULT CALLBACK RecordTaken(int code, WPARAM removal, LPARAM lParam) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && IsRecorded(message.message))
        recorder.taken.push_back({message.message, message.hwnd, message.wParam, message.pt});
    return CallNextHookEx(nullptr, code, removal, lParam);
}

bool InDialog(HWND window, HWND dialog) { return window == dialog || IsChild(dialog, window); }

std::string Describe(POINT point) { return std::to_string(point.x) + ", " + std::to_string(point.y); }

struct ThreadWindowSearch {
    HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
    char className[32] = {};
    char caption[64] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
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
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &Tick);
    open();
    KillTimer(nullptr, timer);
    current = outer;
    EXPECT_EQ(session.next, session.steps.size()) << "the dialog closed before every step had run";
    return !session.forced;
}

void ExpectMenuOpensAuthorDialog(HWND window) {
    const HMENU bar = GetMenu(window);
    UINT command = 0;
    for (int position = 0; position < GetMenuItemCount(bar); ++position) {
        char caption[64] = {};
        GetMenuStringA(bar, static_cast<UINT>(position), caption, sizeof caption, MF_BYPOSITION);
        if (std::string(caption) == kDialogCaption) command = GetMenuItemID(bar, position);
    }
    ASSERT_NE(command, 0u) << "no \"" << kDialogCaption << "\" in the menu bar";

    bool shown = false;
    const bool closed = WhileOpen(
        [&] { SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0); },
        {[&](HWND dialog) {
             shown = true;
             EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
             EXPECT_FALSE(IsWindowEnabled(window)) << "the window takes no input while the dialog is open";
             PressEnter();
         }});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    EXPECT_EQ(FindAuthorDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(window));
}

Step When(std::string what, std::function<bool(HWND dialog)> ready, std::function<std::string(HWND dialog)> seen,
          Step then, DWORD timeoutMs) {
    auto since = std::make_shared<std::optional<DWORD>>();
    return [=, what = std::move(what), ready = std::move(ready), seen = std::move(seen),
            then = std::move(then)](HWND dialog) {
        if (!*since) *since = GetTickCount();
        if (!ready(dialog)) {
            if (GetTickCount() - **since < timeoutMs) {
                current->runAgain = true;
                return;
            }
            ADD_FAILURE() << "waited " << timeoutMs << " ms for " << what << "; last seen: " << seen(dialog);
        }
        since->reset();  // the same step may come again in a list
        if (then) then(dialog);
    };
}

Step WaitFor(std::string what, std::function<bool(HWND dialog)> condition,
             std::function<std::string(HWND dialog)> seen, DWORD timeoutMs) {
    return When(std::move(what), std::move(condition), std::move(seen), nullptr, timeoutMs);
}

const std::vector<TakenInput>& InputTaken() {
    if (!recorder.hook)
        recorder.hook = SetWindowsHookExA(WH_GETMESSAGE, &RecordTaken, nullptr, GetCurrentThreadId());
    return recorder.taken;
}

namespace {

// Where the last AddPointerMove put the pointer, and how much input had
// been taken, and when, as it last moved it there.
struct PointerTarget {
    POINT screen{};
    std::size_t takenWhenSet = 0;
    DWORD setAt = 0;
};
thread_local PointerTarget pointerTarget;
// How long a move may take to reach the dialog before it is made again.
constexpr DWORD kMoveAgainMs = 500;

void MovePointer(POINT screen) {
    pointerTarget = {screen, InputTaken().size(), GetTickCount()};
    SetCursorPos(screen.x, screen.y);
}

POINT PointerNow() {
    POINT now{};
    GetCursorPos(&now);
    return now;
}

// The last move that a window of the dialog took, and where it is on the list.
std::optional<std::size_t> LastMoveOf(HWND dialog) {
    const auto& taken = InputTaken();
    for (std::size_t index = taken.size(); index-- > 0;)
        if (taken[index].message == WM_MOUSEMOVE && InDialog(taken[index].window, dialog)) return index;
    return std::nullopt;
}

bool IsAt(POINT point, POINT other) { return point.x == other.x && point.y == other.y; }

}  // namespace

bool PointerTaken(HWND dialog) {
    const std::optional<std::size_t> last = LastMoveOf(dialog);
    if (last && IsAt(InputTaken()[*last].pointer, pointerTarget.screen)) return true;
    // Move here again when a late move from the old place came after the move
    // here, when the pointer is somewhere else (the desktop process may take
    // the X server's report of an earlier move after this one, and put the
    // pointer back there), or when the move has not reached the dialog in a
    // while (Wine queues a move for the window under the pointer as it moves).
    const bool lateMove = last && *last >= pointerTarget.takenWhenSet;
    const bool movedAway = !IsAt(PointerNow(), pointerTarget.screen);
    const bool stillNone = GetTickCount() - pointerTarget.setAt >= kMoveAgainMs;
    if (lateMove || movedAway || stillNone) MovePointer(pointerTarget.screen);
    return false;
}

bool QueueIdle(HWND) { return HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0; }

bool PointerHandled(HWND dialog) { return PointerTaken(dialog) && HIWORD(GetQueueStatus(QS_INPUT)) == 0; }

std::string PointerSeen(HWND dialog) {
    const std::optional<std::size_t> last = LastMoveOf(dialog);
    const auto& taken = InputTaken();
    const auto anyMove = std::find_if(taken.rbegin(), taken.rend(),
                                      [](const TakenInput& input) { return input.message == WM_MOUSEMOVE; });
    char under[64] = {};
    GetClassNameA(WindowFromPoint(pointerTarget.screen), under, sizeof under);
    return "the pointer moved to " + Describe(pointerTarget.screen) + ", now at " + Describe(PointerNow()) +
           ", over a window of class \"" + under + "\"; the dialog's last move " +
           (last ? "was at " + Describe(InputTaken()[*last].pointer) : std::string("none")) +
           "; this thread's last move " +
           (anyMove != taken.rend() ? "was at " + Describe(anyMove->pointer) : std::string("none"));
}

void AddPointerMove(std::vector<Step>& steps, std::function<POINT(HWND dialog)> screenPoint) {
    steps.push_back([=](HWND dialog) { MovePointer(screenPoint(dialog)); });
    steps.push_back(WaitFor("the pointer move to be handled", &PointerHandled, &PointerSeen));
}

void AddKey(std::vector<Step>& steps, std::function<HWND(HWND dialog)> target, UINT key, bool alt) {
    struct Posted {
        HWND window = nullptr;
        std::size_t takenBefore = 0;
    };
    auto posted = std::make_shared<Posted>();
    steps.push_back([=](HWND dialog) {
        posted->takenBefore = InputTaken().size();
        posted->window = target(dialog);
        if (alt)
            testing_support::PostAltKey(posted->window, key);
        else
            testing_support::PostKey(posted->window, key);
    });
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    steps.push_back(WaitFor(
        "the key to be taken",
        [=](HWND) {
            const auto& taken = InputTaken();
            for (std::size_t index = posted->takenBefore; index < taken.size(); ++index)
                if (taken[index].message == down && taken[index].window == posted->window &&
                    taken[index].wParam == key)
                    return true;
            return false;
        },
        [=](HWND) {
            return "key " + std::to_string(key) + " posted to a window that took " +
                   std::to_string(InputTaken().size() - posted->takenBefore) + " messages since";
        }));
}

HWND ControlOf(HWND dialog, int id) {
    ChildSearch search{id};
    EnumChildWindows(dialog, &MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PressEnter() { testing_support::PostKey(GetFocus(), VK_RETURN); }

void SendPointerMove(HWND window) {
    constexpr POINT kInside{5, 5};
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(kInside.x, kInside.y));
}

COLORREF TextColourOf(HWND textBox) {
    // Asked the way the text box itself asks, when it paints.
    ui::UniqueDc dc(CreateCompatibleDC(nullptr));
    SendMessageA(GetParent(textBox), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                 reinterpret_cast<LPARAM>(textBox));
    return GetTextColor(dc.get());
}

}  // namespace about::testing

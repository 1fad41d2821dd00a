// MainForm<Derived>: a program's main window, and RunProgram, which each
// program's WinMain hands it to. The one file of the layer to read to know
// when a main window's handlers run.
//
// A main window is a class of its own that derives from MainForm<itself>
// and gives its tables:
//   static constexpr ui::FormSpec kForm;         its class, caption and client size
//   static constexpr ui::Control kControls[];    its controls, front to back
//   static constexpr ui::MenuRow kMenuBar[];     its menu bar
// and its handlers, which the layer calls:
//   std::optional<LRESULT> OnMessage(UINT, WPARAM, LPARAM)   (if it has one)
//       with every message first, the menu bar's WM_COMMAND among them; an
//       answer ends the message there, none gives it to the layer;
//   void Form_Load()
//       once, after the window, its controls and its menu bar exist and
//       before it is first shown;
//   void Form_Unload()   (if it has one)
//       on WM_DESTROY, while the window and its menus still exist; then the
//       program ends.
// It declares `friend class ui::MainForm<Derived>;` for its handlers, and its
// constructors protected: it is made as MainWindow<Derived>, which destroys
// the window while the whole of it still exists, so that its WM_DESTROY
// handler runs.
#pragma once

#include "com.h"
#include "failure.h"
#include "form.h"
#include "menu_table.h"
#include "system_calls.h"
#include "system_library.h"
#include "system_messages.h"

#include <type_traits>
#include <utility>

namespace ui {

template <class Derived>
class MainForm : public FormCore {
public:
    // Creates the window, hidden, from its tables, laid out and centred on
    // the screen, and runs its load step. If the system cannot make its
    // window or its menu bar, says so in a message box and gives false.
    bool Create() {
        static_assert(LevelsNest(Derived::kMenuBar));
        static_assert(ContainersResolve(Derived::kControls) && std::size(Derived::kControls) <= kMaxRows);
        if (!RegisterClassOnce() || !RegisterContainersOnce<Derived>()) return Failed(kNoWindow, GetLastError());
        UniqueMenu menuBar = BuildMenuBar(Derived::kMenuBar);
        if (!menuBar) return Failed(kNoMenuBar, GetLastError());
        const FormSpec& form = Derived::kForm;
        const HWND window = System().CreateWindowExA(0, form.className, form.caption, form.style, CW_USEDEFAULT,
                                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                                     menuBar.get(), GetModuleHandleA(nullptr), this);
        if (!window) {
            const DWORD error = GetLastError();
            return Failed(kNoWindow, StartError() ? StartError() : error);  // the child window's reason first
        }
        menuBar.release();  // the window's now: DestroyWindow destroys it
        LayOut();
        CentreOnScreen(window);
        derived().Form_Load();
        return true;
    }

protected:
    MainForm() : FormCore(Derived::kControls, Derived::kForm, Background::Painted) {}

    // Destroys the window while the derived object is still whole, so that
    // its handlers see WM_DESTROY.
    void DestroyForm() {
        if (hwnd()) DestroyWindow(hwnd());
    }

private:
    friend struct Procedure<MainForm, WindowProcedure>;

    Derived& derived() { return static_cast<Derived&>(*this); }

    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
        // The window starts once: a WM_CREATE from another program reaches
        // no handler.
        if (message == WM_CREATE && Started()) return 0;
        if (message == WM_DESTROY) LetClientsGo();
        if constexpr (requires { derived().OnMessage(message, wParam, lParam); }) {
            if (const std::optional<LRESULT> answer = derived().OnMessage(message, wParam, lParam)) return *answer;
        }
        switch (message) {
            case WM_CREATE:
                return Start() ? 0 : -1;
            case WM_DESTROY:
                if constexpr (requires { derived().Form_Unload(); }) derived().Form_Unload();
                PostQuitMessage(0);  // the main window gone, the program ends
                return 0;
        }
        if (const std::optional<LRESULT> answer = AnswerCommon(message, wParam, lParam)) return *answer;
        return DefWindowProcA(hwnd(), message, wParam, lParam);
    }

    // Registers the window class, unless an earlier window has; a
    // registration that failed is tried again by the next window.
    static bool RegisterClassOnce() {
        const HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSEXA registered{sizeof registered};
        if (GetClassInfoExA(instance, Derived::kForm.className, &registered)) return true;
        WNDCLASSEXA windowClass{sizeof windowClass};
        windowClass.hInstance = instance;
        windowClass.lpfnWndProc = &Procedure<MainForm, WindowProcedure>::Handle;
        windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(kAppIconId));
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = Derived::kForm.className;
        return System().RegisterClassExA(&windowClass) != 0;
    }

    // What a program says when it cannot start, in a box of its own.
    static constexpr const char* kNoWindow = "The program's window could not be created.";
    static constexpr const char* kNoMenuBar = "The program's menu bar could not be created.";
    static bool Failed(const char* what, DWORD error) {
        ReportFailure(nullptr, Derived::kForm.caption, what, error);
        return false;
    }

    static constexpr WORD kAppIconId = 1;
};

// The main window as programs and tests make it. Its destructor runs before
// Derived's members go, so the window's last messages (WM_DESTROY,
// WM_NCDESTROY) still find them.
template <class Derived>
class MainWindow final : public Derived {
public:
    template <class... Arguments>
    explicit MainWindow(Arguments&&... arguments) : Derived(std::forward<Arguments>(arguments)...) {
        static_assert(!std::is_constructible_v<Derived, Arguments...>,
                      "a main window's constructors are protected: only MainWindow makes one");
    }
    ~MainWindow() { this->DestroyForm(); }
};

// Dispatches messages until WM_QUIT and returns its exit code.
inline int RunMessageLoop() {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

// The exit code of a program that could not make its window.
inline constexpr int kExitCannotStart = 1;

// What each program's WinMain does: makes the main window, a
// MainWindow<Form> built from `arguments`, shows it as the program was
// started to, and runs the message loop until the window has gone. Returns
// the loop's exit code, or kExitCannotStart once the user has been told what
// could not be made. Before anything else, DLLs loaded by name (by Windows'
// modules as the window is made, or later) are confined to the system folder.
// From then on, what another program posts that only the system sends is
// taken from the queue unanswered, in every loop of the thread. COM starts on
// the thread when something first needs it (the shell, an accessibility
// client) and ends here, after the loop.
template <class Form, class... Arguments>
int RunProgram(int showCommand, Arguments&&... arguments) {
    RestrictDllSearchToSystemFolder();
    const ComApartment com;
    const PostedSystemMessageFilter filter;
    MainWindow<Form> window(std::forward<Arguments>(arguments)...);
    if (!window.Create()) return kExitCannotStart;
    ShowWindow(window.hwnd(), showCommand);
    return RunMessageLoop();
}

}  // namespace ui

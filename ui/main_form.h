// MainForm<Derived>: a program's main window, on top of Form. It creates the
// window with the menu bar of Derived::kMenuBar and runs Derived's load step,
// opens the About dialog from the bar's "About The Author", and ends the
// program when the window goes.
//
// Derived provides, beyond what Form asks for:
//   static constexpr ui::MenuRow kMenuBar[], whose About row has kAboutCommand;
//   void Form_Load(), and optionally void Form_Unload(), run on WM_DESTROY;
//   `friend struct ui::FormAccess;` if these are private.
// Create it as MainWindow<Derived>, which destroys the window while Derived
// is still whole.
#pragma once

#include "form.h"
#include "form_access.h"
#include "menu_table.h"

#include "about/frmAuthor.h"

namespace ui {

// The About item of every menu bar. Above every program's own commands
// (Tessaly's links run from 1000 to 33766) and below the system's (0xF000),
// a multiple of 16 as system-menu commands must be.
inline constexpr UINT kAboutCommand = 0xE000;

template <class Derived>
class MainForm : public Form<Derived> {
public:
    // Creates the window from its layout and runs its load step; the window
    // stays hidden until shown.
    bool Create() {
        static_assert(LevelsNest(Derived::kMenuBar));
        if (!this->CreateForm(BuildMenuBar(Derived::kMenuBar))) return false;
        FormAccess::Load(derived());
        return true;
    }

protected:
    MainForm() = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_COMMAND:
                if (LOWORD(wParam) != kAboutCommand) break;
                mnuAuthor_Click();
                return 0;
            case WM_DESTROY:
                FormAccess::Unload(derived());
                PostQuitMessage(0);  // the main window gone, the program ends
                return 0;
        }
        return Form<Derived>::HandleMessage(message, wParam, lParam);
    }

private:
    Derived& derived() { return static_cast<Derived&>(*this); }

    void mnuAuthor_Click() { about::ShowAuthorDialog(this->hwnd()); }
};

// The main window as programs and tests create it. Its destructor runs
// before Derived's members go, so the window's last messages (WM_DESTROY,
// WM_NCDESTROY) still find them.
template <class Derived>
class MainWindow final : public Derived {
public:
    using Derived::Derived;
    ~MainWindow() { this->DestroyForm(); }
};

}  // namespace ui

// The one friend a form class declares: the layer's bases reach the form's
// private handlers through it, so a form keeps them private.
#pragma once

#include <windows.h>

namespace ui {

struct FormAccess {
    template <class Derived>
    static LRESULT HandleMessage(Derived& form, UINT message, WPARAM wParam, LPARAM lParam) {
        return form.HandleMessage(message, wParam, lParam);
    }

    template <class Derived>
    static void Load(Derived& form) {
        form.Form_Load();
    }

    // Form_Unload is optional: most windows have nothing to undo.
    template <class Derived>
    static void Unload(Derived& form) {
        if constexpr (requires { form.Form_Unload(); }) form.Form_Unload();
    }
};

}  // namespace ui

// Functions looked up at run time: those newer than the oldest Windows the
// programs support, and those of DLLs worth loading only when first needed.
#pragma once

#include <windows.h>

namespace ui {

// A DLL from the system folder, never from the program's own (a DLL of the
// same name planted beside the program must not be picked up). Stays loaded.
HMODULE LoadSystemLibrary(const char* name);

// GetProcAddress gives a generic function pointer; this gives it its type.
template <typename Function>
Function LookUp(HMODULE library, const char* name) {
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace ui

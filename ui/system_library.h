// Functions looked up at run time: those newer than the oldest Windows the
// programs support, and those of DLLs worth loading only when first needed.
// Every DLL comes from the system folder, never from the program's own: a
// DLL of the same name planted beside the program must not be picked up.
#pragma once

#include <windows.h>

namespace ui {

// From here on, DLLs that anything in the process loads by name (Windows'
// own modules too) are looked for in the system folder alone. Called first
// thing, before any window exists. Windows 7 without the update that brought
// SetDefaultDllDirectories (KB2533623) only drops the current folder from
// the search.
void RestrictDllSearchToSystemFolder();

// A DLL of the system folder, by its file name (ASCII, such as "ole32.dll");
// the DLLs it imports come from there too. Stays loaded.
HMODULE LoadSystemLibrary(const char* name);

// GetProcAddress gives a generic function pointer; this gives it its type.
template <typename Function>
Function LookUp(HMODULE library, const char* name) {
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace ui

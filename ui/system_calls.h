// The system calls through which the layer makes a form's window class, its
// window and child windows, its menu bar, and a dialog, each under its own
// name. They are the system's; a test may put a call of its own in one's
// place, to answer as the system does when it fails (no handle, and the
// reason in the last error), while everything around the call runs as it
// does in the programs.
#pragma once

#include <windows.h>

namespace ui {

struct SystemCalls {
    decltype(&::RegisterClassExA) RegisterClassExA = &::RegisterClassExA;
    decltype(&::CreateWindowExA) CreateWindowExA = &::CreateWindowExA;
    decltype(&::CreateMenu) CreateMenu = &::CreateMenu;
    decltype(&::CreatePopupMenu) CreatePopupMenu = &::CreatePopupMenu;
    decltype(&::AppendMenuA) AppendMenuA = &::AppendMenuA;
    decltype(&::DialogBoxIndirectParamA) DialogBoxIndirectParamA = &::DialogBoxIndirectParamA;
};

// The calls the layer makes, for this process.
SystemCalls& System();

}  // namespace ui

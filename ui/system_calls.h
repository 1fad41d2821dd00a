// The system calls through which the layer makes a form's window class, its
// window and child windows, its menu bar, and a dialog, and asks the system
// what a test may need it to answer as another system would (high contrast
// on, a work area left by a taskbar, a window's DPI as Windows reports it,
// a Windows without SetDefaultDllDirectories), each under its own name.
// They are the system's; a test may put a call of its own in one's place, to
// answer as the system does when it fails (no handle, and the reason in the
// last error) or as another system answers, while everything around the
// call runs as it does in the programs.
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
    // Whether high contrast is on (SPI_GETHIGHCONTRAST).
    decltype(&::SystemParametersInfoA) SystemParametersInfoA = &::SystemParametersInfoA;
    // A monitor's work area, on which windows are placed.
    decltype(&::GetMonitorInfoA) GetMonitorInfoA = &::GetMonitorInfoA;
    // Windows 10 1607 and later; none before.
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    // How kernel32 is asked for SetDefaultDllDirectories.
    decltype(&::GetProcAddress) GetProcAddress = &::GetProcAddress;
};

// The calls the layer makes, for this process.
SystemCalls& System();

}  // namespace ui

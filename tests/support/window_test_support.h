// Helpers for tests that create real windows in-process and inspect them.
#pragma once

#include "pixels.h"
#include "system_call_replaced.h"
#include "ui/handles.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// One menu item as the menu reports it.
struct MenuItem {
    std::string text;
    UINT type = 0;  // MFT_* (MFT_SEPARATOR for a separator)
    UINT id = 0;
    HMENU submenu = nullptr;
    HBITMAP unchecked = nullptr;
    HBITMAP checked = nullptr;
    UINT state = 0;  // MFS_*
};

MenuItem ItemAt(HMENU menu, int position);
std::vector<MenuItem> ItemsOf(HMENU menu);
bool IsSeparator(const MenuItem& item);

// Handles messages for the calling thread until none are left.
void PumpMessages();
// Removes a posted WM_QUIT, if there is one, and says whether there was.
bool TakeQuitMessage();

SIZE ClientSizeOf(HWND window);

// While it lives, the system reports `dpi` as the window's own
// (GetDpiForWindow), as Windows does from the moment it changes the window's
// DPI. Wine always reports the session's.
class WindowDpiReported {
public:
    WindowDpiReported(HWND window, UINT dpi);
    ~WindowDpiReported();
    WindowDpiReported(const WindowDpiReported&) = delete;
    WindowDpiReported& operator=(const WindowDpiReported&) = delete;

private:
    SystemCallReplaced<&ui::SystemCalls::GetDpiForWindow> reporting_;
};

// Sends what Windows sends when the window moves to a monitor of another DPI:
// WM_DPICHANGED with the new DPI and a suggested rectangle, the window's
// own scaled from `fromDpi` and a few pixels from where it lies, which it
// gives back; while it is sent, the system reports the new DPI as the
// window's.
RECT SendDpiChanged(HWND window, UINT fromDpi, UINT toDpi);
// A name for a test of DPI changes in turn: {144, 96} is "To144Then96".
std::string NameOfDpiSteps(const std::vector<UINT>& dpis);

// What is alive in this process, to show that nothing is left behind. Count
// after a first window has come and gone: Wine keeps a few objects of its own
// from then on. Windows answers GetGuiResources (user objects there include
// windows); Wine does not, but accepts a handle's bare table index, so its
// tables are scanned instead.
// GDI objects: GetObjectType over the handles 1 to 0xFFFF.
int LiveGdiObjects();
// Menus: IsMenu over the even handles 0x20 to 0xFFFF, Wine's menu handles.
int LiveMenus();
// The calling thread's top-level windows.
std::vector<HWND> ThreadWindows();

// A page of this process that can be neither read nor written, freed with
// this object: an address that is no pointer of ours, where any use faults.
class NoAccessPage {
public:
    NoAccessPage() : page_(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS)) {}
    ~NoAccessPage() { VirtualFree(page_, 0, MEM_RELEASE); }
    NoAccessPage(const NoAccessPage&) = delete;
    NoAccessPage& operator=(const NoAccessPage&) = delete;

    LPARAM address() const { return reinterpret_cast<LPARAM>(page_); }

private:
    void* page_;
};

// A folder of its own under the temporary folder, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& name = L"menu-demos-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Writes the bytes as they stand, with no line-end translation.
    void Write(const std::wstring& name, const std::string& bytes) const;

private:
    std::wstring path_;
};

std::string Narrow(const std::wstring& text);

}  // namespace testing_support

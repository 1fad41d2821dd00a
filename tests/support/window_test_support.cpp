/*
 * Reads the menus, messages, windows and live handles of this process for tests, and stages a DPI
 * change and a temporary folder. SendDpiChanged relies on WindowDpiReported, whose replacement
 * function finds its answer in file-level variables, so they hold one report at a time.
 * PumpMessages and TakeQuitMessage work as a pair: the first puts a quit message back, the second
 * removes it.
 */
#include "window_test_support.h"

#include "ui/dpi.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <atomic>
#include <functional>
#include <utility>

namespace testing_support {

MenuItem ItemAt(HMENU menu, int position) {
    MENUITEMINFOA info{sizeof info};
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_STATE | MIIM_STRING;
    MenuItem item;
    // The first call gives the caption's length, the second the caption.
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return item;
    // One more than the length, for the terminating NUL. For "Open" the first call gives 4, the
    // buffer gets 5, and the second call sets `cch` to 4 again, to which the text is then cut.
    std::string text(info.cch + 1, '\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    text.resize(info.cch);
    item.text = std::move(text);
    item.type = info.fType;
    item.id = info.wID;
    item.submenu = info.hSubMenu;
    item.unchecked = info.hbmpUnchecked;
    item.checked = info.hbmpChecked;
    item.state = info.fState;
    return item;
}

std::vector<MenuItem> ItemsOf(HMENU menu) {
    std::vector<MenuItem> items;
    // GetMenuItemCount gives -1 for a handle that is no menu; the loop then does not run and the
    // list is empty.
    for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position)
        items.push_back(ItemAt(menu, position));
    return items;
}

bool IsSeparator(const MenuItem& item) { return (item.type & MFT_SEPARATOR) != 0; }

void PumpMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Returning at once matters: another turn of the loop would fetch the reposted quit
            // again, without end.
            PostQuitMessage(static_cast<int>(message.wParam));  // leave it for TakeQuitMessage
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool TakeQuitMessage() {
    MSG message{};
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

SIZE ClientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

int LiveGdiObjects() {
    // A count of zero is taken as no answer and leads to the scan below.
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(count);
    int count = 0;
    for (UINT_PTR handle = 1; handle <= 0xFFFF; ++handle)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

int LiveMenus() {
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return static_cast<int>(count);
    constexpr UINT_PTR kFirstHandle = 0x20, kLastHandle = 0xFFFF, kHandleStep = 2;
    int count = 0;
    for (UINT_PTR handle = kFirstHandle; handle <= kLastHandle; handle += kHandleStep)
        count += IsMenu(reinterpret_cast<HMENU>(handle)) != FALSE;
    return count;
}

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> ThreadWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

namespace {

// The window whose DPI WindowDpiReported reports, the DPI, and the system's
// answer for every other window.
HWND reportedWindow = nullptr;
UINT reportedDpi = 0;
UINT(WINAPI* systemWindowDpi)(HWND) = nullptr;

UINT WINAPI ReportedWindowDpi(HWND window) {
    if (window == reportedWindow) return reportedDpi;
    // The saved pointer can be null, where the system has no such call; 0 then stands for no DPI.
    return systemWindowDpi ? systemWindowDpi(window) : 0;
}

}  // namespace

// The call is replaced first, because `before()` can give the system's own function only once
// `reporting_` exists.
WindowDpiReported::WindowDpiReported(HWND window, UINT dpi) : reporting_(&ReportedWindowDpi) {
    reportedWindow = window;
    reportedDpi = dpi;
    systemWindowDpi = reporting_.before();
}

// The window is forgotten before `reporting_`, destroyed after this body, puts the earlier call
// back.
WindowDpiReported::~WindowDpiReported() { reportedWindow = nullptr; }

RECT SendDpiChanged(HWND window, UINT fromDpi, UINT toDpi) {
    // Where the window lies on the other monitor: a little way off, so that
    // a window that kept its place would show.
    constexpr POINT kElsewhere{16, 12};
    RECT frame{};
    GetWindowRect(window, &frame);
    // Only the size is scaled, not the position. From 96 to 144 DPI, a frame 300 wide at left 100
    // becomes 300 * 144 / 96 = 450 wide at left 116, so its right edge is 566.
    const auto scaled = [&](LONG length) { return MulDiv(length, static_cast<int>(toDpi), static_cast<int>(fromDpi)); };
    RECT suggested{frame.left + kElsewhere.x, frame.top + kElsewhere.y, 0, 0};
    suggested.right = suggested.left + scaled(frame.right - frame.left);
    suggested.bottom = suggested.top + scaled(frame.bottom - frame.top);
    // Must live until SendMessageA returns, so that a handler asking for the window's DPI gets the
    // new one. The send is synchronous, which also keeps the pointer to the local `suggested`
    // valid.
    const WindowDpiReported reported(window, toDpi);
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(toDpi, toDpi), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

std::string NameOfDpiSteps(const std::vector<UINT>& dpis) {
    std::string name;
    for (const UINT dpi : dpis) name += (name.empty() ? "To" : "Then") + std::to_string(dpi);
    return name;
}

TempFolder::TempFolder(const std::wstring& name) {
    // Tells apart the folders of one process, as the process id does those of processes running
    // together: the second folder of process 4242 ends in "-4242-1".
    static std::atomic<int> serial{0};
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(serial++);
    CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
    // SHFileOperation wants a list ending in two NULs.
    std::wstring from = path_ + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // No prompt or error box may appear, since it would hold up the test run until somebody
    // answered it.
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

void TempFolder::Write(const std::wstring& name, const std::string& bytes) const {
    // CREATE_ALWAYS empties an existing file of this name, so a second Write replaces the content
    // instead of adding to it.
    const ui::UniqueFile file(
        CreateFileW(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string Narrow(const std::wstring& text) {
    // With -1 as length the size includes the NUL: "é" gives 3 and a string of 2 bytes, and the
    // second call writes its NUL over the string's own terminator. A failed call gives 0 and so an
    // empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

}  // namespace testing_support

#include "system_messages.h"

namespace ui {
namespace {

LRESULT CALLBACK DropPostedSystemMessage(int code, WPARAM removal, LPARAM lParam) {
    // Taken (PM_REMOVE) or only looked at (PM_NOREMOVE): the loop that looks
    // takes it later, and this hook sees it again then.
    if (code == HC_ACTION && lParam) {
        MSG& message = *reinterpret_cast<MSG*>(lParam);
        if (IsOnlyEverSent(message.message)) message.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

}  // namespace

bool IsOnlyEverSent(UINT message) {
    switch (message) {
        case WM_NCCREATE:
        case WM_CREATE:
        case WM_DESTROY:
        case WM_NCDESTROY:
        case WM_INITDIALOG:
        case WM_DPICHANGED:
        case WM_SETCURSOR:
        case WM_GETDLGCODE:
        case WM_GETOBJECT:
            return true;
    }
    return false;
}

PostedSystemMessageFilter::PostedSystemMessageFilter()
    : hook_(SetWindowsHookExA(WH_GETMESSAGE, &DropPostedSystemMessage, nullptr, GetCurrentThreadId())) {}

bool IsStrayEnd(HWND window, UINT message) {
    return (message == WM_DESTROY || message == WM_NCDESTROY) && IsWindowVisible(window);
}

}  // namespace ui

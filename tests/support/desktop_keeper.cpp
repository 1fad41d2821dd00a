// Keeps the Wine prefix's virtual desktop up while the tests run. Each test
// process would otherwise start the desktop afresh; the desktop inherits that
// test's output and ctest waits for it to go idle, about a second per test.
// It owns one window that is never shown, and ends with the wineserver.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CreateWindowA("STATIC", "desktop keeper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

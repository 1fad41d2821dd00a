#include "failure.h"

namespace ui {
namespace {

// wsprintf's own limit; a reason has half of it.
constexpr int kMaxText = 1024;

}  // namespace

void ReportFailure(HWND owner, const char* title, const char* what, DWORD error) {
    char text[kMaxText + 1] = {};
    char reason[kMaxText / 2] = {};
    // On one line, without the line end that the system's texts have.
    if (error && FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                    FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                nullptr, error, 0, reason, sizeof reason, nullptr)) {
        for (int end = lstrlenA(reason); end > 0 && reason[end - 1] == ' '; --end) reason[end - 1] = '\0';
        wsprintfA(text, "%s\n\n%s (error %lu)", what, reason, error);
    } else if (error) {
        wsprintfA(text, "%s\n\nError %lu.", what, error);
    } else {
        lstrcpynA(text, what, sizeof text);
    }
    MessageBoxA(owner, text, title, MB_OK | MB_ICONERROR);
}

}  // namespace ui

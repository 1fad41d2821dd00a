#include "frmAuthor.h"

namespace about {

void ShowAuthorDialog(HWND) {}

}  // namespace about

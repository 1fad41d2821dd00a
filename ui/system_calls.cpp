#include "system_calls.h"

namespace ui {

SystemCalls& System() {
    static SystemCalls calls;
    return calls;
}

}  // namespace ui

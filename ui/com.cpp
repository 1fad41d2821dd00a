#include "com.h"

#include "system_library.h"

#include <objbase.h>

namespace ui {
namespace {

// Whether Enter started COM on this thread, and so owes it one CoUninitialize.
thread_local bool t_started = false;

HMODULE Ole32() {
    static const HMODULE ole32 = LoadSystemLibrary("ole32.dll");
    return ole32;
}

}  // namespace

bool ComApartment::Enter() {
    if (t_started) return true;
    static const auto initialize = LookUp<decltype(&CoInitializeEx)>(Ole32(), "CoInitializeEx");
    if (!initialize) return false;
    const HRESULT result = initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // S_FALSE: already started by someone else on this thread, and still
    // counted, so it is ended as well. RPC_E_CHANGED_MODE: started in another
    // mode, which works for our calls and is not ours to end.
    t_started = SUCCEEDED(result);
    return t_started || result == RPC_E_CHANGED_MODE;
}

ComApartment::~ComApartment() {
    if (!t_started) return;
    static const auto uninitialize = LookUp<decltype(&CoUninitialize)>(Ole32(), "CoUninitialize");
    if (uninitialize) uninitialize();
    t_started = false;
}

}  // namespace ui

/*
 * Answers WM_GETOBJECT for a form: it looks up the accessibility functions at run time, creates
 * the accessible object at the first request and turns it into a result for the client. A step
 * that fails yields 0. Disconnect ends this: it refuses further requests, then detaches the object
 * and drops the link's reference.
 */
#include "accessible.h"

#include "accessible_object.h"
#include "com.h"
#include "system_library.h"

namespace ui {

const AccessibilityLibrary* AccessibilityLibrary::Load() {
    // Filled once for the process; a failed lookup is kept as well, so later calls return null
    // without trying again.
    static const AccessibilityLibrary library = [] {
        const HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
        const HMODULE ole32 = LoadSystemLibrary("ole32.dll");
        const HMODULE oleaut32 = LoadSystemLibrary("oleaut32.dll");
        return AccessibilityLibrary{
            LookUp<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
            LookUp<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
            LookUp<decltype(&CoDisconnectObject)>(ole32, "CoDisconnectObject"),
            LookUp<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen"),
            LookUp<decltype(&SysFreeString)>(oleaut32, "SysFreeString"),
        };
    }();
    const bool complete = library.createStandardObject && library.lresultFromObject && library.disconnectObject &&
                          library.allocateString && library.freeString;
    return complete ? &library : nullptr;
}

AccessibleLink::AccessibleLink() = default;

AccessibleLink::~AccessibleLink() { Disconnect(); }

LRESULT AccessibleLink::Answer(const FormView& form, WPARAM wParam, LPARAM lParam) {
    // The object id arrives as a DWORD, whatever the width of LPARAM.
    if (windowGone_ || static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    const AccessibilityLibrary* library = AccessibilityLibrary::Load();
    if (!library || !ComApartment::Enter()) return 0;
    if (!object_) object_.reset(AccessibleObject::Create(form, *library));
    if (!object_) return 0;
    // A positive reference to the object, or a failure's HRESULT.
    const LRESULT answer = library->lresultFromObject(__uuidof(IAccessible), wParam, object_.get());
    return answer > 0 ? answer : 0;
}

void AccessibleLink::Disconnect() {
    windowGone_ = true;
    if (!object_) return;
    // This must come before the reset: clients may hold references that keep the object alive, and
    // by then it must have let go of the form.
    object_.get()->Disconnect();
    object_.reset();
}

}  // namespace ui

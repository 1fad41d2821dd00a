#include "accessible.h"

#include "accessible_object.h"
#include "com.h"
#include "system_library.h"

#include <cwchar>

namespace ui {

const AccessibilityLibrary* AccessibilityLibrary::Load() {
    static const AccessibilityLibrary library = [] {
        const HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
        const HMODULE ole32 = LoadSystemLibrary("ole32.dll");
        const HMODULE oleaut32 = LoadSystemLibrary("oleaut32.dll");
        return AccessibilityLibrary{
            LookUp<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
            LookUp<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
            LookUp<decltype(&ObjectFromLresult)>(oleacc, "ObjectFromLresult"),
            LookUp<decltype(&CoDisconnectObject)>(ole32, "CoDisconnectObject"),
            LookUp<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen"),
            LookUp<decltype(&SysFreeString)>(oleaut32, "SysFreeString"),
        };
    }();
    const bool complete = library.createStandardObject && library.lresultFromObject && library.objectFromLresult &&
                          library.disconnectObject && library.allocateString && library.freeString;
    return complete ? &library : nullptr;
}

bool WaitingAnswers::Waits(const Answer& answer) {
    wchar_t name[kNameLength];
    const UINT length = GlobalGetAtomNameW(static_cast<ATOM>(answer.value), name, kNameLength);
    return length > 0 && std::wmemcmp(name, answer.name.data(), length + 1) == 0;
}

void WaitingAnswers::Remove(std::size_t index) {
    for (std::size_t later = index + 1; later < count_; ++later) answers_[later - 1] = answers_[later];
    --count_;
}

// ObjectFromLresult is what a client calls to take its answer, and the one
// call that lets go of what the answer holds; here the window calls it on
// its own answer, and lets go of the object it gives back.
void WaitingAnswers::TakeBack(std::size_t index, const AccessibilityLibrary& library) {
    IUnknown* object = nullptr;
    if (SUCCEEDED(library.objectFromLresult(answers_[index].value, __uuidof(IAccessible), answers_[index].wParam,
                                            reinterpret_cast<void**>(&object))) &&
        object)
        object->Release();
    Remove(index);
}

void WaitingAnswers::MakeRoom(const AccessibilityLibrary& library) {
    for (std::size_t index = count_; index-- > 0;)
        if (!Waits(answers_[index])) Remove(index);
    if (count_ == kMostWaiting) TakeBack(0, library);
}

void WaitingAnswers::Add(LRESULT value, WPARAM wParam) {
    // Under Wine an answer is an atom's number; one that names no atom of
    // the session's is left to the system.
    if (value != static_cast<ATOM>(value) || count_ == kMostWaiting) return;
    Answer answer{value, wParam, {}};
    if (GlobalGetAtomNameW(static_cast<ATOM>(value), answer.name.data(), kNameLength) == 0) return;
    // A number given again is a new atom: the one it named was taken.
    for (std::size_t index = count_; index-- > 0;)
        if (answers_[index].value == value) Remove(index);
    answers_[count_++] = answer;
}

void WaitingAnswers::TakeBackAll(const AccessibilityLibrary& library) {
    while (count_ > 0) {
        if (Waits(answers_[0]))
            TakeBack(0, library);
        else
            Remove(0);
    }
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
    waiting_.MakeRoom(*library);
    // A positive reference to the object, or a failure's HRESULT.
    const LRESULT answer = library->lresultFromObject(__uuidof(IAccessible), wParam, object_.get());
    if (answer <= 0) return 0;
    waiting_.Add(answer, wParam);
    return answer;
}

void AccessibleLink::Disconnect() {
    windowGone_ = true;
    if (!object_) return;
    // An object exists, so the library was loaded.
    if (const AccessibilityLibrary* library = AccessibilityLibrary::Load()) waiting_.TakeBackAll(*library);
    object_.get()->Disconnect();
    object_.reset();
}

}  // namespace ui

// AccessibleObject: what assistive technology (MSAA) sees of a form's client
// area. The rows of its table that a user reads or uses are its children,
// simple elements with child ids from 1, in reading order: texts, captioned
// frames, text boxes and buttons, with their roles, names, values and places
// on the screen. A client moves among them in reading order, or to the
// nearest one up, down, left or right, and moves the keyboard focus to one
// that takes it; it is refused, as the system's objects refuse it, what does
// not exist (a direction, a child's children, a selection). For the client
// area itself it defers to the system's standard object. Once its window
// has gone it is disconnected, and every method answers CO_E_OBJNOTCONNECTED.
#pragma once

#include "form_view.h"
#include "handles.h"

#include <windows.h>

#include <oleacc.h>

#include <array>
#include <cstdint>

namespace ui {

// The functions of the DLLs that only accessibility needs, loaded when a
// client first asks for an object, so that no program loads them at start-up.
struct AccessibilityLibrary {
    decltype(&CreateStdAccessibleObject) createStandardObject;
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&ObjectFromLresult) objectFromLresult;
    decltype(&CoDisconnectObject) disconnectObject;
    decltype(&SysAllocStringLen) allocateString;
    decltype(&SysFreeString) freeString;

    // Null if a DLL or one of its functions is missing.
    static const AccessibilityLibrary* Load();
};

class AccessibleObject final : public IAccessible {
public:
    // The object of the form's client area, holding one reference, the
    // caller's; null if it cannot be made.
    static AccessibleObject* Create(const FormView& form, const AccessibilityLibrary& library);
    // How many objects are alive in this process.
    static LONG LiveCount();

    // The form's window is going: the object lets go of it and of its
    // clients in other processes.
    void Disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: nothing calls it on an accessible object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

    // From the process heap rather than the standard operator new, whose
    // failure path would bring exceptions into programs that have none.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object) noexcept;

private:
    AccessibleObject(const FormView& form, UniqueCom<IAccessible> standard, const AccessibilityLibrary& library);
    ~AccessibleObject();
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // What a VARIANT names: the client area itself, one of the children, or
    // nothing this object has.
    enum class Target { Self, Child, Invalid };
    Target Resolve(const VARIANT& child, const Control** row) const;
    // The steps every method about one child shares: a disconnected object
    // refuses, each place for the answer is checked and cleared, the client
    // area itself goes to the standard object (ofSelf) and a child to
    // ofChild, and an id this object does not have is refused.
    template <typename OfSelf, typename OfChild, typename... Out>
    HRESULT Answer(const VARIANT& child, OfSelf ofSelf, OfChild ofChild, Out*... out) const;
    long ChildIdOf(const Control& row) const;
    RECT ScreenRectOf(const Control& row) const;
    // The child nearest child `from` that lies wholly beyond it in a spatial
    // direction (NAVDIR_UP, ...), or 0 if none does.
    long NearestBeyond(long direction, long from) const;
    // Moves the keyboard focus to the control's window, as Tab would.
    void TakeFocus(HWND control) const;
    BSTR String(const char* text) const;

    const FormView* form_;  // null once disconnected
    UniqueCom<IAccessible> standard_;
    const AccessibilityLibrary& library_;
    LONG references_ = 1;
    // The exposed rows in reading order: child id n is rows_[n - 1].
    std::array<std::uint8_t, FormView::kMaxRows> rows_{};
    long children_ = 0;
};

}  // namespace ui

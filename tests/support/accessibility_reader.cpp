/*
 * Turns the COM answers of an accessible object into plain numbers, strings and rectangles that a
 * test can compare and print. AccessibleOf fetches the object, ChildrenOf walks its children and
 * fills an Element for each, and ExpectElements holds that list against the expected one. Strings
 * are freed as they are converted, so the caller is left owning just the object that AccessibleOf
 * returned. Failures come back as marker values, a placeholder name or an empty list.
 */
#include "accessibility_reader.h"

#include "tests/support/window_test_support.h"
#include "tests/support/scoped_note.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testing_support {
namespace {

// Read whole, by the length it says it has, as a client that copies a BSTR
// does: a terminator counted in its length is a character of the text.
std::string FromBstr(BSTR text) {
    const int length = text ? static_cast<int>(SysStringLen(text)) : 0;
    // With an explicit length no terminator is added or looked for, so embedded nuls survive the
    // conversion. A null or empty BSTR has length 0, for which the call returns 0 and the result
    // stays empty.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    // The string is owned here, so callers must not free or reuse it; null is accepted.
    SysFreeString(text);
    return narrow;
}

}  // namespace

VARIANT ChildId(long id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

ClientApartment::ClientApartment()
    : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

ClientApartment::~ClientApartment() {
    // Each successful CoInitializeEx needs its own CoUninitialize, also when it answered S_FALSE
    // because COM was already running. A failed one, such as for a thread in another apartment
    // model, must not be balanced.
    if (started_) CoUninitialize();
}

ui::UniqueCom<IAccessible> AccessibleOf(HWND window, LONG objectId) {
    IAccessible* object = nullptr;
    // The OBJID values are negative as LONG, and the API takes their bits as a DWORD.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return {};
    return ui::UniqueCom<IAccessible>(object);
}

HRESULT TakeAnswer(LRESULT answer, WPARAM wParam) {
    IAccessible* object = nullptr;
    const HRESULT result = ObjectFromLresult(answer, __uuidof(IAccessible), wParam, reinterpret_cast<void**>(&object));
    if (SUCCEEDED(result) && object) object->Release();
    return result;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

bool WasWaiting(HRESULT taken) { return taken != E_INVALIDARG && taken != E_FAIL; }

namespace {

// Where a VARIANT an object answered leads, as Navigation::to says.
long Destination(VARIANT& answer) {
    // Read before VariantClear, which resets the type to VT_EMPTY and releases the object that a
    // VT_DISPATCH answer holds. A VT_I4 of 3 gives 3.
    const long to = answer.vt == VT_I4 ? answer.lVal : answer.vt == VT_EMPTY ? kNothing
                                                     : answer.vt == VT_DISPATCH ? kAnObject
                                                                                : kNoAnswer;
    VariantClear(&answer);
    return to;
}

}  // namespace

Navigation Navigate(IAccessible& object, long direction, long from) {
    VARIANT end{};
    const HRESULT result = object.accNavigate(direction, ChildId(from), &end);
    // The result is kept beside the destination because an untouched VARIANT also reads as
    // kNothing.
    return {result, Destination(end)};
}

long StateOf(IAccessible& object, long child) {
    VARIANT state{};
    if (FAILED(object.get_accState(ChildId(child), &state)) || state.vt != VT_I4) return -1;
    return state.lVal;
}

long FocusOf(IAccessible& object) {
    VARIANT focus{};
    if (FAILED(object.get_accFocus(&focus))) return kNoAnswer;
    return Destination(focus);
}

std::string NameOf(IAccessible& object, long child) {
    BSTR name = nullptr;
    // A success without a string, such as S_FALSE, gives an empty name, not the placeholder.
    return SUCCEEDED(object.get_accName(ChildId(child), &name)) ? FromBstr(name) : "(no name)";
}

long RoleOf(IAccessible& object, long child) {
    VARIANT role{};
    if (FAILED(object.get_accRole(ChildId(child), &role)) || role.vt != VT_I4) return -1;
    return role.lVal;
}

long ChildCountOf(IAccessible& object) {
    long count = -1;
    return SUCCEEDED(object.get_accChildCount(&count)) ? count : -1;
}

long HitTest(IAccessible& object, POINT screen) {
    VARIANT hit{};
    if (FAILED(object.accHitTest(screen.x, screen.y, &hit))) return -2;
    if (hit.vt == VT_EMPTY) return -1;
    if (hit.vt == VT_I4) return hit.lVal;
    // Releases the object the answer may hold; the types handled above own nothing.
    VariantClear(&hit);
    return -2;
}

std::vector<Element> ChildrenOf(IAccessible& object) {
    const long count = ChildCountOf(object);
    if (count <= 0) return {};
    std::vector<VARIANT> listed(static_cast<std::size_t>(count));
    long obtained = 0;
    if (FAILED(AccessibleChildren(&object, 0, count, listed.data(), &obtained))) return {};
    std::vector<Element> children;
    // Fewer children may be obtained than were counted, so the loop stops at what was filled in.
    for (long index = 0; index < obtained; ++index) {
        VARIANT& child = listed[static_cast<std::size_t>(index)];
        Element element;
        if (child.vt == VT_I4) {
            element.id = child.lVal;
            element.name = NameOf(object, element.id);
            element.role = RoleOf(object, element.id);
            VARIANT state{};
            if (SUCCEEDED(object.get_accState(child, &state)) && state.vt == VT_I4) element.state = state.lVal;
            BSTR value = nullptr;
            // S_OK exactly, since S_FALSE is a success that means no value; the optional then
            // stays empty.
            if (object.get_accValue(child, &value) == S_OK) element.value = FromBstr(value);
            long left = 0, top = 0, width = 0, height = 0;
            // accLocation gives a size, not a far corner: left 10 and width 32 make right 42.
            if (SUCCEEDED(object.accLocation(&left, &top, &width, &height, child)))
                element.location = {left, top, left + width, top + height};
        } else {
            element.name = "(an object of its own)";
        }
        // Drops the reference held for a child that is an object of its own.
        VariantClear(&child);
        children.push_back(element);
    }
    return children;
}

RECT OnScreen(HWND window, RECT client) {
    // The RECT is passed as its two corner points, and a null target window means screen
    // coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

POINT CentreOf(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

std::ostream& operator<<(std::ostream& out, const Element& element) {
    out << "#" << element.id << " \"" << element.name << "\" role " << element.role << " at "
        << Describe(element.location);
    if (element.value) out << " value \"" << *element.value << "\"";
    return out;
}

RECT ExpectedRect(const ExpectedElement& expected, UINT dpi) {
    RECT rect = expected.place.At(dpi);
    if (!expected.font || dpi == 96) return rect;  // at 96 DPI the text's extent is stated
    // Elsewhere the text's extent in the tests' own font.
    const ui::UniqueFont font = MakeFont(*expected.font, dpi);
    const ui::WindowDc screen(nullptr);
    // Declared last so that it is destroyed first, while the font and the device context still
    // exist.
    const ui::SelectGuard selected(screen.get(), font.get());
    SIZE extent{};
    GetTextExtentPoint32A(screen.get(), expected.name, static_cast<int>(std::strlen(expected.name)), &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.get(), &metrics);
    // Just the top left corner of the stated place is kept: left 8 with a text 50 wide gives right
    // 58.
    return {rect.left, rect.top, rect.left + extent.cx, rect.top + metrics.tmHeight};
}

void ExpectElements(const std::vector<Element>& children, std::span<const ExpectedElement> expected, UINT dpi,
                    HWND window, HWND (*holderOf)(HWND window, int id)) {
    // Returns from the function on a mismatch, which keeps the indexing below within both lists.
    ASSERT_EQ(children.size(), expected.size()) << "children";
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const Element& child = children[index];
        const ExpectedElement& wanted = expected[index];
        const ScopedNote note(wanted.place.name);
        // Child ids start at 1, as 0 is CHILDID_SELF, so the element at index 0 must have id 1.
        EXPECT_EQ(child.id, static_cast<long>(index + 1)) << child;
        EXPECT_EQ(child.name, wanted.name) << child;
        EXPECT_EQ(child.role, wanted.role) << child;
        // A holder id of 0, or no lookup function, means the place is relative to the form itself.
        const HWND holder = wanted.holderId && holderOf ? holderOf(window, wanted.holderId) : window;
        EXPECT_EQ(Describe(child.location), Describe(OnScreen(holder, ExpectedRect(wanted, dpi)))) << child;
    }
}

}  // namespace testing_support

// Reading a window as an accessibility client (MSAA) does: the object of its
// client area, and the children that object lists, with what each reports.
// The same from this process and from another one.
#pragma once

#include "tests/support/expectations.h"
#include "tests/support/expected_element.h"
#include "ui/handles.h"

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// COM on the test's thread for as long as it lives, as any client starts it.
class ClientApartment {
public:
    ClientApartment();
    ~ClientApartment();
    ClientApartment(const ClientApartment&) = delete;
    ClientApartment& operator=(const ClientApartment&) = delete;
    bool started() const { return started_; }

private:
    bool started_;
};

// The object of the window's client area (or of another part of the window),
// as AccessibleObjectFromWindow gives it.
ui::UniqueCom<IAccessible> AccessibleOf(HWND window, LONG objectId = OBJID_CLIENT);

// A child id as the object's methods take it.
VARIANT ChildId(long id);

// One child as the client reads it.
struct Element {
    long id = 0;  // the child id; 0 if the child is an object of its own
    std::string name;
    long role = 0;
    long state = 0;
    std::optional<std::string> value;  // none if the child has no value
    RECT location{};                   // on the screen
};

// The children in the order the object lists them (AccessibleChildren).
std::vector<Element> ChildrenOf(IAccessible& object);

// The object's own name, role and child count.
std::string NameOf(IAccessible& object, long child = CHILDID_SELF);
long RoleOf(IAccessible& object, long child = CHILDID_SELF);
long ChildCountOf(IAccessible& object);
// What accHitTest answers for a point on the screen: a child id, CHILDID_SELF,
// or -1 for nothing (VT_EMPTY), -2 for a failure or an object of its own.
long HitTest(IAccessible& object, POINT screen);

// What an answer that names an element holds besides a child id.
inline constexpr long kNothing = -1;   // VT_EMPTY: no element
inline constexpr long kAnObject = -2;  // an object of its own (VT_DISPATCH)
inline constexpr long kNoAnswer = -3;  // the call failed, or gave another type

// What accNavigate answers: its result, and where it leads (a child id,
// CHILDID_SELF, or one of the values above).
struct Navigation {
    HRESULT result;
    long to;
};
Navigation Navigate(IAccessible& object, long direction, long from);
// The state the object reports for a child (or itself), or -1.
long StateOf(IAccessible& object, long child);
// What get_accFocus answers, as for Navigation::to.
long FocusOf(IAccessible& object);
// Takes an answer to WM_GETOBJECT as a client takes it (ObjectFromLresult),
// lets go at once of the object it gives, and says what ObjectFromLresult
// answered.
HRESULT TakeAnswer(LRESULT answer, WPARAM wParam = 0);
// Whether the tests run under Wine, where each answer to WM_GETOBJECT holds a
// global atom of the session's until a client takes it.
bool UnderWine();

// Whether what ObjectFromLresult answered shows that the answer was still
// there to take: it gave the object, or found it cut off from its window
// since. An answer that is not there (taken, or never given) is refused as
// no answer at all: E_INVALIDARG, or E_FAIL under Wine.
bool WasWaiting(HRESULT taken);

// A rectangle in the client area of `window`, moved to the screen.
RECT OnScreen(HWND window, RECT client);
POINT CentreOf(const RECT& rect);

std::ostream& operator<<(std::ostream& out, const Element& element);

// Where the element is, in the client area of its holder, at this DPI.
RECT ExpectedRect(const ExpectedElement& expected, UINT dpi);

// Each child, in order, against what is expected, at the DPI, for the form
// `window` whose holders `holderOf(id)` finds.
void ExpectElements(const std::vector<Element>& children, std::span<const ExpectedElement> expected, UINT dpi,
                    HWND window, HWND (*holderOf)(HWND window, int id) = nullptr);

}  // namespace testing_support

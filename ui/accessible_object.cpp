#include "accessible_object.h"

#include "system_library.h"

namespace ui {
namespace {

// Follows constructor and destructor, so an object that a client still holds counts even after its
// form has dropped it.
LONG g_liveObjects = 0;

// At the limit of 256 rows the last index is 255, the greatest a byte holds.
static_assert(FormView::kMaxRows <= UINT8_MAX + 1, "a row's index fits in the reading order's bytes");

// How each kind of row appears to assistive technology, if at all: as the
// table of kinds says (layout.h).
LONG RoleOf(const Control& row) {
    const KindTraits& kind = TraitsOf(row.kind);
    // The constructor and accHitTest both decide by this result, so a row left out here has no
    // child id and cannot be hit.
    if (kind.onlyWithCaption && *row.caption == '\0') return kNotExposed;
    return kind.role;
}

// A text box is named by the frame that holds it, as a label names a field.
const char* NameOf(Layout layout, const Control& row) {
    if (row.kind != Kind::TextBox) return row.caption;
    const Control* frame = Find(layout, row.container);
    // A text box outside any frame gets an empty name, not a null pointer, because String reads
    // the text it is given.
    return frame ? frame->caption : "";
}

// The row's place on the form in twips.
POINT TwipsOnForm(Layout layout, const Control& row) {
    POINT at{row.left, row.top};
    for (const Control* container = Find(layout, row.container); container;
         container = Find(layout, container->container)) {
        // Each position is relative to the row's container, so the offsets add up: a row at (120,
        // 240) in a frame at (600, 300) lies at (720, 540) on the form.
        at.x += container->left;
        at.y += container->top;
    }
    return at;
}

// The number of containers around the row: 0 directly on the form, 1 inside a frame there.
// accHitTest uses it to tell what lies in front.
int DepthOf(Layout layout, const Control& row) {
    int depth = 0;
    for (const Control* container = Find(layout, row.container); container;
         container = Find(layout, container->container))
        ++depth;
    return depth;
}

// Top to bottom, then left to right, as the form is read.
bool ReadBefore(Layout layout, const Control& first, const Control& second) {
    const POINT a = TwipsOnForm(layout, first);
    const POINT b = TwipsOnForm(layout, second);
    // Left to right decides only between rows with exactly the same top: a row at y 300 is read
    // before one at y 301, however far to the right it lies.
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// As the system's objects report a control: one that is disabled is
// unavailable and cannot take the focus until it is enabled again.
LONG StateOf(const FormView& form, const Control& row) {
    const HWND window = form.WindowOf(row);  // null for a painted row
    LONG state = TraitsOf(row.kind).state;
    if (!IsWindowVisible(window ? window : form.HolderWindow(row))) state |= STATE_SYSTEM_INVISIBLE;
    if (row.kind == Kind::PushButton && (row.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) state |= STATE_SYSTEM_DEFAULT;
    if (window && !IsWindowEnabled(window)) state = (state & ~STATE_SYSTEM_FOCUSABLE) | STATE_SYSTEM_UNAVAILABLE;
    if (window && GetFocus() == window) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

bool IsDirection(long direction) { return direction >= NAVDIR_UP && direction <= NAVDIR_LASTCHILD; }

bool IsSpatial(long direction) {
    return direction == NAVDIR_UP || direction == NAVDIR_DOWN || direction == NAVDIR_LEFT || direction == NAVDIR_RIGHT;
}

// How far `to` lies beyond `from` in a spatial direction, edge to edge; negative
// if it does not lie wholly on that side.
long GapBeyond(long direction, const RECT& from, const RECT& to) {
    switch (direction) {
        case NAVDIR_UP: return from.top - to.bottom;
        case NAVDIR_DOWN: return to.top - from.bottom;
        case NAVDIR_LEFT: return from.left - to.right;
        default: return to.left - from.right;  // NAVDIR_RIGHT
    }
}

// How far apart the two centres are across that direction.
long OffsetAcross(long direction, const RECT& from, const RECT& to) {
    const bool vertical = direction == NAVDIR_UP || direction == NAVDIR_DOWN;
    const long a = vertical ? from.left + from.right : from.top + from.bottom;
    const long b = vertical ? to.left + to.right : to.top + to.bottom;
    return (a > b ? a - b : b - a) / 2;
}

// The flags a client may combine: adding to and removing from the selection
// at once is no request.
bool AreSelectionFlags(long flags) {
    if (flags & ~SELFLAG_VALID) return false;
    return (flags & (SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION)) !=
           (SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION);
}

// A VARIANT holding a long: a child id, a role or a state.
void SetLong(VARIANT* variant, long value) {
    variant->vt = VT_I4;
    variant->lVal = value;
}

constexpr char kPressAction[] = "Press";
constexpr char kDialogClass[] = "#32770";  // the system's class of every dialog

}  // namespace

AccessibleObject* AccessibleObject::Create(const FormView& form, const AccessibilityLibrary& library) {
    IAccessible* standard = nullptr;
    if (FAILED(library.createStandardObject(form.hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&standard))))
        return nullptr;
    return new AccessibleObject(form, UniqueCom<IAccessible>(standard), library);
}

// Exchanging 0 for 0 changes nothing and gives an atomic read of the count.
LONG AccessibleObject::LiveCount() { return InterlockedCompareExchange(&g_liveObjects, 0, 0); }

AccessibleObject::AccessibleObject(const FormView& form, UniqueCom<IAccessible> standard,
                                   const AccessibilityLibrary& library)
    : form_(&form), standard_(std::move(standard)), library_(library) {
    InterlockedIncrement(&g_liveObjects);
    const Layout layout = form.layout();
    for (std::size_t row = 0; row < layout.size(); ++row) {
        if (RoleOf(layout[row]) == kNotExposed) continue;
        // Insertion in reading order; a table has a handful of rows.
        long at = children_++;
        // Rows that are read later move up one place until the gap is right. With rows 0 and 2
        // placed and row 3 read between them, 2 moves up and the order becomes 0, 3, 2. Rows at
        // the same position keep the table's order, as ReadBefore is then false.
        for (; at > 0 && ReadBefore(layout, layout[row], layout[rows_[at - 1]]); --at) rows_[at] = rows_[at - 1];
        rows_[at] = static_cast<std::uint8_t>(row);
    }
}

AccessibleObject::~AccessibleObject() { InterlockedDecrement(&g_liveObjects); }

// Being noexcept, this may return null; the new expression then skips the constructor and gives
// null, which Create hands on and AccessibleLink::Answer checks for.
void* AccessibleObject::operator new(std::size_t size) noexcept { return HeapAlloc(GetProcessHeap(), 0, size); }

void AccessibleObject::operator delete(void* object) noexcept { HeapFree(GetProcessHeap(), 0, object); }

// The caller must hold a reference throughout, since cutting off the proxies can release the ones
// held for clients. A second call does nothing.
void AccessibleObject::Disconnect() {
    if (!form_) return;
    // Cleared first, so that a call arriving during the steps below is already refused.
    form_ = nullptr;
    standard_.reset();
    // Proxies in other processes let go of the object; their calls fail from now on.
    library_.disconnectObject(static_cast<IAccessible*>(this), 0);
}

// Call this only while form_ is set, as a valid child id is looked up in the form's layout. The
// row is written only for Target::Child.
AccessibleObject::Target AccessibleObject::Resolve(const VARIANT& child, const Control** row) const {
    if (child.vt != VT_I4) return Target::Invalid;
    if (child.lVal == CHILDID_SELF) return Target::Self;
    // Ids are one more than the place in rows_: with the order 0, 3, 2, id 2 stands for row 3 of
    // the layout.
    if (child.lVal < 1 || child.lVal > children_) return Target::Invalid;
    *row = &form_->layout()[rows_[child.lVal - 1]];
    return Target::Child;
}

// Compares addresses, so the row must be an element of the form's own layout and not a copy. A row
// without an id gives CHILDID_SELF.
long AccessibleObject::ChildIdOf(const Control& row) const {
    for (long id = 1; id <= children_; ++id)
        if (&form_->layout()[rows_[id - 1]] == &row) return id;
    return CHILDID_SELF;
}

RECT AccessibleObject::ScreenRectOf(const Control& row) const {
    RECT rect = PixelRect(form_->layout(), row, form_->dpi());
    const HWND holder = form_->HolderWindow(row);
    if (row.kind == Kind::AutoSizeLabel) {
        // As the label is drawn: its text on one line from its top left corner.
        const WindowDc dc(holder);
        const SelectGuard font(dc.get(), form_->fonts().Get(row.font));
        // DT_CALCRECT draws nothing but fits the rectangle to the text, measured in the font
        // selected just before. DT_NOPREFIX makes an ampersand count as a character.
        DrawTextA(dc.get(), row.caption, -1, &rect, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    }
    // The rectangle is converted as two points, its corners. A null target means the screen, whose
    // coordinates accLocation and accHitTest work in.
    MapWindowPoints(holder, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

long AccessibleObject::NearestBeyond(long direction, long from) const {
    const RECT start = ScreenRectOf(form_->layout()[rows_[from - 1]]);
    long nearest = 0, nearestGap = 0, nearestOffset = 0;
    for (long id = 1; id <= children_; ++id) {
        if (id == from) continue;
        const RECT place = ScreenRectOf(form_->layout()[rows_[id - 1]]);
        const long gap = GapBeyond(direction, start, place);
        if (gap < 0) continue;
        const long offset = OffsetAcross(direction, start, place);
        // The nearest edge first, then the nearest in line; earlier in reading order on a tie.
        if (nearest == 0 || gap < nearestGap || (gap == nearestGap && offset < nearestOffset)) {
            nearest = id;
            nearestGap = gap;
            nearestOffset = offset;
        }
    }
    return nearest;
}

void AccessibleObject::TakeFocus(HWND control) const {
    // In a dialog the dialog manager moves the focus, so that the default
    // button follows it as it does for Tab.
    char windowClass[8] = {};
    GetClassNameA(form_->hwnd(), windowClass, sizeof windowClass);
    if (lstrcmpA(windowClass, kDialogClass) == 0)
        SendMessageA(form_->hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    else
        SetFocus(control);
}

BSTR AccessibleObject::String(const char* text) const {
    // The length includes the terminating null: "Exit" gives 5, and a BSTR of 4 is allocated,
    // which has room for a null of its own. The string then belongs to the client, which frees it.
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return nullptr;
    const BSTR string = library_.allocateString(nullptr, static_cast<UINT>(length - 1));
    if (string) MultiByteToWideChar(CP_ACP, 0, text, -1, string, length);
    return string;
}

// IUnknown

HRESULT AccessibleObject::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // One pointer serves all three, since IAccessible derives from IDispatch and that from
    // IUnknown. COM tells objects apart by their IUnknown pointer, so it must stay the same for
    // each request.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccessibleObject::Release() {
    // The count is kept in a local because references_ may not be read after the delete, nor once
    // another thread could have released the object.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// IDispatch

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

// GetTypeInfoCount reports none, so this, GetIDsOfNames and Invoke are not implemented: clients
// use the IAccessible methods directly, not by name.
HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return form_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return form_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return form_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
}

// IAccessible: each method answers for the children and hands the client
// area itself to the standard object.

namespace {

// Only the type is written: the client's VARIANT may be uninitialised, so nothing that it seems to
// hold may be freed.
void Clear(VARIANT* variant) { variant->vt = VT_EMPTY; }
void Clear(long* number) { *number = 0; }
template <typename T>
void Clear(T** pointer) {
    *pointer = nullptr;
}

// What a simple element has not: a description, help, an access key, a selection.
constexpr auto kNoneForAChild = [](const Control&) { return DISP_E_MEMBERNOTFOUND; };

}  // namespace

// The order of the steps matters. The connection comes first, because Resolve needs form_ and the
// client area needs standard_. The outputs are then all checked before one is cleared, so the
// handlers can write to them without checks of their own, and an invalid child leaves them empty.
template <typename OfSelf, typename OfChild, typename... Out>
HRESULT AccessibleObject::Answer(const VARIANT& child, OfSelf ofSelf, OfChild ofChild, Out*... out) const {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    // Without outputs the fold is false, so accSelect and accDoDefaultAction get past this test.
    if ((!out || ...)) return E_POINTER;
    (Clear(out), ...);
    const Control* row = nullptr;
    switch (Resolve(child, &row)) {
        case Target::Self: return ofSelf(*standard_.get());
        case Target::Child: return ofChild(*row);
        case Target::Invalid: break;
    }
    return E_INVALIDARG;
}

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    return standard_.get()->get_accParent(parent);
}

HRESULT AccessibleObject::get_accChildCount(long* count) {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!count) return E_POINTER;
    *count = children_;
    return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
    // Simple elements, not objects of their own: the client asks this object
    // about them. The client area is no child of itself.
    return Answer(
        child, [](IAccessible&) { return E_INVALIDARG; }, [](const Control&) { return S_FALSE; }, object);
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accName(child, name); },
        [&](const Control& row) {
            *name = String(NameOf(form_->layout(), row));
            return *name ? S_OK : E_OUTOFMEMORY;
        },
        name);
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accValue(child, value); },
        [&](const Control& row) {
            if (row.kind != Kind::TextBox) return DISP_E_MEMBERNOTFOUND;
            const HWND textBox = form_->WindowOf(row);
            const int length = GetWindowTextLengthW(textBox);
            *value = library_.allocateString(nullptr, static_cast<UINT>(length));
            if (!*value) return E_OUTOFMEMORY;
            // The size passed includes the null, for which a BSTR of this length has room.
            const int copied = GetWindowTextW(textBox, *value, length + 1);
            // The length may be more than the text (never less), and a BSTR
            // says its own length: cut it to what was copied.
            if (copied < length) {
                const BSTR exact = library_.allocateString(*value, static_cast<UINT>(copied));
                // Freed whether or not the second allocation worked; the output then holds the
                // exact string or null, never the freed one.
                library_.freeString(*value);
                *value = exact;
                if (!exact) return E_OUTOFMEMORY;
            }
            return S_OK;
        },
        value);
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accDescription(child, description); }, kNoneForAChild,
        description);
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accRole(child, role); },
        [&](const Control& row) {
            // Ids were given only to rows that RoleOf exposes, so a client is told a real role.
            SetLong(role, RoleOf(row));
            return S_OK;
        },
        role);
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accState(child, state); },
        [&](const Control& row) {
            SetLong(state, StateOf(*form_, row));
            return S_OK;
        },
        state);
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accHelp(child, help); }, kNoneForAChild, help);
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accHelpTopic(file, child, topic); }, kNoneForAChild,
        file, topic);
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    // No caption has an access key.
    return Answer(
        child, [&](IAccessible& self) { return self.get_accKeyboardShortcut(child, shortcut); }, kNoneForAChild,
        shortcut);
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focus) {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!focus) return E_POINTER;
    focus->vt = VT_EMPTY;
    const HWND focused = GetFocus();
    // The test of focused is needed: with no focus on this thread, its null would match the first
    // painted row, whose window is null too.
    for (long id = 1; focused && id <= children_; ++id) {
        if (form_->WindowOf(form_->layout()[rows_[id - 1]]) != focused) continue;
        SetLong(focus, id);
        return S_OK;
    }
    // The focus is on none of the children, so the standard object says whether the client area
    // has it.
    return standard_.get()->get_accFocus(focus);
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selection) {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    return standard_.get()->get_accSelection(selection);
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    return Answer(
        child, [&](IAccessible& self) { return self.get_accDefaultAction(child, action); },
        [&](const Control& row) {
            if (row.kind != Kind::PushButton) return DISP_E_MEMBERNOTFOUND;
            *action = String(kPressAction);
            return *action ? S_OK : E_OUTOFMEMORY;
        },
        action);
}

HRESULT AccessibleObject::accSelect(long flags, VARIANT child) {
    return Answer(
        child, [&](IAccessible& self) { return self.accSelect(flags, child); },
        [&](const Control& row) -> HRESULT {
            if (!AreSelectionFlags(flags)) return E_INVALIDARG;
            // Only a control that takes the focus answers, and for the focus
            // alone: none of the elements can be selected.
            if (!(TraitsOf(row.kind).state & STATE_SYSTEM_FOCUSABLE)) return DISP_E_MEMBERNOTFOUND;
            if (flags & ~SELFLAG_TAKEFOCUS) return E_INVALIDARG;
            if (!(flags & SELFLAG_TAKEFOCUS)) return S_OK;
            const HWND window = form_->WindowOf(row);
            if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return S_FALSE;
            TakeFocus(window);
            return GetFocus() == window ? S_OK : S_FALSE;
        });
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    return Answer(
        child, [&](IAccessible& self) { return self.accLocation(left, top, width, height, child); },
        [&](const Control& row) {
            const RECT rect = ScreenRectOf(row);
            *left = rect.left;
            *top = rect.top;
            *width = rect.right - rect.left;
            *height = rect.bottom - rect.top;
            return S_OK;
        },
        left, top, width, height);
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
    return Answer(
        start,
        [&](IAccessible& self) {
            if (!IsDirection(direction)) return E_INVALIDARG;
            // Among the client area's own siblings, which the system's object knows.
            if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
                return self.accNavigate(direction, start, end);
            if (children_ == 0) return S_FALSE;
            SetLong(end, direction == NAVDIR_FIRSTCHILD ? 1 : children_);
            return S_OK;
        },
        [&](const Control& row) {
            // A simple element has no children to go down to.
            if (!IsDirection(direction) || direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
                return E_INVALIDARG;
            const long id = ChildIdOf(row);
            const long next = IsSpatial(direction)     ? NearestBeyond(direction, id)
                              : direction == NAVDIR_NEXT ? id + 1
                                                         : id - 1;
            if (next < 1 || next > children_) return S_FALSE;
            SetLong(end, next);
            return S_OK;
        },
        end);
}

HRESULT AccessibleObject::accHitTest(long x, long y, VARIANT* child) {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!child) return E_POINTER;
    child->vt = VT_EMPTY;
    const POINT point{x, y};
    // The frontmost child under the point: a control lies in front of its
    // container, and earlier rows in front of later ones.
    const Layout layout = form_->layout();
    const Control* hit = nullptr;
    int hitDepth = -1;
    for (const Control& row : layout) {
        // An unexposed row is passed over, so the point falls through to whatever exposed row lies
        // behind it.
        if (RoleOf(row) == kNotExposed) continue;
        const RECT rect = ScreenRectOf(row);
        const int depth = DepthOf(layout, row);
        // Strictly deeper, so of two rows at the same depth the earlier one stays the hit. A
        // button in a frame has depth 1 against the frame's 0 and wins wherever the two stand in
        // the table.
        if (PtInRect(&rect, point) && depth > hitDepth) {
            hit = &row;
            hitDepth = depth;
        }
    }
    if (hit) {
        SetLong(child, ChildIdOf(*hit));
        return S_OK;
    }
    // No child was hit: a point inside the client area belongs to the form itself, and one outside
    // gives S_FALSE with the output left empty.
    RECT client{};
    GetClientRect(form_->hwnd(), &client);
    MapWindowPoints(form_->hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (!PtInRect(&client, point)) return S_FALSE;
    SetLong(child, CHILDID_SELF);
    return S_OK;
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
    return Answer(
        child, [&](IAccessible& self) { return self.accDoDefaultAction(child); },
        [&](const Control& row) {
            if (row.kind != Kind::PushButton) return DISP_E_MEMBERNOTFOUND;
            // Posted: the button is pressed after this call has returned to the client.
            PostMessageA(form_->WindowOf(row), BM_CLICK, 0, 0);
            return S_OK;
        });
}

// Clients can read names and values but not set them; both setters refuse whatever child is named.
HRESULT AccessibleObject::put_accName(VARIANT, BSTR) { return form_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED; }

HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) { return form_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED; }

}  // namespace ui

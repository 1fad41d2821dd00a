// End to end: each real program, read from this test's process as an
// accessibility client in another process reads it, through a COM proxy.
// Every text of its main window, and the About dialog's frames, texts and
// button, with their roles, names and places; the button pressed through its
// default action closes the dialog, which disconnects its object from the
// client that still holds it. Then as a screen reader walks them: every
// element reached from the first and the last child and in every direction,
// the states the system's own controls report, the focus followed onto each
// control that takes it, and the window's own object, the system's, around
// the program's client object. And a client that asks again and again and
// never takes its answers leaves the session as it found it.
#include "tests/support/accessibility_reader.h"
#include "tests/support/author_dialog_driver.h"
#include "about/tests/frmAuthor_expected.h"
#include "tests/programs/programs.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace testing_support;
using about::expected::kText1FirstLine;
using about::expected::kText2FirstLine;

class AccessibleProgram : public testing::TestWithParam<ProgramEntry> {
protected:
    ClientApartment com_;
};

TEST_P(AccessibleProgram, ShowsEveryTextOfItsWindowAndOfTheAboutDialogToAnotherProcess) {
    ASSERT_TRUE(com_.started());
    const ProgramEntry& program = GetParam();
    RunningProgram running(ExeOf(program));
    ASSERT_TRUE(running.started());
    const HWND window = running.WaitForWindow(program.caption);
    ASSERT_NE(window, nullptr);

    // Held while the dialog comes and goes, as a screen reader holds the window it reads.
    ui::UniqueCom<IAccessible> windowObject = AccessibleOf(window);
    ASSERT_TRUE(windowObject) << "no accessible object from the program";
    EXPECT_EQ(NameOf(*windowObject.get()), program.caption);
    ExpectElements(ChildrenOf(*windowObject.get()), program.texts, 96, window);

    ChooseAbout(window, program.aboutPosition);
    HWND dialog = nullptr;
    ASSERT_TRUE((dialog = WaitForAboutDialog(window)) != nullptr) << "no About dialog";
    {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(dialog);
        ASSERT_TRUE(object) << "no accessible object from the dialog";
        const std::vector<Element> children = ChildrenOf(*object.get());
        ExpectElements(children, about::expected::kElements, 96, dialog,
                       [](HWND shown, int id) { return about::testing::ControlOf(shown, id); });
        ASSERT_EQ(children.size(), 5u);
        EXPECT_EQ(children[1].value.value_or("").rfind(std::string(kText1FirstLine) + "\r\n", 0), 0u)
            << children[1];
        EXPECT_EQ(children[3].value.value_or("").rfind(std::string(kText2FirstLine) + "\r\n", 0), 0u)
            << children[3];
        EXPECT_EQ(HitTest(*object.get(), CentreOf(children[4].location)), 5) << "a hit on \"Bye \"";
        EXPECT_EQ(object.get()->accDoDefaultAction(ChildId(5)), S_OK) << "\"Bye \" pressed";
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }))
            << "\"Bye \", pressed by the client, closes the dialog";

        // The client still holds its proxy, but the program has let go of
        // the object behind it: COM answers for it (the object itself would
        // answer CO_E_OBJNOTCONNECTED), and the window's own goes on.
        long count = 0;
        EXPECT_EQ(object.get()->get_accChildCount(&count), RPC_E_DISCONNECTED)
            << "the dialog's object disconnected from its clients";
    }
    EXPECT_EQ(ChildCountOf(*windowObject.get()), static_cast<long>(program.texts.size()));
    windowObject.reset();

    EXPECT_TRUE(RoundTrip(window)) << "the program goes on";
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, AccessibleProgram, testing::ValuesIn(Programs()), ProgramName());

// The About dialog's elements, as a screen reader is told of them when the
// dialog opens: frames are plain groupings, the text boxes read-only and able
// to take the focus (Text2 has it), "Bye " the default button.
constexpr long kDialogStates[] = {0, kReadOnly | kFocusable, 0, kReadOnly | kFocusable | kFocused,
                                  kFocusable | kDefault};

// From each element of the dialog, where a move up, down, left or right
// lands; 0 where no element lies wholly that way. The frames and texts stand
// in one column above "Bye ": Text1 lies inside Frame1, whose box ends just
// above Frame2's, and Text2 inside Frame2.
struct Moves {
    long from, up, down, left, right;
};
constexpr Moves kDialogMoves[] = {
    {1, 0, 3, 0, 0},  // Frame1
    {2, 0, 3, 0, 0},  // Text1
    {3, 1, 5, 0, 0},  // Frame2
    {4, 1, 5, 0, 0},  // Text2
    {5, 3, 0, 0, 0},  // Bye
};

// The program started, its main window shown, and what a screen reader
// finds of it.
class ScreenReader : public testing::TestWithParam<ProgramEntry> {
protected:
    void SetUp() override {
        ASSERT_TRUE(com_.started());
        ASSERT_TRUE(running_.started());
        window_ = running_.WaitForWindow(GetParam().caption);
        ASSERT_NE(window_, nullptr);
    }

    void TearDown() override {
        if (dialog_) {
            // IDOK, as Enter gives it: "Bye " closes the dialog.
            PostMessageA(dialog_, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog_); })) << "the dialog closes";
        }
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        EXPECT_EQ(running_.WaitForExit(), 0u);
    }

    HWND OpenAbout() {
        ChooseAbout(window_, GetParam().aboutPosition);
        WaitUntil([&] { return (dialog_ = AboutDialogOf(window_)) != nullptr; });
        return dialog_;
    }

    ClientApartment com_;
    RunningProgram running_{ExeOf(GetParam())};
    HWND window_ = nullptr;
    HWND dialog_ = nullptr;
};

std::vector<std::string> NamesOf(IAccessible& object, const std::vector<long>& ids) {
    std::vector<std::string> names;
    for (const long id : ids) names.push_back(NameOf(object, id));
    return names;
}

// The children met stepping from `start` in `direction` until there is none.
std::vector<long> StepsFrom(IAccessible& object, long start, long direction, std::size_t most) {
    std::vector<long> met{start};
    for (Navigation step = Navigate(object, direction, start); step.result == S_OK && met.size() <= most;
         step = Navigate(object, direction, step.to))
        met.push_back(step.to);
    return met;
}

// A screen reader's way through an object: its first child, then each next
// one to the end; its last child, then each previous one to the start.
void ExpectReachedInOrder(IAccessible& object, std::span<const ExpectedElement> expected) {
    const long count = static_cast<long>(expected.size());
    std::vector<long> ids;
    std::vector<std::string> names;
    for (long id = 1; id <= count; ++id) {
        ids.push_back(id);
        names.push_back(expected[id - 1].name);
    }
    const Navigation first = Navigate(object, NAVDIR_FIRSTCHILD, CHILDID_SELF);
    const Navigation last = Navigate(object, NAVDIR_LASTCHILD, CHILDID_SELF);
    ASSERT_EQ(first.result, S_OK);
    ASSERT_EQ(last.result, S_OK);
    EXPECT_EQ(first.to, 1) << "the first child is the first element, \"" << names.front() << "\"";
    EXPECT_EQ(last.to, count) << "the last child is the last element, \"" << names.back() << "\"";

    const std::vector<long> forward = StepsFrom(object, first.to, NAVDIR_NEXT, ids.size());
    EXPECT_EQ(forward, ids) << "from the first child, each next one";
    EXPECT_EQ(NamesOf(object, forward), names);
    std::vector<long> backward = StepsFrom(object, last.to, NAVDIR_PREVIOUS, ids.size());
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, ids) << "from the last child, each previous one";

    const Navigation pastTheLast = Navigate(object, NAVDIR_NEXT, count);
    const Navigation beforeTheFirst = Navigate(object, NAVDIR_PREVIOUS, 1);
    EXPECT_EQ(pastTheLast.result, S_FALSE);
    EXPECT_EQ(pastTheLast.to, kNothing) << "nothing after the last";
    EXPECT_EQ(beforeTheFirst.result, S_FALSE);
    EXPECT_EQ(beforeTheFirst.to, kNothing) << "nothing before the first";
}

// How far `to` lies beyond `from` that way, edge to edge: negative if not wholly.
long Beyond(long direction, const RECT& from, const RECT& to) {
    switch (direction) {
        case NAVDIR_UP: return from.top - to.bottom;
        case NAVDIR_DOWN: return to.top - from.bottom;
        case NAVDIR_LEFT: return from.left - to.right;
        default: return to.left - from.right;
    }
}

constexpr long kSpatial[] = {NAVDIR_UP, NAVDIR_DOWN, NAVDIR_LEFT, NAVDIR_RIGHT};

// Up, down, left and right from each element land on one that lies wholly
// that way, and on none only if no element does.
void ExpectSpatialMovesLieThatWay(IAccessible& object) {
    const std::vector<Element> children = ChildrenOf(object);
    const long count = static_cast<long>(children.size());
    for (const Element& from : children) {
        for (const long direction : kSpatial) {
            const std::string way = "from #" + std::to_string(from.id) + " in direction " + std::to_string(direction);
            const Navigation move = Navigate(object, direction, from.id);
            bool anyThatWay = false;
            for (const Element& other : children)
                anyThatWay |= other.id != from.id && Beyond(direction, from.location, other.location) >= 0;
            if (!anyThatWay) {
                EXPECT_EQ(move.result, S_FALSE) << way << ": no element lies that way";
                EXPECT_EQ(move.to, kNothing) << way;
                continue;
            }
            ASSERT_EQ(move.result, S_OK) << way << ": an element lies that way";
            ASSERT_GE(move.to, 1) << way;
            ASSERT_LE(move.to, count) << way;
            EXPECT_NE(move.to, from.id) << way;
            EXPECT_GE(Beyond(direction, from.location, children[move.to - 1].location), 0)
                << way << " landed on " << children[move.to - 1];
        }
    }
}

TEST_P(ScreenReader, ReachesEveryElementFromTheFirstAndTheLastChild) {
    const ui::UniqueCom<IAccessible> window = AccessibleOf(window_);
    ASSERT_TRUE(window);
    ExpectReachedInOrder(*window.get(), GetParam().texts);
    ASSERT_NE(OpenAbout(), nullptr);
    const ui::UniqueCom<IAccessible> dialog = AccessibleOf(dialog_);
    ASSERT_TRUE(dialog);
    ExpectReachedInOrder(*dialog.get(), about::expected::kElements);
}

TEST_P(ScreenReader, MovesUpDownLeftAndRightToTheNearestElementThatWay) {
    const ui::UniqueCom<IAccessible> window = AccessibleOf(window_);
    ASSERT_TRUE(window);
    ExpectSpatialMovesLieThatWay(*window.get());
    ASSERT_NE(OpenAbout(), nullptr);
    const ui::UniqueCom<IAccessible> dialog = AccessibleOf(dialog_);
    ASSERT_TRUE(dialog);
    ExpectSpatialMovesLieThatWay(*dialog.get());
    for (const Moves& moves : kDialogMoves) {
        const long expected[] = {moves.up, moves.down, moves.left, moves.right};
        for (std::size_t way = 0; way < std::size(kSpatial); ++way) {
            const Navigation move = Navigate(*dialog.get(), kSpatial[way], moves.from);
            EXPECT_EQ(move.to, expected[way] ? expected[way] : kNothing)
                << "from #" << moves.from << " in direction " << kSpatial[way];
        }
    }
}

// A direction that does not exist, and a child asked for children of its own.
TEST_P(ScreenReader, IsRefusedADirectionThatDoesNotExist) {
    const ui::UniqueCom<IAccessible> window = AccessibleOf(window_);
    ASSERT_TRUE(window);
    const long count = static_cast<long>(GetParam().texts.size());
    constexpr long kNoDirections[] = {0, 9, -1, 0x7FFFFFFF};
    for (const long direction : kNoDirections) {
        for (long from = CHILDID_SELF; from <= count; ++from)
            EXPECT_EQ(Navigate(*window.get(), direction, from).result, E_INVALIDARG)
                << "direction " << direction << " from #" << from;
    }
    for (long from = 1; from <= count; ++from) {
        EXPECT_EQ(Navigate(*window.get(), NAVDIR_FIRSTCHILD, from).result, E_INVALIDARG) << "from #" << from;
        EXPECT_EQ(Navigate(*window.get(), NAVDIR_LASTCHILD, from).result, E_INVALIDARG) << "from #" << from;
    }
    // Next to the client area itself are the window's other parts, which the
    // system knows: never one of the program's own elements.
    for (const long direction : {NAVDIR_NEXT, NAVDIR_PREVIOUS}) {
        const Navigation beside = Navigate(*window.get(), direction, CHILDID_SELF);
        EXPECT_FALSE(SUCCEEDED(beside.result) && beside.to >= 1 && beside.to <= count)
            << "direction " << direction << " from the client area landed on #" << beside.to;
    }
}

TEST_P(ScreenReader, FindsTheSystemsWindowObjectAroundTheProgramsClientObject) {
    const ui::UniqueCom<IAccessible> client = AccessibleOf(window_);
    const ui::UniqueCom<IAccessible> frame = AccessibleOf(window_, OBJID_WINDOW);
    ASSERT_TRUE(client);
    ASSERT_TRUE(frame) << "no window object";
    IUnknown* clientIdentity = nullptr;
    IUnknown* frameIdentity = nullptr;
    client.get()->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&clientIdentity));
    frame.get()->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&frameIdentity));
    const ui::UniqueCom<IUnknown> clientHeld(clientIdentity), frameHeld(frameIdentity);
    EXPECT_NE(clientIdentity, frameIdentity) << "the window object is not the client object";

    // The system's window object knows its window; Windows names its role too
    // (Wine 8 leaves the role unanswered).
    IOleWindow* oleWindow = nullptr;
    ASSERT_EQ(frame.get()->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(&oleWindow)), S_OK)
        << "not the system's window object";
    const ui::UniqueCom<IOleWindow> oleWindowHeld(oleWindow);
    HWND itsWindow = nullptr;
    EXPECT_EQ(oleWindow->GetWindow(&itsWindow), S_OK);
    EXPECT_EQ(itsWindow, window_);
    const long role = RoleOf(*frame.get());
    EXPECT_TRUE(role == kWindowRole || role == -1) << "role " << role;

    // A point on a text of the client area is the client object, the program's.
    const std::vector<Element> texts = ChildrenOf(*client.get());
    ASSERT_FALSE(texts.empty());
    VARIANT hit{};
    ASSERT_EQ(frame.get()->accHitTest(CentreOf(texts[0].location).x, CentreOf(texts[0].location).y, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH) << "the client area is an object of its own";
    IAccessible* inside = nullptr;
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inside));
    VariantClear(&hit);
    ASSERT_NE(inside, nullptr);
    const ui::UniqueCom<IAccessible> insideHeld(inside);
    EXPECT_EQ(ChildCountOf(*inside), static_cast<long>(GetParam().texts.size()));
    EXPECT_EQ(NameOf(*inside, 1), GetParam().texts[0].name);

    // Every other part of the window (its frame, title bar, system menu, menu
    // bar, scroll bars, caret, ...) is the system's to describe: the window
    // answers none of them. Windows then gives its own objects; Wine 8 has
    // none for most.
    constexpr LONG kSystemsParts[] = {OBJID_WINDOW, OBJID_SYSMENU,    OBJID_TITLEBAR,
                                      OBJID_MENU,   OBJID_VSCROLL,    OBJID_HSCROLL,
                                      OBJID_SIZEGRIP, OBJID_CARET,    OBJID_CURSOR,
                                      OBJID_ALERT,  OBJID_SOUND,      OBJID_QUERYCLASSNAMEIDX,
                                      OBJID_NATIVEOM, 1};
    for (const LONG part : kSystemsParts) {
        DWORD_PTR answer = 1;
        EXPECT_NE(SendMessageTimeoutA(window_, WM_GETOBJECT, 0, static_cast<LPARAM>(part), SMTO_ABORTIFHUNG,
                                      kWaitTimeoutMs, &answer),
                  0);
        EXPECT_EQ(answer, 0u) << "object id " << part;
        if (answer) TakeAnswer(static_cast<LRESULT>(answer));  // had the window answered, the answer is taken
    }
}

TEST_P(ScreenReader, FindsEveryElementOfAShownWindowVisible) {
    const ui::UniqueCom<IAccessible> window = AccessibleOf(window_);
    ASSERT_TRUE(window);
    const long count = static_cast<long>(GetParam().texts.size());
    for (long id = 1; id <= count; ++id)
        EXPECT_EQ(StateOf(*window.get(), id), kReadOnly) << "#" << id << ": static text, shown";
    ASSERT_NE(OpenAbout(), nullptr);
    const ui::UniqueCom<IAccessible> dialog = AccessibleOf(dialog_);
    ASSERT_TRUE(dialog);
    for (long id = 1; id <= 5; ++id)
        EXPECT_EQ(StateOf(*dialog.get(), id) & kInvisible, 0) << "#" << id << " of the dialog";
}

TEST_P(ScreenReader, FindsTheAboutDialogsTextBoxesAndButtonAbleToTakeTheFocus) {
    ASSERT_NE(OpenAbout(), nullptr);
    const ui::UniqueCom<IAccessible> dialog = AccessibleOf(dialog_);
    ASSERT_TRUE(dialog);
    for (long id = 1; id <= 5; ++id)
        EXPECT_EQ(StateOf(*dialog.get(), id), kDialogStates[id - 1]) << "#" << id << " of the dialog";

    // The bits the system's own object reports for the same control (its
    // window's) agree with the element's: a text box is an edit control, "Bye "
    // a button.
    constexpr long kSystemsBits = kFocusable | kInvisible | kUnavailable | kReadOnly;
    const struct {
        long id;
        int control;
    } controls[] = {{2, about::kText1Id}, {4, about::kText2Id}, {5, about::kOkId}};
    for (const auto& [id, control] : controls) {
        const ui::UniqueCom<IAccessible> systems = AccessibleOf(about::testing::ControlOf(dialog_, control));
        ASSERT_TRUE(systems);
        EXPECT_EQ(StateOf(*dialog.get(), id) & kSystemsBits, StateOf(*systems.get(), CHILDID_SELF) & kSystemsBits)
            << "#" << id << " against its control's own object";
    }
}

// The one element of the dialog that reports the focus, and the focus as the
// object reports it, agree; -1 if none reports it.
long FocusedElement(IAccessible& dialog) {
    long focused = -1;
    for (long id = 1; id <= 5; ++id)
        if (StateOf(dialog, id) & kFocused) focused = focused == -1 ? id : -2;
    return focused == FocusOf(dialog) ? focused : -3;
}

HWND FocusWindowOf(HWND dialog) {
    GUITHREADINFO info{sizeof info};
    return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) ? info.hwndFocus : nullptr;
}

TEST_P(ScreenReader, FollowsTheFocusOntoEachControlThatTakesIt) {
    ASSERT_NE(OpenAbout(), nullptr);
    const ui::UniqueCom<IAccessible> dialog = AccessibleOf(dialog_);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(FocusedElement(*dialog.get()), 4) << "Text2 has the focus when the dialog opens";

    // Tab, as a user moves it: Text1, "Bye ", and round to Text2.
    for (const long next : {2, 5, 4}) {
        const long before = FocusOf(*dialog.get());
        PostVirtualKey(FocusWindowOf(dialog_), VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(*dialog.get()) != before; })) << "Tab towards #" << next;
        EXPECT_EQ(FocusedElement(*dialog.get()), next);
    }
    // As a screen reader moves it, to each control that can take it, and
    // where it already is: never to the control before or after.
    for (const long id : {5, 5, 2, 2, 4, 4}) {
        EXPECT_EQ(dialog.get()->accSelect(SELFLAG_TAKEFOCUS, ChildId(id)), S_OK) << "#" << id;
        EXPECT_EQ(FocusedElement(*dialog.get()), id);
    }
    // A frame cannot take it, and no element can be selected.
    for (const long frame : {1, 3}) {
        EXPECT_EQ(dialog.get()->accSelect(SELFLAG_TAKEFOCUS, ChildId(frame)), DISP_E_MEMBERNOTFOUND) << "#" << frame;
        EXPECT_EQ(FocusedElement(*dialog.get()), 4) << "the focus stays where it was";
    }
    const struct {
        long flags;
        const char* what;
    } refused[] = {
        {SELFLAG_TAKESELECTION, "selection"},
        {SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, "focus and selection"},
        {SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION, "added and removed at once"},
        {0x20, "no flag at all"},
    };
    for (const auto& [flags, what] : refused)
        EXPECT_EQ(dialog.get()->accSelect(flags, ChildId(2)), E_INVALIDARG) << what;
    EXPECT_EQ(FocusedElement(*dialog.get()), 4) << "nothing refused moved the focus";
}

INSTANTIATE_TEST_SUITE_P(Programs, ScreenReader, testing::ValuesIn(Programs()), ProgramName());

// All but `room` of the session's global atoms, held by this test while it
// lives: a session already nearly full, so that a few thousand answers that
// each held an atom would leave it none.
class AtomsHeld {
public:
    explicit AtomsHeld(std::size_t room) {
        for (unsigned n = 0; n <= 0xFFFF && !full_; ++n) {
            const ATOM atom = GlobalAddAtomW((L"menu-demos test atom " + std::to_wstring(n)).c_str());
            full_ = atom == 0;
            if (atom) atoms_.push_back(atom);
        }
        for (std::size_t freed = 0; freed < room && !atoms_.empty(); ++freed) {
            GlobalDeleteAtom(atoms_.back());
            atoms_.pop_back();
        }
    }
    ~AtomsHeld() {
        for (const ATOM atom : atoms_) GlobalDeleteAtom(atom);
    }
    AtomsHeld(const AtomsHeld&) = delete;
    AtomsHeld& operator=(const AtomsHeld&) = delete;

    // Whether the session ran out, so that the room left is what was asked.
    bool held() const { return full_; }

private:
    std::vector<ATOM> atoms_;
    bool full_ = false;
};

// Asks the window for its object `times` times and takes none of the
// answers, as a client that never calls ObjectFromLresult; gives them.
std::set<LRESULT> AskWithoutTaking(HWND window, int times) {
    std::set<LRESULT> answers;
    for (int time = 0; time < times; ++time) {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), SMTO_ABORTIFHUNG,
                                 kWaitTimeoutMs, &answer))
            break;
        if (answer) answers.insert(static_cast<LRESULT>(answer));
    }
    return answers;
}

// How many of the answers a client could still take, taking each (which
// lets go of what it holds).
long StillWaiting(const std::set<LRESULT>& answers) {
    long waiting = 0;
    for (const LRESULT answer : answers) waiting += WasWaiting(TakeAnswer(answer)) ? 1 : 0;
    return waiting;
}

constexpr int kUntakenRequests = 2000;
constexpr long kMostAnswersWaiting = 4;

TEST(AnswersNoClientTakes, LeaveTheSessionItsAtomsAndAnHonestClientItsObject) {
    // Every program of a Windows desktop shares its atoms, and there an
    // answer holds none: what Windows keeps of an answer no client takes is
    // its own.
    if (!UnderWine()) GTEST_SKIP() << "an answer holds a global atom under Wine only";
    const ClientApartment com;
    ASSERT_TRUE(com.started());
    const ProgramEntry& asked = Programs().front();
    const ProgramEntry& startedAfter = Programs().back();
    RunningProgram running(ExeOf(asked));
    ASSERT_TRUE(running.started());
    const HWND window = running.WaitForWindow(asked.caption);
    ASSERT_NE(window, nullptr);
    {
        const AtomsHeld atoms(kUntakenRequests / 2);
        ASSERT_TRUE(atoms.held()) << "the session's atoms never ran out";
        const std::set<LRESULT> answers = AskWithoutTaking(window, kUntakenRequests);

        // Another program registers its window class, which takes an atom.
        RunningProgram other(ExeOf(startedAfter));
        ASSERT_TRUE(other.started());
        const HWND otherWindow = other.WaitForWindow(startedAfter.caption);
        EXPECT_NE(otherWindow, nullptr) << startedAfter.name << " starts after " << kUntakenRequests
                                        << " answers that no client took";
        if (otherWindow) PostMessageA(otherWindow, WM_CLOSE, 0, 0);
        EXPECT_EQ(other.WaitForExit(), 0u);

        const ui::UniqueCom<IAccessible> object = AccessibleOf(window);
        ASSERT_TRUE(object) << "an honest client gets the object";
        EXPECT_EQ(ChildCountOf(*object.get()), static_cast<long>(asked.texts.size()));
        EXPECT_LE(StillWaiting(answers), kMostAnswersWaiting) << "answers still waiting for a client";
    }
    // The About dialog, whose window is of the other kind, alike.
    ChooseAbout(window, asked.aboutPosition);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = AboutDialogOf(window)) != nullptr; })) << "no About dialog";
    const std::set<LRESULT> answers = AskWithoutTaking(dialog, 10 * kMostAnswersWaiting);
    EXPECT_TRUE(AccessibleOf(dialog)) << "an honest client gets the dialog's object";
    EXPECT_LE(StillWaiting(answers), kMostAnswersWaiting) << "the dialog's answers still waiting";

    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForExit(), 0u);
}

}  // namespace

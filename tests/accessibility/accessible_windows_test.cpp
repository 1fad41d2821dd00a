// Each window created in-process and read as an accessibility client reads
// it, through AccessibleObjectFromWindow: the texts of the main windows and
// the About dialog's frames, texts and button, with their roles, names,
// values and places, at the run's DPI and after WM_DPICHANGED; what a point
// hits; and the object cut off once its window has gone.
#include "about/frmAuthor.h"
#include "tests/support/accessibility_reader.h"
#include "tests/support/author_dialog_driver.h"
#include "tests/support/expectations.h"
#include "about/tests/frmAuthor_expected.h"
#include "tests/programs/programs.h"
#include "tests/support/window_test_support.h"
#include "ui/accessible_object.h"
#include "ui/com.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testing_support;
using about::expected::kText1FirstLine;
using about::expected::kText2FirstLine;

using WindowBody = std::function<void(HWND window)>;

// Creates the program's main window, shown, runs the body, and destroys the window.
void WithShown(const ProgramEntry& program, const WindowBody& body) {
    // The WM_QUIT the main window posts is taken, and ends nothing here.
    WithProgramWindowShown(program, SW_SHOWNOACTIVATE, [&](const ProgramWindow& window) { body(window.hwnd()); });
}

// Every method of an object whose window has gone fails the same way.
void ExpectCutOff(IAccessible& object) {
    long count = 0;
    EXPECT_EQ(object.get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(object.get_accName(ChildId(1), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(object.get_accName(ChildId(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
    VARIANT role{};
    EXPECT_EQ(object.get_accRole(ChildId(1), &role), CO_E_OBJNOTCONNECTED);
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object.accLocation(&left, &top, &width, &height, ChildId(1)), CO_E_OBJNOTCONNECTED);
    VARIANT hit{};
    EXPECT_EQ(object.accHitTest(0, 0, &hit), CO_E_OBJNOTCONNECTED);
    IDispatch* parent = nullptr;
    EXPECT_EQ(object.get_accParent(&parent), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(object.accDoDefaultAction(ChildId(1)), CO_E_OBJNOTCONNECTED);
}

class AccessibleMainWindow : public testing::TestWithParam<ProgramEntry> {
protected:
    ClientApartment com_;
};

TEST_P(AccessibleMainWindow, ListsItsTextsWithTheirNamesRolesAndPlaces) {
    const ProgramEntry& tested = GetParam();
    WithShown(tested, [&](HWND window) {
        ExpectTestDpi(window);
        const ui::UniqueCom<IAccessible> object = AccessibleOf(window);
        ASSERT_TRUE(object) << "no accessible object";
        EXPECT_EQ(RoleOf(*object.get()), kClient);
        EXPECT_EQ(NameOf(*object.get()), tested.caption);
        EXPECT_EQ(ChildCountOf(*object.get()), static_cast<long>(tested.texts.size()));
        const std::vector<Element> children = ChildrenOf(*object.get());
        ExpectElements(children, tested.texts, TestDpi(), window);
        for (const Element& child : children) {
            EXPECT_FALSE(child.value.has_value()) << child;
            EXPECT_NE(child.state & STATE_SYSTEM_READONLY, 0) << child;
        }
        EXPECT_EQ(ui::AccessibleObject::LiveCount(), 1) << "one object for the window, asked for once";
        EXPECT_EQ(AccessibleOf(window).get(), object.get()) << "asked again, the window gives the same object";
    });
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0) << "gone with its window";
}

TEST_P(AccessibleMainWindow, AnswersAHitOnATextWithThatText) {
    WithShown(GetParam(), [&](HWND window) {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(window);
        ASSERT_TRUE(object);
        for (const Element& child : ChildrenOf(*object.get()))
            EXPECT_EQ(HitTest(*object.get(), CentreOf(child.location)), child.id) << child;
        const RECT client = OnScreen(window, {0, 0, 1, 1});
        EXPECT_EQ(HitTest(*object.get(), {client.left, client.top}), CHILDID_SELF) << "the client area, on no text";
        RECT frame{};
        GetWindowRect(window, &frame);
        EXPECT_EQ(HitTest(*object.get(), {frame.left - 5, frame.top}), -1) << "outside the window: nothing";
    });
}

TEST_P(AccessibleMainWindow, PlacesItsTextsAtTheDpiOfTheLastWmDpiChanged) {
    const ProgramEntry& tested = GetParam();
    WithShown(tested, [&](HWND window) {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(window);
        ASSERT_TRUE(object);
        AfterEachDpiChange(window, {144, 96},
                           [&](UINT dpi) { ExpectElements(ChildrenOf(*object.get()), tested.texts, dpi, window); });
    });
}

TEST_P(AccessibleMainWindow, IsCutOffOnceItsWindowHasGone) {
    ui::UniqueCom<IAccessible> kept;
    WithShown(GetParam(), [&](HWND window) {
        kept = AccessibleOf(window);
        ASSERT_TRUE(kept);
    });
    ASSERT_TRUE(kept);
    ExpectCutOff(*kept.get());
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 1) << "alive while a client holds it";
    kept.reset();
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0);
}

// What the window answers a client that asks for its object while the window
// is going, after WM_DESTROY, as its children are destroyed.
struct AskedWhileGoing {
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->hwnd == window && sent->message == WM_DESTROY)
            answer = SendMessageA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND window = nullptr;
    static inline LRESULT answer = -1;
};

TEST_P(AccessibleMainWindow, MakesNoObjectForAClientOnceItsWindowIsGoing) {
    AskedWhileGoing::answer = -1;
    HHOOK hook = nullptr;
    WithShown(GetParam(), [&](HWND window) {
        ASSERT_TRUE(AccessibleOf(window)) << "an object while the window is whole";
        AskedWhileGoing::window = window;
        hook = SetWindowsHookExA(WH_CALLWNDPROCRET, &AskedWhileGoing::Hook, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
    });
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(AskedWhileGoing::answer, 0) << "no object, and the system's answer, once WM_DESTROY has come";
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0);
}

// Asks the window for its object `times` times, as a client that never
// takes its answers does, and gives the answers.
std::vector<LRESULT> AskWithoutTaking(HWND window, int times) {
    std::vector<LRESULT> answers;
    for (int time = 0; time < times; ++time)
        answers.push_back(SendMessageA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)));
    return answers;
}

// How many of the answers a client could still take, taking each.
int StillWaiting(const std::vector<LRESULT>& answers) {
    int waiting = 0;
    std::vector<LRESULT> tried;
    for (const LRESULT answer : answers) {
        if (std::find(tried.begin(), tried.end(), answer) != tried.end()) continue;
        tried.push_back(answer);
        waiting += WasWaiting(TakeAnswer(answer)) ? 1 : 0;
    }
    return waiting;
}

TEST_P(AccessibleMainWindow, LeavesNoAnswerWaitingOnceItsWindowHasGone) {
    // What Windows keeps of an answer no client takes is its own.
    if (!UnderWine()) GTEST_SKIP() << "the window takes back the answers that hold an atom, Wine's";
    std::vector<LRESULT> untaken;
    WithShown(GetParam(), [&](HWND window) {
        EXPECT_LE(StillWaiting(AskWithoutTaking(window, 12)), 4) << "at most four wait at a time";
        untaken = AskWithoutTaking(window, 3);
        EXPECT_TRUE(AccessibleOf(window)) << "a client that takes its answer gets the object";
    });
    EXPECT_EQ(StillWaiting(untaken), 0) << "the window took back what no client took";
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0);
}

// What CoInitializeEx is asked on the calling thread while this lives, as
// COM's own spy sees it: the flags of each start, in turn.
class ComStartsSeen final : public IInitializeSpy {
public:
    ComStartsSeen() { registered_ = SUCCEEDED(CoRegisterInitializeSpy(this, &cookie_)); }
    ~ComStartsSeen() {
        if (registered_) CoRevokeInitializeSpy(cookie_);
    }
    ComStartsSeen(const ComStartsSeen&) = delete;
    ComStartsSeen& operator=(const ComStartsSeen&) = delete;

    bool registered() const { return registered_; }
    const std::vector<DWORD>& flags() const { return flags_; }

    // Lives on its thread's stack, longer than COM holds it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IInitializeSpy)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IInitializeSpy*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE PreInitialize(DWORD coInit, DWORD) override {
        flags_.push_back(coInit);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PostInitialize(HRESULT result, DWORD, DWORD) override { return result; }
    HRESULT STDMETHODCALLTYPE PreUninitialize(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostUninitialize(DWORD) override { return S_OK; }

private:
    ULARGE_INTEGER cookie_{};
    bool registered_ = false;
    std::vector<DWORD> flags_;
};

// Runs `body` on a thread of its own, as a program's only thread, and waits for it.
void OnThreadOfItsOwn(const std::function<void()>& body) {
    struct Start {
        static DWORD WINAPI Run(void* body) {
            (*static_cast<const std::function<void()>*>(body))();
            return 0;
        }
    };
    const ui::UniqueKernelHandle thread(
        CreateThread(nullptr, 0, &Start::Run, const_cast<std::function<void()>*>(&body), 0, nullptr));
    ASSERT_TRUE(thread) << "no thread";
    WaitForSingleObject(thread.get(), INFINITE);
}

// The first client's request starts COM on the window's thread as the shell
// asks of a program that may reach its extensions: apartment-threaded, with
// OLE1's DDE off. Wine 8 keeps that flag and does nothing with it, so it is
// read where COM receives it. On a fresh thread, where COM has not yet been
// started by the window layer, ended as a program's ComApartment ends it.
TEST_P(AccessibleMainWindow, StartsComForItsFirstClientApartmentThreadedWithoutOle1Dde) {
    std::vector<DWORD> started;
    bool spied = false;
    OnThreadOfItsOwn([&] {
        const ui::ComApartment program;
        const ClientApartment client;
        const ComStartsSeen spy;
        spied = spy.registered();
        WithShown(GetParam(), [&](HWND window) { EXPECT_TRUE(AccessibleOf(window)) << "no accessible object"; });
        started = spy.flags();
    });
    ASSERT_TRUE(spied) << "no spy on COM's start";
    EXPECT_EQ(started, std::vector<DWORD>{COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE})
        << "the flags of each start of COM, in turn";
}

INSTANTIATE_TEST_SUITE_P(, AccessibleMainWindow, testing::ValuesIn(Programs()), ProgramName());

// The About dialog, opened over a window of the test's own.
class AccessibleAboutDialog : public testing::Test {
protected:
    // Runs the steps while the dialog is open, then closes it with Enter.
    void WhileShown(std::vector<about::testing::Step> steps, bool closeWithEnter = true) {
        const ui::UniqueWindow owner = about::testing::OwnerWindow();
        ASSERT_NE(owner.get(), nullptr);
        if (closeWithEnter) steps.push_back([](HWND) { about::testing::PressEnter(); });
        EXPECT_TRUE(about::testing::WhileOpen([&] { about::ShowAuthorDialog(owner.get()); }, std::move(steps)))
            << "the dialog closes";
        PumpMessages();
    }

    ClientApartment com_;
};

HWND HolderOf(HWND dialog, int id) { return about::testing::ControlOf(dialog, id); }

// The text a text box shows.
std::string TextOf(HWND control) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)), '\0');
    GetWindowTextA(control, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

TEST_F(AccessibleAboutDialog, ListsItsFramesTextsAndButtonWithTheirNamesRolesValuesAndPlaces) {
    WhileShown({[](HWND dialog) {
        ExpectTestDpi(dialog);
        const ui::UniqueCom<IAccessible> object = AccessibleOf(dialog);
        ASSERT_TRUE(object) << "no accessible object";
        EXPECT_EQ(ChildCountOf(*object.get()), 5) << "Picture1 and Command1 are not among them";
        const std::vector<Element> children = ChildrenOf(*object.get());
        ExpectElements(children, about::expected::kElements, TestDpi(), dialog, &HolderOf);
        ASSERT_EQ(children.size(), 5u);

        // A text box's value is the text it shows; frames and the button have none.
        const HWND text1 = about::testing::ControlOf(dialog, about::kText1Id);
        const HWND text2 = about::testing::ControlOf(dialog, about::kText2Id);
        EXPECT_EQ(children[1].value, TextOf(text1));
        EXPECT_EQ(children[3].value, TextOf(text2));
        EXPECT_EQ(children[1].value.value_or("").rfind(std::string(kText1FirstLine) + "\r\n", 0), 0u)
            << children[1];
        EXPECT_EQ(children[3].value.value_or("").rfind(std::string(kText2FirstLine) + "\r\n", 0), 0u)
            << children[3];
        for (const std::size_t index : {0u, 2u, 4u}) EXPECT_FALSE(children[index].value.has_value()) << children[index];

        EXPECT_NE(children[1].state & STATE_SYSTEM_READONLY, 0) << "Text1 cannot be changed";
        EXPECT_NE(children[3].state & STATE_SYSTEM_READONLY, 0) << "Text2 cannot be changed";
        EXPECT_NE(children[3].state & STATE_SYSTEM_FOCUSED, 0) << "Text2 has the focus when the dialog opens";
        EXPECT_NE(children[4].state & STATE_SYSTEM_DEFAULT, 0) << "\"Bye \" is the default button";
    }});
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0) << "gone with the dialog";
}

TEST_F(AccessibleAboutDialog, AnswersAHitWithTheFrontmostElement) {
    WhileShown({[](HWND dialog) {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(dialog);
        ASSERT_TRUE(object);
        const std::vector<Element> children = ChildrenOf(*object.get());
        ASSERT_EQ(children.size(), 5u);
        // A frame's middle lies under its text box; its caption's strip is its own.
        const auto corner = [](const RECT& rect) { return POINT{rect.left + 3, rect.top + 3}; };
        EXPECT_EQ(HitTest(*object.get(), corner(children[0].location)), 1) << "Frame1's caption strip";
        EXPECT_EQ(HitTest(*object.get(), CentreOf(children[0].location)), 2) << "Text1 lies in front of Frame1";
        EXPECT_EQ(HitTest(*object.get(), corner(children[2].location)), 3) << "Frame2's caption strip";
        EXPECT_EQ(HitTest(*object.get(), CentreOf(children[3].location)), 4) << "Text2";
        EXPECT_EQ(HitTest(*object.get(), CentreOf(children[4].location)), 5) << "Bye";
        const RECT client = OnScreen(dialog, {0, 0, 1, 1});
        EXPECT_EQ(HitTest(*object.get(), {client.left, client.top}), CHILDID_SELF) << "on no element";
    }});
}

TEST_F(AccessibleAboutDialog, PlacesItsElementsAtTheDpiOfTheLastWmDpiChanged) {
    WhileShown({[](HWND dialog) {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(dialog);
        ASSERT_TRUE(object);
        AfterEachDpiChange(dialog, {144, 96}, [&](UINT dpi) {
            ExpectElements(ChildrenOf(*object.get()), about::expected::kElements, dpi, dialog, &HolderOf);
        });
    }});
}

TEST_F(AccessibleAboutDialog, MakesNoObjectForAClientOnceItIsGoing) {
    AskedWhileGoing::answer = -1;
    HHOOK hook = nullptr;
    WhileShown({[&](HWND dialog) {
        ASSERT_TRUE(AccessibleOf(dialog)) << "an object while the dialog is open";
        AskedWhileGoing::window = dialog;
        hook = SetWindowsHookExA(WH_CALLWNDPROCRET, &AskedWhileGoing::Hook, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
    }});
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(AskedWhileGoing::answer, 0) << "no object, and the system's answer, once WM_DESTROY has come";
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0);
}

TEST_F(AccessibleAboutDialog, ReportsAHiddenOrDisabledControlAsTheSystemsControlsDo) {
    WhileShown({[](HWND dialog) {
        const ui::UniqueCom<IAccessible> object = AccessibleOf(dialog);
        ASSERT_TRUE(object);
        const HWND text1 = about::testing::ControlOf(dialog, about::kText1Id);
        const HWND frame1 = about::testing::ControlOf(dialog, about::kFrame1Id);
        const ui::UniqueCom<IAccessible> systems = AccessibleOf(text1);
        ASSERT_TRUE(systems);
        constexpr long kSystemsBits = kFocusable | kInvisible | kUnavailable | kReadOnly;
        const auto agree = [&] {
            return (StateOf(*object.get(), 2) & kSystemsBits) == (StateOf(*systems.get(), CHILDID_SELF) & kSystemsBits);
        };

        EnableWindow(text1, FALSE);
        EXPECT_EQ(StateOf(*object.get(), 2), kReadOnly | kUnavailable) << "disabled: it cannot take the focus";
        EXPECT_TRUE(agree()) << "as the edit control's own object reports it";
        EXPECT_EQ(object.get()->accSelect(SELFLAG_TAKEFOCUS, ChildId(2)), S_FALSE) << "not focused";
        EnableWindow(text1, TRUE);
        EXPECT_EQ(StateOf(*object.get(), 2), kReadOnly | kFocusable) << "enabled again";

        ShowWindow(text1, SW_HIDE);
        EXPECT_EQ(StateOf(*object.get(), 2), kReadOnly | kFocusable | kInvisible) << "hidden";
        EXPECT_TRUE(agree()) << "as the edit control's own object reports it";
        ShowWindow(text1, SW_SHOWNA);
        // Frame1 holds Text1, and draws its own caption.
        ShowWindow(frame1, SW_HIDE);
        EXPECT_EQ(StateOf(*object.get(), 1), kInvisible) << "Frame1 hidden";
        EXPECT_EQ(StateOf(*object.get(), 2) & kInvisible, kInvisible) << "Text1, in the hidden frame";
        ShowWindow(frame1, SW_SHOWNA);
        EXPECT_EQ(StateOf(*object.get(), 1), 0) << "Frame1 shown again";
        EXPECT_EQ(StateOf(*object.get(), 2), kReadOnly | kFocusable) << "Text1 shown again";
    }});
}

TEST_F(AccessibleAboutDialog, ByeIsPressedByItsDefaultActionAndTheObjectIsCutOff) {
    ui::UniqueCom<IAccessible> kept;
    WhileShown({[&](HWND dialog) {
                   kept = AccessibleOf(dialog);
                   ASSERT_TRUE(kept);
                   BSTR action = nullptr;
                   ASSERT_EQ(kept.get()->get_accDefaultAction(ChildId(5), &action), S_OK);
                   EXPECT_STREQ(action, L"Press");
                   SysFreeString(action);
                   EXPECT_EQ(kept.get()->accDoDefaultAction(ChildId(5)), S_OK);
               }},
               false);
    ASSERT_TRUE(kept);
    ExpectCutOff(*kept.get());
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 1) << "alive while a client holds it";
    kept.reset();
    EXPECT_EQ(ui::AccessibleObject::LiveCount(), 0);
}

}  // namespace

// docs/techniques.md against the code: each function its tables name makes the
// calls they name, and every path it links is in the repository. The checker
// is first held to small texts, where it must find what is wrong.
#include "guide_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Guide, README and the source files named by table rows are all opened by joining their paths to
// this root.
const fs::path kRoot = REPOSITORY_ROOT;

// Returns nothing when the file cannot be opened, while an empty file gives an empty string, so a
// missing file can be reported as missing. Binary mode keeps the bytes as they are on disk.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Three results rather than two, so that a function that was not found is not mistaken for one
// that was found but lacks the call.
enum class Outcome { MakesTheCall, MakesNoSuchCall, NotDefined };

// One small text to search: the checker looks for the definition of `function` in `source`, and in
// its body for `call`.
struct CallCase {
    const char* name;
    const char* source;
    const char* function;
    const char* call;
    Outcome expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

// Runs the checker's steps in order: blank the source, cut out the body of the function, look for
// the call in that body alone. Blanking has to come first, because the cases with a brace or a
// call inside a string or comment expect such text neither to end a body nor to count as a call.
Outcome Check(const CallCase& c) {
    const std::string code = guide::Blanked(c.source);
    const auto body = guide::DefinitionBody(code, c.function);
    if (!body) return Outcome::NotDefined;
    return guide::Calls(*body, c.call) ? Outcome::MakesTheCall : Outcome::MakesNoSuchCall;
}

class CallFinding : public testing::TestWithParam<CallCase> {};

TEST_P(CallFinding, TellsWhetherTheDefinitionMakesTheCall) { EXPECT_EQ(Check(GetParam()), GetParam().expected); }

// Many cases come in pairs that differ in one point. GetMenuItemCount and MyGetMenu must not pass
// for GetMenu, yet ui::AppendMenuRows must pass for the bare AppendMenuRows. A declaration, or a
// call followed by the block of an if, must not be taken for a definition. The last argument turns
// each name into a test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, CallFinding,
    testing::Values(
        CallCase{"Qualified", "void Main::Attach() {\n    SetMenuItemBitmaps(menu, 0, 0, a, a);\n}\n",
                 "Main::Attach", "SetMenuItemBitmaps", Outcome::MakesTheCall},
        CallCase{"CallMissing", "void Main::Attach() {\n    GetMenu(window);\n}\n", "Main::Attach",
                 "SetMenuItemBitmaps", Outcome::MakesNoSuchCall},
        CallCase{"CallInAnotherFunction", "void Main::Load() { Attach(); }\nvoid Main::Attach() { GetMenu(w); }\n"
                 "void Main::Other() { SetMenuItemBitmaps(m, 0, 0, a, a); }\n",
                 "Main::Attach", "SetMenuItemBitmaps", Outcome::MakesNoSuchCall},
        CallCase{"DeclaredOnly", "class Main {\n    void Attach();\n};\n", "Main::Attach", "GetMenu",
                 Outcome::NotDefined},
        CallCase{"CalledButNotDefined", "void Main::Load() { if (Attach(1)) { GetMenu(w); } }\n", "Attach",
                 "GetMenu", Outcome::NotDefined},
        CallCase{"DefinedAfterItsFirstCall",
                 "void Main::Load() { Attach(); }\nvoid Main::Attach() const { GetMenu(w); }\n",
                 "Main::Attach", "GetMenu", Outcome::MakesTheCall},
        CallCase{"InsideItsClass", "template <class D>\nclass Form {\n    bool Create() override {\n"
                 "        return CreateWindowExA(0, c, t, s, x, y, w, h, p, m, i, this) != nullptr;\n    }\n};\n",
                 "Form::Create", "CreateWindowExA", Outcome::MakesTheCall},
        CallCase{"AnotherClassOfTheSameMethod", "void Other::Create() { CreateWindowExA(); }\n", "Form::Create",
                 "CreateWindowExA", Outcome::NotDefined},
        CallCase{"Template", "template <typename F>\nF LookUp(HMODULE m, const char* n) {\n"
                 "    return reinterpret_cast<F>(GetProcAddress(m, n));\n}\n",
                 "LookUp", "GetProcAddress", Outcome::MakesTheCall},
        CallCase{"NestedBracesAndLambdas", "void F() {\n    auto l = [this](int i) { if (i) { g(i); } };\n"
                 "    for (int i : v) { l(i); }\n    RemoveMenu(m, 0, 0);\n}\n",
                 "F", "RemoveMenu", Outcome::MakesTheCall},
        CallCase{"BraceInAStringEndsNothing",
                 "void F() {\n    Say(\"}\");\n    Say('}');\n    RemoveMenu(m, 0, 0);\n}\n",
                 "F", "RemoveMenu", Outcome::MakesTheCall},
        CallCase{"CallInAComment", "void F() {\n    // RemoveMenu(m, 0, 0);\n    /* RemoveMenu(m, 0, 0); */\n}\n", "F",
                 "RemoveMenu", Outcome::MakesNoSuchCall},
        CallCase{"CallInAString", "void F() {\n    Say(\"RemoveMenu(m)\");\n    Say(R\"x(RemoveMenu(m))x\");\n}\n",
                 "F", "RemoveMenu", Outcome::MakesNoSuchCall},
        CallCase{"DigitSeparatorIsNoQuote", "void F() {\n    Wait(1'000);\n    RemoveMenu(m, 0, 0);\n}\n", "F",
                 "RemoveMenu", Outcome::MakesTheCall},
        CallCase{"LongerNameIsAnotherCall", "void F() { GetMenuItemCount(m); MyGetMenu(w); }\n", "F", "GetMenu",
                 Outcome::MakesNoSuchCall},
        CallCase{"FunctionTakenNotCalled", "void F() { auto p = &GetMenu; }\n", "F", "GetMenu",
                 Outcome::MakesNoSuchCall},
        CallCase{"BareNameMatchesAQualifiedCall", "void F() { ui::AppendMenuRows(m, rows); }\n", "F",
                 "AppendMenuRows", Outcome::MakesTheCall},
        CallCase{"MemberCall", "void F() { images_.Load(); }\n", "F", "images_.Load", Outcome::MakesTheCall},
        CallCase{"TemplateCall", "void F() { auto f = ui::LookUp<Fn>(m, \"X\"); }\n", "F", "ui::LookUp",
                 Outcome::MakesTheCall}),
    [](const testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

constexpr char kFixtureGuide[] = R"(# Fixture

| Step | File | Function | Calls | What happens |
|---|---|---|---|---|
| 1 | [`a.cpp`](../a.cpp) | `A::Load` | `Attach` | holds |
| 2 | `a.cpp` | `A::Attach` | `GetMenu`, `SetMenuItemBitmaps` | lacks its second call |
| 3 | `a.cpp` | `A::Gone` | `GetMenu` | no such function |
| 4 | `b.cpp` | `B::Run` | `Run` | no such file |
| 5 | `a.cpp` | A::Load | `Attach` | names no function in backticks |

| Name | Value |
|---|---|
| `a.cpp` | `not a call table` |
)";

TEST(GuideCallRows, EachFaultIsReportedWithItsLineAndRow) {
    // The only file that exists for the fixture. Its Attach calls GetMenu but not
    // SetMenuItemBitmaps, so row 2 is half right and just the second call may be reported.
    const std::map<std::string, std::string> files = {
        {"a.cpp", "void A::Load() { Attach(); }\nvoid A::Attach() { GetMenu(w); }\n"}};
    // Stands in for the disk: a path that is not in the map gives nothing, which is how row 4
    // comes to name a missing file.
    const auto read = [&](const std::string& path) -> std::optional<std::string> {
        const auto file = files.find(path);
        if (file == files.end()) return std::nullopt;
        return file->second;
    };
    const std::vector<std::string> expected = {
        "fixture.md:6: a.cpp · A::Attach → SetMenuItemBitmaps: the function makes no such call",
        "fixture.md:7: a.cpp · A::Gone: the file does not define this function",
        "fixture.md:8: b.cpp · B::Run: there is no such file",
        "fixture.md:9: the row needs a file, a function and its calls, each in backticks",
    };
    // Whole lists are compared, so a surplus message fails as much as a lacking one. This is what
    // holds row 1 and the second table to silence.
    EXPECT_EQ(guide::CheckCallRows("fixture.md", kFixtureGuide, read), expected);
}

TEST(GuideCallRows, LinksAreTheRelativeTargetsWithoutAnchors) {
    // One link of each kind: an image and a plain path are kept, a path loses its anchor, and a
    // full web address and an anchor within the page are dropped.
    const char text[] = "![Menu](menu.png) [code](../Menu/Main.cpp#L12) [docs](https://example.com/x) "
                        "[here](#tessaly) [readme](../README.md)";
    const std::vector<std::string> expected = {"menu.png", "../Menu/Main.cpp", "../README.md"};
    EXPECT_EQ(guide::RelativeLinks(text), expected);
}

// Loads the real guide afresh for each test that uses it.
class TechniquesGuide : public testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests below can
        // rely on the guide having been read.
        const std::optional<std::string> text = ReadFile(kRoot / "docs" / "techniques.md");
        ASSERT_TRUE(text) << "docs/techniques.md is missing";
        guide_ = *text;
    }

    std::string guide_;
};

TEST_F(TechniquesGuide, EachNamedFunctionMakesTheCallsItsRowNames) {
    const std::vector<guide::CallRow> rows = guide::ReadCallRows(guide_);
    // A table the reader no longer recognises would check nothing.
    for (const char* program : {"Menu/", "Tessaly/", "Caskel/"}) {
        // Stays true once a row has matched, so one row per program is enough. The check is made
        // for each program, since a single table that went unread would otherwise be hidden by the
        // rows of the others.
        bool named = false;
        for (const guide::CallRow& row : rows) named = named || row.file.starts_with(program);
        EXPECT_TRUE(named) << "no call table row names a file in " << program;
    }
    // A file that cannot be opened comes back as nothing, as in the fixture's reader, and so turns
    // into a reported problem instead of ending the test.
    const auto read = [](const std::string& path) { return ReadFile(kRoot / path); };
    // ADD_FAILURE does not stop the test, so one run lists every problem found.
    for (const std::string& problem : guide::CheckCallRows("docs/techniques.md", guide_, read))
        ADD_FAILURE() << problem;
}

TEST_F(TechniquesGuide, LinksOnlyPathsThatExistInTheRepository) {
    for (const std::string& target : guide::RelativeLinks(guide_)) {
        // Links are relative to the guide's own directory. Normalising folds the dots away:
        // ../Menu/Main.cpp becomes docs/../Menu/Main.cpp and then Menu/Main.cpp under the root.
        const fs::path path = (kRoot / "docs" / target).lexically_normal();
        // Works on the text of the paths without touching the disk. A target such as ../../x
        // leaves the root and gives a result that starts with two dots.
        const fs::path inside = path.lexically_relative(kRoot);
        // The test for an empty path must come first, because an empty path has no first element
        // to look at.
        EXPECT_FALSE(inside.empty() || *inside.begin() == "..") << target << " is outside the repository";
        // A separate check, since a path may lie inside the repository by its spelling and still
        // name nothing.
        EXPECT_TRUE(fs::exists(path)) << target << " does not exist";
    }
}

TEST(Readme, LinksTheTechniquesGuide) {
    const std::optional<std::string> readme = ReadFile(kRoot / "README.md");
    ASSERT_TRUE(readme);
    const std::vector<std::string> links = guide::RelativeLinks(*readme);
    // The target is compared as text, so the README has to spell the path exactly like this.
    EXPECT_NE(std::find(links.begin(), links.end(), "docs/techniques.md"), links.end());
}

}  // namespace

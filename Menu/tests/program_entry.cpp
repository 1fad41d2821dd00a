// Menu as the tests across programs see it.
#include "Main.h"
#include "tests/support/program_entry.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

class MenuWindow final : public MainProgramWindow<menu::Main> {
public:
    MenuWindow() = default;

    // File's first item, Open, carries its picture for both states.
    void ExpectLoaded() const override {
        const MenuItem open = ItemAt(GetSubMenu(GetMenu(hwnd()), 0), 0);
        EXPECT_NE(open.unchecked, nullptr) << "the load step attaches the pictures";
        EXPECT_NE(open.checked, nullptr) << "the load step attaches the pictures";
    }
};

// Label1 lies in Frame1 (30, 0), a plain box without caption, which is no
// element: 30 + 60, 0 + 180, 2610 x 600 -> 6, 12, 174 x 40.
const ExpectedElement kTexts[] = {
    {"Check the new menu created by Quorvel", kStaticText, {"Label1", {90, 180, 2610, 600}, {6, 12, 180, 52}}},
};

}  // namespace

ProgramEntry MenuEntry() { return {"Menu", "Bitmap menu demo", 2, &CreateProgramWindow<MenuWindow>, kTexts}; }

}  // namespace testing_support

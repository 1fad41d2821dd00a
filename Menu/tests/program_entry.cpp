// Menu as the tests across programs see it.
#include "Main.h"
#include "Main_expected.h"
#include "tests/support/program_entry.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

class MenuWindow final : public MainProgramWindow<menu::Main> {
public:
    MenuWindow() = default;

    // File's first item, Open, carries its picture for both states: a
    // bitmap that still exists.
    void ExpectLoaded() const override {
        const MenuItem open = ItemAt(GetSubMenu(GetMenu(hwnd()), 0), 0);
        EXPECT_NE(open.unchecked, nullptr) << "the load step attaches the pictures";
        EXPECT_NE(open.checked, nullptr) << "the load step attaches the pictures";
        EXPECT_EQ(GetObjectType(open.unchecked), static_cast<DWORD>(OBJ_BITMAP)) << "the picture is deleted";
        EXPECT_EQ(GetObjectType(open.checked), static_cast<DWORD>(OBJ_BITMAP)) << "the picture is deleted";
    }
};

}  // namespace

ProgramEntry MenuEntry() {
    return {"Menu", menu::expected::kCaption, 2, &CreateProgramWindow<MenuWindow>,
            [](int show) { return ui::RunProgram<menu::Main>(show); }, menu::expected::kTexts};
}

}  // namespace testing_support

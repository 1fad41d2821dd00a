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

    // File's first item, Open, carries its picture for both states.
    void ExpectLoaded() const override {
        const MenuItem open = ItemAt(GetSubMenu(GetMenu(hwnd()), 0), 0);
        EXPECT_NE(open.unchecked, nullptr) << "the load step attaches the pictures";
        EXPECT_NE(open.checked, nullptr) << "the load step attaches the pictures";
    }
};

}  // namespace

ProgramEntry MenuEntry() {
    return {"Menu", menu::expected::kCaption, 2, &CreateProgramWindow<MenuWindow>, menu::expected::kTexts};
}

}  // namespace testing_support

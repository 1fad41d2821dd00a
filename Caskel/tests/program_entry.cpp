// Caskel as the tests across programs see it.
#include "frmMain.h"
#include "frmMain_expected.h"
#include "tests/support/program_entry.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

class CaskelWindow final : public MainProgramWindow<caskel::frmMain> {
public:
    CaskelWindow() = default;

    // The system menu ends with the menu bar's second item, File.
    void ExpectLoaded() const override {
        const HMENU system = GetSystemMenu(hwnd(), FALSE);
        EXPECT_EQ(GetSubMenu(system, GetMenuItemCount(system) - 1), GetSubMenu(GetMenu(hwnd()), 1))
            << "the load step appends File to the system menu";
    }
};

}  // namespace

ProgramEntry CaskelEntry() {
    using namespace caskel::expected;
    return {"Caskel", kCaption, 0, &CreateProgramWindow<CaskelWindow>,
            [](int show) { return ui::RunProgram<caskel::frmMain>(show); }, kTexts};
}

}  // namespace testing_support

// Caskel as the tests across programs see it.
#include "frmMain.h"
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

constexpr FontLook kBoldFont{"MS Sans Serif", 825, 11, FW_BOLD};

// Top to bottom, though the window's table lists Label2 first:
//   Label1  120,  45, its text "Caskel" in bold -> 8, 3, 38 x 13 (its extent)
//   Label2  180, 465, 2790 x 1155               -> 12, 31, 186 x 77
const ExpectedElement kTexts[] = {
    {"Caskel", kStaticText, {"Label1", {120, 45, 1680, 195}, {8, 3, 46, 16}}, 0, &kBoldFont},
    {"This program shows how to add menu items to a window's system menu with Windows API calls. "
     "Click on the icon on the title bar to see the new menu items along with some existing ones.",
     kStaticText, {"Label2", {180, 465, 2790, 1155}, {12, 31, 198, 108}}},
};

}  // namespace

ProgramEntry CaskelEntry() { return {"Caskel", "System Menu", 0, &CreateProgramWindow<CaskelWindow>, kTexts}; }

}  // namespace testing_support

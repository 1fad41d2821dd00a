// The programs, as the release zip unpacks them, start and end cleanly.
#include "tests/support/program_runner.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// Starts each program from the unpacked package's folder, waits for its window, asks it to close
// and expects exit code 0.
const wchar_t* const kPrograms[] = {PROGRAM_NAMES};

class UnpackedProgram : public testing::TestWithParam<const wchar_t*> {};

TEST_P(UnpackedProgram, StartsAndEndsCleanly) {
    RunningProgram program(BinFolder() + L"\\unpacked\\" + PACKAGE_FOLDER + L"\\" + GetParam() + L".exe");
    ASSERT_TRUE(program.started());
    const HWND window = program.WaitForWindow(nullptr);
    // The test must stop here without a window: PostMessageA with a null handle posts to the
    // calling thread, not to the program.
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, UnpackedProgram, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return Narrow(info.param); });

}  // namespace

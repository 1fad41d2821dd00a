// The hardening at run time, in an exe built as the programs are: a buffer
// overrun on the stack, or through a memcpy whose buffer's size the compiler
// knows, ends the program at once with STATUS_STACK_BUFFER_OVERRUN; and the
// stack protector's guard is seeded anew at each start.
#include "tests/support/program_runner.h"
#include "tests/support/window_test_support.h"
#include "ui/handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace {

using namespace testing_support;

constexpr DWORD kStackBufferOverrun = 0xC0000409;

// The exit code of overrun.exe run with the argument, once it has ended.
std::optional<DWORD> ExitCodeOfOverrun(const std::wstring& argument) {
    const std::wstring exe = BinFolder() + L"\\overrun.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + argument;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return std::nullopt;
    const ui::UniqueKernelHandle process(started.hProcess);
    const ui::UniqueKernelHandle thread(started.hThread);
    if (WaitForSingleObject(process.get(), kExitTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        return std::nullopt;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
}

class Overrun : public testing::TestWithParam<const wchar_t*> {};

TEST_P(Overrun, EndsTheProgramAtOnce) {
    const std::optional<DWORD> exitCode = ExitCodeOfOverrun(GetParam());
    ASSERT_TRUE(exitCode) << "overrun.exe did not start, or did not end";
    EXPECT_EQ(*exitCode, kStackBufferOverrun) << "exit code 0x" << std::hex << *exitCode;
}

INSTANTIATE_TEST_SUITE_P(Buffers, Overrun, testing::Values(L"stack", L"copy"), [](const auto& info) {
    return Narrow(info.param);
});

TEST(StackGuard, IsSeededAnewAtEachStart) {
    const std::optional<DWORD> first = ExitCodeOfOverrun(L"guard");
    const std::optional<DWORD> second = ExitCodeOfOverrun(L"guard");
    ASSERT_TRUE(first && second) << "overrun.exe did not start, or did not end";
    EXPECT_NE(*first, 0u);
    EXPECT_NE(*first, *second) << "the same guard twice: 0x" << std::hex << *first;
}

}  // namespace

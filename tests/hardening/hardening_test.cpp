// The hardening at run time, in an exe built as the programs are: a buffer
// overrun on the stack, or through a memcpy whose buffer's size the compiler
// knows, ends the program at once with STATUS_STACK_BUFFER_OVERRUN, running
// none of its DLLs' detach code; and the stack protector's guard is seeded
// anew at each start.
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

struct Ended {
    DWORD exitCode;
    bool detachCodeRan;  // exit_mark.dll left its mark: the process ended by ExitProcess's road
};

// How overrun.exe, run with the argument, ended.
std::optional<Ended> RunOverrun(const std::wstring& argument) {
    const TempFolder folder(L"menu-demos-exit-mark");
    const std::wstring mark = folder.File(L"detached");
    SetEnvironmentVariableW(L"MENU_DEMOS_EXIT_MARK", mark.c_str());  // the child inherits it
    const std::wstring exe = BinFolder() + L"\\overrun.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + argument;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    const BOOL created = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &started);
    SetEnvironmentVariableW(L"MENU_DEMOS_EXIT_MARK", nullptr);
    if (!created) return std::nullopt;
    const ui::UniqueKernelHandle process(started.hProcess);
    const ui::UniqueKernelHandle thread(started.hThread);
    if (WaitForSingleObject(process.get(), kExitTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        return std::nullopt;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    return Ended{exitCode, GetFileAttributesW(mark.c_str()) != INVALID_FILE_ATTRIBUTES};
}

class Overrun : public testing::TestWithParam<const wchar_t*> {};

// As Windows ends a process whose stack is smashed: at once, with no exit
// handler and no DLL's detach code run on the corrupted stack (ExitProcess
// would run them).
TEST_P(Overrun, EndsTheProgramAtOnceRunningNoDetachCode) {
    const std::optional<Ended> returned = RunOverrun(L"none");
    ASSERT_TRUE(returned) << "overrun.exe did not start, or did not end";
    ASSERT_EQ(returned->exitCode, 0u);
    ASSERT_TRUE(returned->detachCodeRan) << "no mark even from a program that returns from WinMain";

    const std::optional<Ended> overrun = RunOverrun(GetParam());
    ASSERT_TRUE(overrun) << "overrun.exe did not start, or did not end";
    EXPECT_EQ(overrun->exitCode, kStackBufferOverrun) << "exit code 0x" << std::hex << overrun->exitCode;
    EXPECT_FALSE(overrun->detachCodeRan) << "the DLLs' detach code ran as the process ended";
}

INSTANTIATE_TEST_SUITE_P(Buffers, Overrun, testing::Values(L"stack", L"copy"), [](const auto& info) {
    return Narrow(info.param);
});

TEST(StackGuard, IsSeededAnewAtEachStart) {
    const std::optional<Ended> first = RunOverrun(L"guard");
    const std::optional<Ended> second = RunOverrun(L"guard");
    ASSERT_TRUE(first && second) << "overrun.exe did not start, or did not end";
    EXPECT_NE(first->exitCode, 0u);
    EXPECT_NE(first->exitCode, second->exitCode) << "the same guard twice: 0x" << std::hex << first->exitCode;
}

}  // namespace

// The real Tessaly.exe, started beside a URL.txt of the test's own.
#include "odd_link_files.h"
#include "tests/support/program_runner.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

constexpr char kCaption[] = "Dynamic Menu";

// Tessaly and the recorder, copied into a folder of their own.
class TessalyProgram : public testing::Test {
protected:
    // The program's folder has a name outside the ANSI code page: it must
    // still find its URL.txt. The recorder's stays ANSI, as targets are.
    TessalyProgram() : program_(L"tessaly-\u0416\u4E2D"), targets_(L"tessaly-targets") {
        CopyFileW((BinFolder() + L"\\Tessaly.exe").c_str(), program_.File(L"Tessaly.exe").c_str(), FALSE);
        CopyFileW((BinFolder() + L"\\recorder.exe").c_str(), targets_.File(L"recorder.exe").c_str(), FALSE);
    }

    std::string Recorder() const { return Narrow(targets_.File(L"recorder.exe")); }

    // The command lines the recorder was started with, one per start.
    std::vector<std::wstring> Recorded() const {
        std::vector<std::wstring> lines;
        HANDLE file = CreateFileW(targets_.File(L"recorder.exe.log").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return lines;
        ui::UniqueKernelHandle closer(file);
        std::wstring text(1 << 16, L'\0');
        DWORD read = 0;
        ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
        text.resize(read / sizeof(wchar_t));
        for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // Waits until the recorder has been started `count` times in all.
    std::vector<std::wstring> WaitForRecords(std::size_t count) const {
        for (int tries = 0; tries < 100 && Recorded().size() < count; ++tries) Sleep(50);
        Sleep(300);  // and a little longer, to see any extra start
        return Recorded();
    }

    TempFolder program_;
    TempFolder targets_;
};

int ArgumentCount(const std::wstring& commandLine) {
    int count = 0;
    LocalFree(CommandLineToArgvW(commandLine.c_str(), &count));
    return count;
}

// Opens Links from the keyboard and chooses its item at `position`
// (counted from the first item after the fixed separator).
void ChooseLink(HWND window, int position) {
    PostMenuKey(window, 0);           // Alt: "About The Author" is selected
    PostVirtualKey(window, VK_RIGHT);  // then Links
    PostVirtualKey(window, VK_DOWN);   // opens it, on its first item
    for (int step = 0; step < position; ++step) PostVirtualKey(window, VK_DOWN);
    PostVirtualKey(window, VK_RETURN);
}

TEST_F(TessalyProgram, ChosenLinkStartsItsTargetOnceWithNoArgument) {
    program_.Write(L"URL.txt", "Record," + Recorder() + "\r\n");
    RunningProgram tessaly(program_.File(L"Tessaly.exe"));
    ASSERT_TRUE(tessaly.started());
    const HWND window = tessaly.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    ChooseLink(window, 0);
    const std::vector<std::wstring> records = WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(ArgumentCount(records.front()), 1) << Narrow(records.front()) << ": the program's name and nothing else";

    ChooseLink(window, 0);
    EXPECT_EQ(WaitForRecords(2).size(), 2u) << "each choice opens the target again";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tessaly.WaitForExit(), 0u);
}

TEST_F(TessalyProgram, TargetThatCannotBeOpenedLeavesTheWindowAsItWas) {
    program_.Write(L"URL.txt", "Missing," + Narrow(targets_.File(L"missing.exe")) + "\r\nRecord," + Recorder());
    RunningProgram tessaly(program_.File(L"Tessaly.exe"));
    const HWND window = tessaly.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    ChooseLink(window, 0);
    Sleep(500);
    EXPECT_TRUE(tessaly.Responds(window));
    EXPECT_FALSE(tessaly.ShowsAnotherWindow(window)) << "no message of the program's own";

    ChooseLink(window, 1);
    EXPECT_EQ(WaitForRecords(1).size(), 1u) << "the other items still work";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tessaly.WaitForExit(), 0u);
}

// A full Links menu takes Wine some 20 s to build.
constexpr DWORD kFullListTimeoutMs = 120000;

class OddLinkFiles : public TessalyProgram, public testing::WithParamInterface<tessaly::OddListCase> {};

TEST_P(OddLinkFiles, StartShowTheWindowAndEndCleanly) {
    const ui::UniqueKernelHandle held = tessaly::LayOut(program_, GetParam());
    RunningProgram tessaly(program_.File(L"Tessaly.exe"));
    ASSERT_TRUE(tessaly.started());
    const HWND window = tessaly.WaitForWindow(kCaption, kFullListTimeoutMs);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(tessaly.Responds(window));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tessaly.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, OddLinkFiles, testing::ValuesIn(tessaly::OddListCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

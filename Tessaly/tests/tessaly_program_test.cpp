// The real Tessaly.exe, started beside a URL.txt of the test's own.
#include "frmMain_expected.h"
#include "odd_link_files.h"
#include "tests/support/program_runner.h"
#include "tests/support/wait.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

using namespace testing_support;

using tessaly::expected::kCaption;
constexpr int kShowCommandShow = 5;  // SW_SHOW, as the open request must give it
// Long enough for a stray start of the target, or a window, to have come.
constexpr DWORD kQuietPeriodMs = 500;

// One start of the recorder, as it logged it.
struct Start {
    std::wstring commandLine;
    std::wstring directory;
    std::wstring show;  // the show command, or "none"

    static Start FromLine(const std::wstring& line) {
        const std::size_t first = line.find(L'\t');
        const std::size_t second = line.find(L'\t', first + 1);
        if (second == std::wstring::npos) return {line};
        return {line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
    }
};

// The starts of a recorder logged in its log so far, one per start.
std::vector<Start> RecordedIn(const std::wstring& log) {
    std::vector<Start> starts;
    const ui::UniqueFile file(
        CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return starts;
    std::wstring text(1 << 16, L'\0');
    DWORD read = 0;
    ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
    text.resize(read / sizeof(wchar_t));
    for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        starts.push_back(Start::FromLine(text.substr(start, end - start)));
    return starts;
}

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

    // The starts of the recorder logged so far, one per start.
    std::vector<Start> Recorded() const { return RecordedIn(targets_.File(L"recorder.exe.log")); }

    // The starts logged once there are `count` of them, or all there are
    // when the wait runs out.
    std::vector<Start> WaitForStarts(std::size_t count) const {
        WaitUntil([&] { return Recorded().size() >= count; });
        return Recorded();
    }

    // The starts logged a while after the last one came, the one fixed wait:
    // for showing that no other start follows.
    std::vector<Start> StartsAfterAQuietPeriod() const {
        QuietPeriod(kQuietPeriodMs);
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
    PostMenuKey(window, 0);             // Alt: "About The Author" is selected
    PostVirtualKey(window, VK_RIGHT);   // then Links
    OpenPopupWithKey(window, VK_DOWN);  // opens it, on its first item
    for (int step = 0; step < position; ++step) PostVirtualKey(window, VK_DOWN);
    PostVirtualKey(window, VK_RETURN);
}

TEST_F(TessalyProgram, ChosenLinkStartsItsTargetOnceShownWithNoArgumentWhereTheProgramRuns) {
    // A folder named "0" beside the program: a stray directory "0" in the
    // open request would take effect there rather than be ignored.
    CreateDirectoryW(program_.File(L"0").c_str(), nullptr);
    program_.Write(L"URL.txt", "Record," + Recorder() + "\r\n");
    RunningProgram tessaly(program_.File(L"Tessaly.exe"));
    ASSERT_TRUE(tessaly.started());
    const HWND window = tessaly.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    ChooseLink(window, 0);
    ASSERT_EQ(WaitForStarts(1).size(), 1u) << "the target is started";
    const std::vector<Start> starts = StartsAfterAQuietPeriod();
    ASSERT_EQ(starts.size(), 1u) << "and only once";
    const Start& start = starts.front();
    EXPECT_EQ(ArgumentCount(start.commandLine), 1) << Narrow(start.commandLine)
                                                   << ": the program's name and nothing else";
    // The program runs in its own folder (the runner starts it there); the
    // shell starts a target without a directory of its own in its caller's.
    EXPECT_EQ(Narrow(start.directory), Narrow(program_.path()));
    EXPECT_EQ(start.show, std::to_wstring(kShowCommandShow)) << "shown with SW_SHOW";

    ChooseLink(window, 0);
    EXPECT_EQ(WaitForStarts(2).size(), 2u) << "each choice opens the target again";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tessaly.WaitForExit(), 0u);
}

// URL.txt written by an editor today: UTF-8, or UTF-16 with its mark. The
// recorder lies in a folder whose name no ANSI code page holds whole.
struct UnicodeList {
    const char* name;
    std::string (*encode)(const std::wstring& text);
};

void PrintTo(const UnicodeList& list, std::ostream* out) { *out << list.name; }

std::string Utf16WithMark(const std::wstring& text) {
    return "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

class TargetOutsideTheAnsiCodePage : public TessalyProgram, public testing::WithParamInterface<UnicodeList> {};

TEST_P(TargetOutsideTheAnsiCodePage, OpensOnce) {
    const TempFolder links(L"tessaly-\u0421\u0441\u044B\u043B\u043A\u0438-\u4E2D\u6587");
    ASSERT_TRUE(CopyFileW((BinFolder() + L"\\recorder.exe").c_str(), links.File(L"recorder.exe").c_str(), FALSE));
    program_.Write(L"URL.txt", GetParam().encode(L"\u4E2D\u6587," + links.File(L"recorder.exe") + L"\r\n"));
    RunningProgram tessaly(program_.File(L"Tessaly.exe"));
    const HWND window = tessaly.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    ChooseLink(window, 0);
    const std::wstring log = links.File(L"recorder.exe.log");
    EXPECT_TRUE(WaitUntil([&] { return GetFileAttributesW(log.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        << "the recorder in " << Narrow(links.path()) << " was not started";
    QuietPeriod(kQuietPeriodMs);
    EXPECT_EQ(RecordedIn(log).size(), 1u) << "started once";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tessaly.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, TargetOutsideTheAnsiCodePage,
                         testing::Values(UnicodeList{"Utf8", [](const std::wstring& text) { return Narrow(text); }},
                                         UnicodeList{"Utf16", &Utf16WithMark}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TessalyProgram, TargetThatCannotBeOpenedLeavesTheWindowAsItWas) {
    program_.Write(L"URL.txt", "Missing," + Narrow(targets_.File(L"missing.exe")) + "\r\nRecord," + Recorder());
    RunningProgram tessaly(program_.File(L"Tessaly.exe"));
    const HWND window = tessaly.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    ChooseLink(window, 0);
    ASSERT_TRUE(RoundTrip(window)) << "the choice has been handled";
    QuietPeriod(kQuietPeriodMs);
    EXPECT_TRUE(tessaly.Responds(window));
    EXPECT_FALSE(tessaly.ShowsAnotherWindow(window)) << "no message of the program's own";

    ChooseLink(window, 1);
    EXPECT_EQ(WaitForStarts(1).size(), 1u) << "the other items still work";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tessaly.WaitForExit(), 0u);
}

// Targets at the edges of what the shell may be handed, chosen in the real
// program. Wine's shell takes 971 characters (one more overruns its stack),
// Windows' the longest URL, 2,083; a quote would pass arguments.
struct EdgeTarget {
    const char* name;
    // The target; a recorder it names is copied into `folder`.
    std::wstring (*target)(const TempFolder& folder);
    bool starts;  // under Wine
};

void PrintTo(const EdgeTarget& edge, std::ostream* out) { *out << edge.name; }

// A copy of the recorder in `folder`, named by a path `length` characters
// long (at least its shortest): "\." steps name the folder again, and the
// copy's name takes one letter more where they cannot make up the length.
std::wstring RecorderAt(const TempFolder& folder, std::size_t length) {
    std::wstring name = L"recorder.exe";
    const std::size_t shortest = folder.path().size() + 1 + name.size();
    if (length > shortest && (length - shortest) % 2) name = L"recorderx.exe";
    CopyFileW((BinFolder() + L"\\recorder.exe").c_str(), folder.File(name).c_str(), FALSE);
    std::wstring path = folder.path();
    while (path.size() + 1 + name.size() < length) path += L"\\.";
    return path + L"\\" + name;
}

std::wstring UrlOf(std::size_t length) {
    const std::wstring start = L"https://example.invalid/";
    return start + std::wstring(length - start.size(), L'a');
}

// The starts logged by the recorders in the folder, whatever their names.
std::size_t StartsIn(const TempFolder& folder) {
    std::size_t starts = 0;
    for (const wchar_t* log : {L"recorder.exe.log", L"recorderx.exe.log"}) starts += RecordedIn(folder.File(log)).size();
    return starts;
}

const EdgeTarget kEdgeTargets[] = {
    {"RecorderAtTheLengthWineTakes", [](const TempFolder& folder) { return RecorderAt(folder, 971); }, true},
    {"RecorderOneLonger", [](const TempFolder& folder) { return RecorderAt(folder, 972); }, false},
    {"UrlAtTheLengthWindowsTakes", [](const TempFolder&) { return UrlOf(2083); }, false},
    {"UrlOneLonger", [](const TempFolder&) { return UrlOf(2084); }, false},
    {"RecorderWithArguments", [](const TempFolder& folder) { return RecorderAt(folder, 0) + L"\" second \"third"; },
     false},
};

class EdgeTargets : public TessalyProgram, public testing::WithParamInterface<EdgeTarget> {};

TEST_P(EdgeTargets, OpenWhatTheShellTakesAndLeaveTheProgramRunning) {
    const TempFolder edge(L"tessaly-edge");
    const std::wstring target = GetParam().target(edge);
    program_.Write(L"URL.txt", Narrow(L"Edge," + target + L"\r\nRecord,") + Recorder() + "\r\n");
    RunningProgram tessaly(program_.File(L"Tessaly.exe"));
    const HWND window = tessaly.WaitForWindow(kCaption);
    ASSERT_NE(window, nullptr);

    ChooseLink(window, 0);
    ASSERT_TRUE(RoundTrip(window)) << "the program lives on after the choice";
    if (GetParam().starts) {
        EXPECT_TRUE(WaitUntil([&] { return StartsIn(edge) == 1; }))
            << "a target of " << target.size() << " characters is started";
    } else {
        QuietPeriod(kQuietPeriodMs);
        EXPECT_EQ(StartsIn(edge), 0u) << "nothing is started";
    }
    EXPECT_TRUE(tessaly.Responds(window));
    ChooseLink(window, 1);
    EXPECT_EQ(WaitForStarts(1).size(), 1u) << "the next item still opens its target";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tessaly.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, EdgeTargets, testing::ValuesIn(kEdgeTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// A full Links menu takes Wine some 20 s to build on a quiet machine, and
// minutes on a loaded one; the build gives these cases ten minutes.
constexpr DWORD kFullListTimeoutMs = 480000;

class OddLinkFiles : public TessalyProgram, public testing::WithParamInterface<tessaly::OddListCase> {};

// Whatever the file, the program writes nothing beside itself: no URL.txt
// where there was none, no other file, no change to the one there.
TEST_P(OddLinkFiles, StartShowTheWindowEndCleanlyAndLeaveTheFolderAsItWas) {
    std::string before;
    {
        const ui::UniqueFile held = tessaly::LayOut(program_, GetParam());
        before = tessaly::FolderListing(program_.path());
        RunningProgram tessaly(program_.File(L"Tessaly.exe"));
        ASSERT_TRUE(tessaly.started());
        const HWND window = tessaly.WaitForWindow(kCaption, kFullListTimeoutMs);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(tessaly.Responds(window));
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(tessaly.WaitForExit(), 0u);
    }
    EXPECT_EQ(tessaly::FolderListing(program_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, OddLinkFiles, testing::ValuesIn(tessaly::OddListCases()),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef UNIX_LINK_SOURCES
// URL.txt as sources that are no disk files, as Wine's Z: drive shows what
// Unix has (laid out by the build): the program beside each shows its window
// once it has read what it may, and can be closed.
class TessalyOverUnixSource : public testing::Test {
protected:
    std::wstring Beside(const wchar_t* source) {
        const std::wstring folder = std::wstring(UNIX_LINK_SOURCES) + L"\\" + source;
        CopyFileW((BinFolder() + L"\\Tessaly.exe").c_str(), (folder + L"\\Tessaly.exe").c_str(), FALSE);
        return folder + L"\\Tessaly.exe";
    }

    void ExpectShownAndClosed(const std::wstring& exe) {
        RunningProgram tessaly(exe);
        ASSERT_TRUE(tessaly.started());
        const HWND window = tessaly.WaitForWindow(kCaption);
        ASSERT_NE(window, nullptr) << "no window over the source";
        EXPECT_TRUE(tessaly.Responds(window));
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(tessaly.WaitForExit(), 0u);
    }
};

// The test writes a line and stays silent, holding the FIFO open (for
// reading too, so that its open waits for no reader).
TEST_F(TessalyOverUnixSource, ShowsTheWindowOverAPipeThatStaysSilent) {
    const std::wstring exe = Beside(L"program-fifo");
    const std::wstring fifo = std::wstring(UNIX_LINK_SOURCES) + L"\\program-fifo\\URL.txt";
    const ui::UniqueFile writer(CreateFileW(fifo.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer) << "the FIFO could not be opened";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer.get(), "Home,x\r\n", 8, &written, nullptr));
    ExpectShownAndClosed(exe);
}

TEST_F(TessalyOverUnixSource, ShowsTheWindowOverADeviceThatNeverEnds) { ExpectShownAndClosed(Beside(L"zero")); }
#endif

}  // namespace

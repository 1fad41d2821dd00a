// URL.txt found and read through the system's file calls: where it lies,
// how it is opened, and how its reading ends, whatever the file system
// answers. Where Wine can answer as Windows does (a file that is missing,
// held by another program, a pipe, a device), the real calls; where it
// cannot (a read that fails, a program's path at the edge of MAX_PATH), a
// stand-in for the one call, as Windows answers it.
#include "link_file.h"
#include "link_text.h"
#include "odd_link_files.h"
#include "tests/support/scoped_note.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaly {
namespace {

using namespace testing_support;
using namespace std::literals;

std::vector<LinkEntry> ReadEntries(const std::wstring& path, const LinkFileCalls& calls = {}) {
    std::vector<LinkEntry> entries;
    ReadLinkFile(path, [&](int, const LinkEntry& entry) { entries.push_back(entry); }, calls);
    return entries;
}

TEST(LinkFile, IsFoundInAFolderWhoseNameIsOutsideTheAnsiCodePage) {
    const TempFolder folder(L"menu-demos-\u0416\u4E2D\u05D0");
    folder.Write(L"URL.txt", "Home,x\r\n");
    std::vector<LinkEntry> entries;
    ReadLinkFile(folder.File(L"URL.txt"), [&](int, const LinkEntry& entry) { entries.push_back(entry); });
    EXPECT_EQ(entries, (std::vector<LinkEntry>{{u"Home", u"x"}}));
}

TEST(LinkFile, LiesBesideTheProgram) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring expected(program);
    expected.resize(expected.find_last_of(L'\\'));
    EXPECT_EQ(Narrow(LinkListBesideProgram()), Narrow(expected + L"\\URL.txt"));
}

// Without a folder in the program's path there is no list to read: not
// "\URL.txt", which would be the root of the current drive.
TEST(LinkFile, IsNoneWhenTheProgramsPathNamesNoFolder) {
    EXPECT_EQ(Narrow(LinkListBeside(L"C:\\Programs\\Tessaly.exe")), "C:\\Programs\\URL.txt");
    EXPECT_EQ(Narrow(LinkListBeside(L"\\\\server\\share\\Tessaly.exe")), "\\\\server\\share\\URL.txt");
    EXPECT_EQ(LinkListBeside(L""), L"") << "the system gave no path";
    EXPECT_EQ(LinkListBeside(L"Tessaly.exe"), L"");

    std::vector<LinkEntry> entries;
    ReadLinkFile(L"", [&](int, const LinkEntry& entry) { entries.push_back(entry); });
    EXPECT_TRUE(entries.empty());
}

// A path of MAX_PATH characters or more is named in its long form, which the
// file functions take whatever the system's support for long paths.
TEST(LinkFile, BesideAProgramInADeepFolderIsNamedInItsLongForm) {
    const std::wstring deep = L"\\" + std::wstring(150, L'd') + L"\\" + std::wstring(150, L'e');
    EXPECT_EQ(Narrow(LinkListBeside(L"C:" + deep + L"\\Tessaly.exe")), Narrow(L"\\\\?\\C:" + deep + L"\\URL.txt"));
    EXPECT_EQ(Narrow(LinkListBeside(L"\\\\server\\share" + deep + L"\\Tessaly.exe")),
              Narrow(L"\\\\?\\UNC\\server\\share" + deep + L"\\URL.txt"));
    EXPECT_EQ(Narrow(LinkListBeside(L"\\\\?\\C:" + deep + L"\\Tessaly.exe")), Narrow(L"\\\\?\\C:" + deep + L"\\URL.txt"))
        << "a path in its long form already";
    const std::wstring justShort = L"C:\\" + std::wstring(247, L's');  // 250 characters; 258 with "\\URL.txt"
    EXPECT_EQ(Narrow(LinkListBeside(justShort + L"\\Tessaly.exe")), Narrow(justShort + L"\\URL.txt"));
}

// A folder whose path is longer than MAX_PATH, two levels below a folder of
// its own in the temporary folder, made and removed in the long form. (Not
// a TempFolder: Wine 8's SHFileOperation, given so long a path inside the
// folder it removes, empties its caller's current folder instead.)
class DeepFolder {
public:
    DeepFolder() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        std::wstring path = std::wstring(temp) + L"menu-demos-deep-" + std::to_wstring(GetCurrentProcessId());
        for (const std::wstring& name : {std::wstring(), std::wstring(150, L'd'), std::wstring(150, L'e')}) {
            if (!name.empty()) path += L"\\" + name;
            if (!CreateDirectoryW(LongForm(path).c_str(), nullptr)) return;
            made_.push_back(path);
        }
    }
    ~DeepFolder() {
        if (made()) DeleteFileW(LongForm(File(L"URL.txt")).c_str());
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder) RemoveDirectoryW(LongForm(*folder).c_str());
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    bool made() const { return made_.size() == 3; }
    std::wstring File(const std::wstring& name) const { return made_.back() + L"\\" + name; }
    static std::wstring LongForm(const std::wstring& path) { return L"\\\\?\\" + path; }

private:
    std::vector<std::wstring> made_;
};

// The list beside a program in a folder whose path is longer than MAX_PATH.
// (Wine 8 cannot start a program from such a folder: CreateProcessW fails
// with ERROR_NOACCESS. So the program's reading is tried here.)
TEST(LinkFile, IsReadFromAFolderLongerThanMaxPath) {
    const DeepFolder deep;
    ASSERT_TRUE(deep.made());
    const std::wstring program = deep.File(L"Tessaly.exe");
    ASSERT_GT(program.size(), static_cast<std::size_t>(MAX_PATH));
    {
        const std::string list = "Home,x\r\n";
        const ui::UniqueFile file(CreateFileW(DeepFolder::LongForm(deep.File(L"URL.txt")).c_str(), GENERIC_WRITE, 0,
                                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.get(), list.data(), static_cast<DWORD>(list.size()), &written, nullptr));
    }
    std::vector<LinkEntry> entries;
    ReadLinkFile(LinkListBeside(program), [&](int, const LinkEntry& entry) { entries.push_back(entry); });
    EXPECT_EQ(entries, (std::vector<LinkEntry>{{u"Home", u"x"}}));
}

// GetModuleFileNameW as Windows (since Vista) answers for a program at
// `programPath`: a path that does not fit the buffer is cut to it, its NUL
// included, and the buffer's size given, with ERROR_INSUFFICIENT_BUFFER.
std::wstring programPath;

DWORD WINAPI ModuleFileNameOfTheProgram(HMODULE, LPWSTR buffer, DWORD size) {
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::size_t copied = std::min<std::size_t>(programPath.size(), size - 1);
    programPath.copy(buffer, copied);
    buffer[copied] = L'\0';
    if (copied < programPath.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(copied);
}

// A folder path on C: of exactly `length` characters, in names of at most 100.
std::wstring FolderOfLength(std::size_t length) {
    std::wstring folder = L"C:";
    while (folder.size() < length) {
        std::size_t name = std::min<std::size_t>(100, length - folder.size() - 1);
        if (length - folder.size() - 1 - name == 1) --name;  // leave room for a name after the next backslash
        folder += L"\\" + std::wstring(name, L'f');
    }
    return folder;
}

// MAX_PATH counts the NUL: a path of 260 characters is already too long for
// the plain form, which Windows then refuses (without long paths turned on).
TEST(LinkFile, IsNamedInItsLongFormFromMaxPathCharactersOn) {
    const struct {
        std::size_t length;  // of URL.txt's path
        bool longForm;
    } cases[] = {
        {255, false},  // the program's own path, 259 characters, fits MAX_PATH
        {256, false},  // the program's, 260, does not: the system cuts it and says so
        {259, false},  // the longest the plain form takes
        {260, true},
        {261, true},
        {600, true},   // the program's path in a buffer twice grown
    };
    for (const auto& [length, longForm] : cases) {
        const std::wstring folder = FolderOfLength(length - 8);
        programPath = folder + L"\\Tessaly.exe";
        const std::wstring expected = (longForm ? L"\\\\?\\" : L"") + folder + L"\\URL.txt";
        EXPECT_EQ(Narrow(LinkListBesideProgram({.moduleFileName = &ModuleFileNameOfTheProgram})), Narrow(expected))
            << "a path of " << length << " characters";
    }
}

// The list beside a program whose URL.txt's path is exactly 260 characters,
// made in the long form (Windows makes no folder of more than 248 otherwise).
TEST(LinkFile, IsReadFromAPathOfExactlyMaxPathCharacters) {
    const TempFolder temp(L"menu-demos-max-path");
    const std::wstring folder = temp.path() + L"\\" + std::wstring(260 - 8 - temp.path().size() - 1, L'm');
    ASSERT_EQ(folder.size(), 252u);
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
    const std::wstring list = folder + L"\\URL.txt";
    {
        const ui::UniqueFile file(CreateFileW((L"\\\\?\\" + list).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.get(), "Home,x\r\n", 8, &written, nullptr));
    }
    programPath = folder + L"\\Tessaly.exe";
    EXPECT_EQ(ReadEntries(LinkListBesideProgram({.moduleFileName = &ModuleFileNameOfTheProgram})),
              (std::vector<LinkEntry>{{u"Home", u"x"}}));
    DeleteFileW((L"\\\\?\\" + list).c_str());
    RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
}

// ReadFile as a disk answers whose bytes from `unreadableFrom` on cannot be
// read, with `readError`: a bad sector, a network share that has gone.
std::uint64_t unreadableFrom = UINT64_MAX;
DWORD readError = ERROR_CRC;

BOOL WINAPI ReadFailingPartWay(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
    const std::uint64_t at = overlapped ? std::uint64_t{overlapped->OffsetHigh} << 32 | overlapped->Offset : 0;
    if (at >= unreadableFrom) {
        SetLastError(readError);
        return FALSE;
    }
    return ReadFile(file, buffer, static_cast<DWORD>(std::min<std::uint64_t>(size, unreadableFrom - at)), read, overlapped);
}

// A read that fails ends the list at the last whole line: what the failure
// may have cut, and what it kept from being read, are not shown.
TEST(LinkFile, ShowsOnlyTheWholeLinesReadBeforeAReadFails) {
    const TempFolder folder(L"menu-demos-failing");
    folder.Write(L"URL.txt", "a,1\r\nb,2\r\nc,3");
    const struct {
        std::uint64_t from;
        DWORD error;
        std::vector<LinkEntry> expected;
    } cases[] = {
        {0, ERROR_CRC, {}},
        {2, ERROR_CRC, {}},                                  // "a," may go on
        {8, ERROR_CRC, {{u"a", u"1"}}},                      // "b,2" may go on
        {10, ERROR_NETNAME_DELETED, {{u"a", u"1"}, {u"b", u"2"}}},
        {13, ERROR_CRC, {{u"a", u"1"}, {u"b", u"2"}}},      // all of it, then a failure in place of the end
    };
    for (const auto& [from, error, expected] : cases) {
        unreadableFrom = from;
        readError = error;
        EXPECT_EQ(ReadEntries(folder.File(L"URL.txt"), {.readFile = &ReadFailingPartWay}), expected)
            << "unreadable from byte " << from << ", error " << error;
    }
    unreadableFrom = UINT64_MAX;
    EXPECT_EQ(ReadEntries(folder.File(L"URL.txt"), {.readFile = &ReadFailingPartWay}).size(), 3u)
        << "the same file read to its end";
}

// CreateFileW as Windows answers a user who may read the list but not write
// beside it (a program under Program Files, a read-only share): whatever
// asks for more than reading is refused, as is making a file. (Wine, run
// as root here, lets such a file be opened for writing.)
HANDLE WINAPI CreateFileForAReader(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                   DWORD disposition, DWORD flags, HANDLE model) {
    constexpr DWORD kReading = GENERIC_READ | FILE_READ_DATA | FILE_READ_ATTRIBUTES | FILE_READ_EA | READ_CONTROL | SYNCHRONIZE;
    if ((access & ~kReading) != 0 || disposition != OPEN_EXISTING) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(name, access, share, security, disposition, flags, model);
}

TEST(LinkFile, IsReadByAUserWhoMayOnlyReadIt) {
    const TempFolder folder(L"menu-demos-reader");
    folder.Write(L"URL.txt", "Home,x\r\n");
    EXPECT_EQ(ReadEntries(folder.File(L"URL.txt"), {.createFile = &CreateFileForAReader}),
              (std::vector<LinkEntry>{{u"Home", u"x"}}));
}

// Reads that each take a second, on a clock of the test's own, one byte at
// a time: the reading gives up once they have waited 5 s in all, however
// many there were, with the lines read by then.
ULONGLONG testClock = 0;
ULONGLONG WINAPI TestClock() { return testClock; }

BOOL WINAPI ReadAByteInASecond(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
    testClock += 1000;
    return ReadFile(file, buffer, std::min<DWORD>(size, 1), read, overlapped);
}

TEST(LinkFile, GivesUpOnceItsReadsHaveWaitedFiveSecondsInAll) {
    const TempFolder folder(L"menu-demos-slow");
    folder.Write(L"URL.txt", "a,1\r\nb,2\r\n");
    testClock = 0;
    // Five bytes in five seconds: the first line and its CR.
    EXPECT_EQ(ReadEntries(folder.File(L"URL.txt"), {.readFile = &ReadAByteInASecond, .tickCount = &TestClock}),
              (std::vector<LinkEntry>{{u"a", u"1"}}));
}

// What an editor meets while the list is read: it may write the file where
// it is (open for writing, sharing reading and writing, as editors keep a
// file), or save it by replacing it, which needs it deletable.
std::wstring listBeingRead;
bool writableDuringTheRead = false;
bool replaceableDuringTheRead = false;

BOOL WINAPI ReadAsAnEditorSaves(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
    writableDuringTheRead = ui::UniqueFile(CreateFileW(listBeingRead.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                       nullptr, OPEN_EXISTING, 0, nullptr))
                                .get() != INVALID_HANDLE_VALUE;
    replaceableDuringTheRead =
        ui::UniqueFile(CreateFileW(listBeingRead.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, 0, nullptr))
            .get() != INVALID_HANDLE_VALUE;
    return ReadFailingPartWay(file, buffer, size, read, overlapped);
}

// However the reading goes, nothing is made, changed, or left open: a
// missing list is not created, a folder or a file another program holds
// stays as it was, and a file read to its end or to a failure can be
// written and replaced while it is read, and taken for exclusive use after.
TEST(LinkFile, IsNeitherMadeNorChangedNorHeldAgainstAnEditor) {
    const struct {
        const char* oddCase;
        std::uint64_t unreadableFrom;
        bool read;  // whether the file is read, and only by the reading
    } cases[] = {
        {"Missing", UINT64_MAX, false},
        {"Folder", UINT64_MAX, false},
        {"HeldExclusively", UINT64_MAX, false},
        {"HeldForWritingByAnEditor", UINT64_MAX, false},  // the test's own writer forbids replacing
        {"LfLineEnds", UINT64_MAX, true},
        {"LfLineEnds", 3, true},  // failing part-way
    };
    for (const auto& [name, failingFrom, read] : cases) {
        const testing_support::ScopedNote note(std::string(name) +
                                               (failingFrom != UINT64_MAX ? ", failing part-way" : ""));
        const auto oddCase = std::find_if(OddListCases().begin(), OddListCases().end(),
                                          [&](const OddListCase& odd) { return odd.name == std::string(name); });
        ASSERT_NE(oddCase, OddListCases().end());
        const TempFolder folder(L"menu-demos-untouched");
        std::string before;
        {
            const ui::UniqueFile held = LayOut(folder, *oddCase);
            before = FolderListing(folder.path());
            listBeingRead = folder.File(L"URL.txt");
            writableDuringTheRead = replaceableDuringTheRead = false;
            unreadableFrom = failingFrom;
            ReadEntries(listBeingRead, {.readFile = &ReadAsAnEditorSaves});
            unreadableFrom = UINT64_MAX;
            EXPECT_EQ(FolderListing(folder.path()), before) << "the folder after the reading";
        }
        if (!read) continue;
        EXPECT_TRUE(writableDuringTheRead) << "an editor could not write the file while it was read";
        EXPECT_TRUE(replaceableDuringTheRead) << "an editor could not replace the file while it was read";
        EXPECT_NE(ui::UniqueFile(CreateFileW(listBeingRead.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                             OPEN_EXISTING, 0, nullptr))
                      .get(),
                  INVALID_HANDLE_VALUE)
            << "the file could not be had for exclusive use after the reading";
    }
}

#ifdef UNIX_LINK_SOURCES
// Sources that are no disk files, as Wine shows what Unix has under Z:, laid
// out by the build: a FIFO, and a link to /dev/zero.
const std::wstring kUnixSources = UNIX_LINK_SOURCES;

// The test is the writer that stays silent: it holds the FIFO open once it
// has written a line and the start of another (for reading as well, so that
// its own open does not wait for a reader).
TEST(LinkFile, ShowsWhatAPipeGaveOnceItHasStayedSilentLongEnough) {
    const std::wstring fifo = kUnixSources + L"\\reader-fifo\\URL.txt";
    const ui::UniqueFile writer(CreateFileW(fifo.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer) << "the FIFO " << Narrow(fifo) << " could not be opened";
    const std::string written = "Home,x\r\nNext,http://example.com/";
    DWORD count = 0;
    ASSERT_TRUE(WriteFile(writer.get(), written.data(), static_cast<DWORD>(written.size()), &count, nullptr));
    // The second line never ends: it shows, and its target, which may go on, is not taken.
    EXPECT_EQ(ReadEntries(fifo), (std::vector<LinkEntry>{{u"Home", u"x"}, {u"Next", u""}}));
}

// ReadFile as the system answers, and what was asked of it in all.
std::uint64_t bytesAskedFor = 0;

BOOL WINAPI ReadCountingWhatIsAsked(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
    bytesAskedFor += size;
    return ReadFile(file, buffer, size, read, overlapped);
}

// A device that never ends, whose every read gives all it is asked for:
// 305,674,017 bytes are read, the most of any list, and no more. Its NULs
// make one empty line.
TEST(LinkFile, ReadsNoFurtherThanTheLongestListOfADeviceThatNeverEnds) {
    bytesAskedFor = 0;
    EXPECT_EQ(ReadEntries(kUnixSources + L"\\zero\\URL.txt", {.readFile = &ReadCountingWhatIsAsked}),
              std::vector<LinkEntry>{});
    EXPECT_EQ(bytesAskedFor, 305674017u);
}
#endif

}  // namespace
}  // namespace tessaly

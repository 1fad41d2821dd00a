// How long the Links menu takes to build from a full URL.txt (32,766 lines),
// against a bare loop of AppendMenuW with the same captions: the reading and
// bookkeeping that the load step adds to the menu system's own work. Also the
// parse throughput of the reader alone, and the time and memory that reading
// a huge file takes. Prints figures; judges nothing.
#include "frmMain.h"
#include "link_file.h"
#include "link_list.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;
constexpr int kParseRepeats = 20;

std::string FullList() {
    std::string contents;
    for (int line = 1; line <= tessaly::kMaxLinkLines; ++line)
        contents += "Link number " + std::to_string(line) + ",https://example.com/page/" + std::to_string(line) +
                    "\r\n";
    return contents;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Opens nothing: no link is chosen here.
class NoOpener final : public tessaly::LinkOpener {
public:
    void Open(HWND, const tessaly::LinkText&) override {}
};

// A folder of the benchmark's own in the temporary folder, removed with the
// files it names.
class ScratchFolder {
public:
    ScratchFolder() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"links-bench-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        for (const wchar_t* name : {kList, kHuge}) DeleteFileW(File(name).c_str());
        RemoveDirectoryW(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

    static constexpr const wchar_t* kList = L"URL.txt";
    static constexpr const wchar_t* kHuge = L"huge.txt";

private:
    std::wstring path_;
};

void Write(const std::wstring& path, const std::string& bytes) {
    const ui::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double LoadStep(const std::wstring& list) {
    NoOpener opener;
    double seconds = 0;
    {
        ui::MainWindow<tessaly::frmMain> window(opener, list);
        const auto start = Clock::now();
        window.Create();
        seconds = Seconds(Clock::now() - start);
    }
    // The WM_QUIT that the window posted as it went.
    MSG quit{};
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    return seconds;
}

// The same items appended by the wide function alone, captions ready made.
double BareAppends(const std::string& contents) {
    std::vector<std::wstring> captions;
    tessaly::ReadLinkList(contents, [&](int, const tessaly::LinkEntry& entry) {
        captions.push_back(std::wstring(entry.caption.begin(), entry.caption.end()));  // ASCII
    });
    const auto start = Clock::now();
    ui::UniqueMenu menu(CreatePopupMenu());
    AppendMenuW(menu.get(), MF_SEPARATOR, tessaly::LinkCommand(0), nullptr);
    int index = 1;
    for (const std::wstring& caption : captions)
        AppendMenuW(menu.get(), MF_STRING, tessaly::LinkCommand(index++), caption.c_str());
    return Seconds(Clock::now() - start);
}

std::size_t PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS memory{sizeof memory};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory.PeakWorkingSetSize;
}

// A file of `bytes`: one line of 'x', or (`sparse`) a line and then a hole.
void WriteHuge(const std::wstring& path, std::uint64_t bytes, bool sparse) {
    const ui::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (sparse) {
        constexpr char kLine[] = "Huge,https://example.com/\r\n";
        WriteFile(file.get(), kLine, sizeof kLine - 1, &written, nullptr);
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(bytes);
        SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(file.get());
        return;
    }
    const std::string block(1024 * 1024, 'x');
    for (std::uint64_t left = bytes; left > 0; left -= block.size())
        WriteFile(file.get(), block.data(), static_cast<DWORD>(block.size()), &written, nullptr);
}

// Reads the huge file as the load step does, and says how long it took and
// how much the process's peak working set grew.
void ReadHuge(const ScratchFolder& folder, const char* what, std::uint64_t bytes, bool sparse) {
    const std::wstring path = folder.File(ScratchFolder::kHuge);
    WriteHuge(path, bytes, sparse);
    const std::size_t peakBefore = PeakWorkingSet();
    std::size_t entries = 0;
    const auto start = Clock::now();
    tessaly::ReadLinkFile(path, [&](int, const tessaly::LinkEntry&) { ++entries; });
    const double seconds = Seconds(Clock::now() - start);
    std::printf("Reading %s: %.2f s, %zu entries, peak working set grew by %.1f MB\n", what, seconds, entries,
                (PeakWorkingSet() - peakBefore) / 1e6);
    std::fflush(stdout);
    DeleteFileW(path.c_str());
}

}  // namespace

int main() {
    const ScratchFolder folder;
    // First, while the process is small: the huge files.
    ReadHuge(folder, "a line of 300 MB", 300ull * 1024 * 1024, false);
    ReadHuge(folder, "a file of 1 GB, one line and a hole", 1024ull * 1024 * 1024, true);
    // Past the most that is read of a list.
    ReadHuge(folder, "a file of 4 GB, one line and a hole", 4ull * 1024 * 1024 * 1024, true);

    const std::string contents = FullList();
    Write(folder.File(ScratchFolder::kList), contents);

    std::vector<double> load;
    std::vector<double> bare;
    for (int round = 0; round < kRounds; ++round) {  // interleaved, so drift hits both alike
        load.push_back(LoadStep(folder.File(ScratchFolder::kList)));
        bare.push_back(BareAppends(contents));
        std::printf("round %d: load step %.3f s, bare AppendMenuW %.3f s\n", round + 1, load.back(), bare.back());
        std::fflush(stdout);
    }
    std::printf("Links menu of %d items, median of %d: load step %.3f s, bare AppendMenuW %.3f s, ratio %.3f\n",
                tessaly::kMaxLinkLines, kRounds, Median(load), Median(bare), Median(load) / Median(bare));

    std::size_t entries = 0;
    const auto start = Clock::now();
    for (int repeat = 0; repeat < kParseRepeats; ++repeat)
        tessaly::ReadLinkList(contents, [&](int, const tessaly::LinkEntry&) { ++entries; });
    const double seconds = Seconds(Clock::now() - start);
    std::printf("Parsing alone: %.1f MB/s (%zu entries from %.2f MB, %d times)\n",
                contents.size() * kParseRepeats / seconds / 1e6, entries / kParseRepeats, contents.size() / 1e6,
                kParseRepeats);
    return 0;
}

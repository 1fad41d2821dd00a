// Start-up of each program, from process start to its window being shown,
// against a minimal Win32 window program under the same system, the two
// started in turn so that drift hits both alike; and each one's peak memory.
// Prints figures; judges nothing.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Starts the programs and a baseline window program alternately, kRounds times each, and prints
// the medians of start time and peak working set. Start makes one run: it creates the process,
// polls the top-level windows through MatchShown until one of that process is visible, stops the
// clock, reads the memory counters, then closes the window and waits for the exit. The executables
// are looked for in the benchmark's own folder.
const wchar_t* const kPrograms[] = {PROGRAM_NAMES};
constexpr int kRounds = 21;
constexpr DWORD kTimeoutMs = 20000;

struct Run {
    double milliseconds = 0;
    SIZE_T peakBytes = 0;
};

std::wstring BinFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

struct Search {
    DWORD processId;
    HWND found;
};

// Called by EnumWindows for each top-level window, with the Search passed through lParam. TRUE
// moves on to the next window; FALSE ends the enumeration at the first visible window of the
// process, leaving it in found.
BOOL CALLBACK MatchShown(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window)) return TRUE;
    search.found = window;
    return FALSE;
}

double Elapsed(const LARGE_INTEGER& start) {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Ticks become milliseconds in floating point, so fractions survive: 250,000 ticks at
    // 10,000,000 a second give 25.0.
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

Run Start(const std::wstring& exe) {
    Run run;
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    // The quotes keep a path with spaces together as the program's first argument. The string is
    // not const because CreateProcessW may write to the command line it is given.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        return run;
    Search search{process.dwProcessId, nullptr};
    while (!search.found && Elapsed(start) < kTimeoutMs) {
        EnumWindows(&MatchShown, reinterpret_cast<LPARAM>(&search));
        // Gives up the rest of the time slice without a timed sleep, whose length would blur the
        // measured start.
        if (!search.found) Sleep(0);
    }
    // Read before the wait for idle, so that wait adds nothing to the start time, while the memory
    // peak below still covers the work done during it.
    run.milliseconds = Elapsed(start);
    WaitForInputIdle(process.hProcess, kTimeoutMs);
    PROCESS_MEMORY_COUNTERS memory{sizeof memory};
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) run.peakBytes = memory.PeakWorkingSetSize;
    PostMessageA(search.found, WM_CLOSE, 0, 0);
    // A program still running after the timeout is ended by force, so that it does not linger
    // through the later runs.
    if (WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

template <typename Value>
Value Median(std::vector<Value> values) {
    std::sort(values.begin(), values.end());
    // The middle of the sorted values: with 21 rounds index 10, with ten values on either side, so
    // a few slow starts barely move it.
    return values[values.size() / 2];
}

}  // namespace

// Each program named on the command line, or every program of the build.
int main(int argc, char** argv) {
    std::vector<std::wstring> programs(std::begin(kPrograms), std::end(kPrograms));
    if (argc > 1) {
        programs.clear();
        for (int i = 1; i < argc; ++i) programs.emplace_back(argv[i], argv[i] + std::strlen(argv[i]));  // ASCII names
    }
    const std::wstring bin = BinFolder();
    const std::wstring baseline = bin + L"\\minimal_window.exe";
    Start(baseline);  // warm-up: the first start of all pays for the system's caches
    std::printf("%-10s %12s %12s %8s %14s %14s\n", "program", "start (ms)", "minimal (ms)", "ratio", "peak (KiB)",
                "minimal (KiB)");
    for (const std::wstring& name : programs) {
        const wchar_t* program = name.c_str();
        std::vector<double> times, baseTimes;
        std::vector<SIZE_T> peaks, basePeaks;
        for (int round = 0; round < kRounds; ++round) {
            const Run run = Start(bin + L"\\" + program + L".exe");
            const Run base = Start(baseline);
            times.push_back(run.milliseconds);
            peaks.push_back(run.peakBytes);
            baseTimes.push_back(base.milliseconds);
            basePeaks.push_back(base.peakBytes);
        }
        const double time = Median(times), baseTime = Median(baseTimes);
        std::printf("%-10ls %12.1f %12.1f %8.3f %14u %14u\n", program, time, baseTime, time / baseTime,
                    static_cast<unsigned>(Median(peaks) / 1024), static_cast<unsigned>(Median(basePeaks) / 1024));
    }
    std::printf("(medians of %d starts each, interleaved)\n", kRounds);
    return 0;
}

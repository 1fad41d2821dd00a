// How long the Links menu takes to build from a full URL.txt (32,766 lines),
// against a bare loop of AppendMenuW with the same captions: the reading and
// bookkeeping that the load step adds to the menu system's own work. Also the
// parse throughput of the reader alone. Prints figures; judges nothing.
#include "frmMain.h"
#include "link_list.h"
#include "tests/support/recording_link_opener.h"
#include "tests/support/window_test_support.h"

#include <algorithm>
#include <chrono>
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double LoadStep(const std::wstring& list) {
    testing_support::RecordingLinkOpener opener;
    tessaly::frmMain window(opener, list);
    const auto start = Clock::now();
    window.Create();
    const double seconds = Seconds(Clock::now() - start);
    testing_support::TakeQuitMessage();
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

}  // namespace

int main() {
    const std::string contents = FullList();
    const testing_support::TempFolder folder(L"links-bench");
    folder.Write(L"URL.txt", contents);

    std::vector<double> load;
    std::vector<double> bare;
    for (int round = 0; round < kRounds; ++round) {  // interleaved, so drift hits both alike
        load.push_back(LoadStep(folder.File(L"URL.txt")));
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

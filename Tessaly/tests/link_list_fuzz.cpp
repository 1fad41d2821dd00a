// Fuzzes the link list reader: any bytes, fed at once or in pieces, give the
// same well-formed entries.
#include "link_list.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

struct Item {
    int index;
    tessaly::LinkEntry entry;
    bool operator==(const Item&) const = default;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr int kLastIndex = 32766;  // indices stay within 32,767, 0 being none of the file's

bool IsClean(std::string_view field, std::string_view forbidden) {
    return field.find_first_of(forbidden) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);

    std::vector<Item> whole;
    tessaly::ReadLinkList(contents, [&](int index, const tessaly::LinkEntry& entry) {
        Check(index >= 1 && index <= kLastIndex);
        Check(whole.empty() || index > whole.back().index);
        using namespace std::literals;
        Check(IsClean(entry.caption, "\r\n\0"sv));
        Check(IsClean(entry.target, "\r\n\0,"sv));
        Check(!entry.caption.empty() || !entry.target.empty() || contents.find(',') != std::string_view::npos);
        whole.push_back({index, entry});
    });

    // The first byte chooses a piece size: the pieces must not matter.
    const std::size_t piece = size ? data[0] % 7 + 1 : 1;
    std::vector<Item> pieces;
    tessaly::LinkListReader reader([&](int index, const tessaly::LinkEntry& entry) { pieces.push_back({index, entry}); });
    for (std::size_t at = 0; at < size && reader.Feed(contents.substr(at, piece)); at += piece) {
    }
    reader.Finish();
    Check(pieces == whole);
    return 0;
}

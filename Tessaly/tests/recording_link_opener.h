// The link opener that tests give Tessaly's window: it opens nothing, and
// records each request's owner and target (in UTF-8, to compare with literals).
#pragma once

#include "link_opener.h"
#include "tests/support/window_test_support.h"

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct OpenRequest {
    HWND owner;
    std::string target;
    bool operator==(const OpenRequest&) const = default;
};

inline void PrintTo(const OpenRequest& request, std::ostream* out) {
    *out << "{owner " << request.owner << ", \"" << request.target << "\"}";
}

class RecordingLinkOpener final : public tessaly::LinkOpener {
public:
    void Open(HWND owner, const tessaly::LinkText& target) override {
        requests.push_back({owner, Narrow(std::wstring(target.begin(), target.end()))});
    }
    std::vector<OpenRequest> requests;
};

}  // namespace testing_support

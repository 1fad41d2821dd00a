#include "system_colours.h"

namespace testing_support {

SystemColoursChanged::SystemColoursChanged(std::initializer_list<SystemColour> colours) {
    std::vector<COLORREF> wanted;
    for (const SystemColour& colour : colours) {
        indices_.push_back(colour.index);
        before_.push_back(GetSysColor(colour.index));
        wanted.push_back(colour.colour);
    }
    SetSysColors(static_cast<int>(indices_.size()), indices_.data(), wanted.data());
}

SystemColoursChanged::~SystemColoursChanged() {
    SetSysColors(static_cast<int>(indices_.size()), indices_.data(), before_.data());
}

}  // namespace testing_support

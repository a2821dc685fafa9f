/*
 * Collects a page's controls from kControls, walking backwards so the last-created member comes
 * first.
 */
#include "ui/controls.hpp"

namespace morvane {

std::vector<Control> PageMembers(int page) {
    std::vector<Control> members;
    // Testing i-- > 0 still reaches index 0 without the unsigned index wrapping.
    for (std::size_t i = kControls.size(); i-- > 0;) {
        if (kControls[i].page == page) members.push_back(kControls[i].control);
    }
    return members;
}

}  // namespace morvane

// What the commands changed in the boxes, kept so that the keys can take a
// change back with the focus still on the button that made it, and so that
// the words of the last 按钮1 can follow the style the user picks afterwards.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "scripts/amount_style.hpp"
#include "ui/controls.hpp"

namespace morvane {

struct CommandRow;

// One change that a command made: the box's whole text before and after.
struct BoxChange {
    Control box;
    std::u16string before;
    std::u16string after;
};

// The words as the last conversion with a choice of style wrote them: the
// command, the text it read and the style it wrote in.
struct StyledConversion {
    const CommandRow* command = nullptr;
    std::u16string source;
    std::u16string answer;
    AmountStyle style = AmountStyle::kPlain;
};

// The changes of one window, oldest first. The commands of ui/commands.hpp
// keep it when their context hands them one; a window only holds it.
class CommandChanges {
public:
    // Changes further back than this are forgotten: each holds two copies of
    // a box's text.
    static constexpr std::size_t kDepth = 32;

    // The changes that can be taken back, and those taken back that can be
    // made again.
    std::vector<BoxChange> done;
    std::vector<BoxChange> undone;
    std::optional<StyledConversion> last_styled;
};

}  // namespace morvane

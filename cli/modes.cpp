#include "cli/modes.hpp"

#include <cstdlib>

namespace morvane::cli {

const ModeRow* FindMode(std::string_view name) noexcept {
    for (const ModeRow& mode : kModes) {
        if (mode.name == name) return &mode;
    }
    return nullptr;
}

const OptionRow* FindOption(std::string_view arg) noexcept {
    for (const OptionRow& option : kOptions) {
        if ((arg.size() == 2 && arg[0] == '-' && arg[1] == option.short_name) ||
            (arg.starts_with("--") && arg.substr(2) == option.long_name)) {
            return &option;
        }
    }
    return nullptr;
}

const NamedFunction& FunctionOf(const ModeRow& mode) noexcept {
    const NamedFunction* function = mode.script->Find(mode.function);
    // The tables are fixed, and a test runs every row: a miss is a broken build.
    if (function == nullptr) std::abort();
    return *function;
}

std::string ModeNames() {
    std::string names;
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        if (i > 0) names += i + 1 == kModes.size() ? " or " : ", ";
        names += kModes[i].name;
    }
    return names;
}

}  // namespace morvane::cli

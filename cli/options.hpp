// The command line of morvane-convert: [OPTION...] MODE [TEXT...].
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/modes.hpp"

namespace morvane::cli {

struct Options {
    enum class Action { kConvert, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    const ModeRow* mode = nullptr;  // for kConvert
    bool null_records = false;
    // --style, which only a mode with styles takes.
    AmountStyle style = AmountStyle::kPlain;
    bool style_given = false;
    // Given after MODE; none means standard input.
    std::vector<std::string_view> texts;
    // For kUsageError: the one-line reason.
    std::string error;
};

// `args` leaves out the program name. Options stand only before MODE, so
// everything after MODE is TEXT, "-5" included. An option's value follows
// its name after '=' or as the next argument.
Options ParseArguments(std::span<const char* const> args);

// What --help prints: its modes and options come from the tables.
std::string HelpText();

// What --version prints, in the GNU layout.
std::string VersionText();

}  // namespace morvane::cli

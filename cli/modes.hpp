// The command line as data: its modes and its options, from which the parser
// and --help are made, and which tests and completions can enumerate.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "scripts/script.hpp"

namespace morvane::cli {

// A conversion of the command line, and the script function that does it.
struct ModeRow {
    std::string_view name;      // as typed: morvane-convert NAME
    const Script* script;       // where the function is
    std::string_view function;  // its name there, as the window runs it too
    std::string_view help;      // for --help: lines after the name, wrapped
};

// clang-format off
inline constexpr std::array kModes = {
    ModeRow{"amount", &AmountScript, "ToTrans",
            "the amount in capital figures, or a message when the text is\n"
            "not an amount: 'amount 1,234.5' gives 壹仟贰佰叁拾肆元伍角整"},
    ModeRow{"upper", &CaseScript, "toUpperCase",
            "upper case: 'upper \"Hello World\"' gives HELLO WORLD"},
    ModeRow{"lower", &CaseScript, "toLowerCase",
            "lower case: 'lower \"Hello World\"' gives hello world"},
    ModeRow{"capitalize", &CaseScript, "FirstLetterCase",
            "lower case with a capital at the start and after every space:\n"
            "'capitalize \"the QUICK fox\"' gives The Quick Fox"},
};
// clang-format on

// What an option does.
enum class OptionKind { kNullRecords, kHelp, kVersion };

// An option, which stands only before the mode.
struct OptionRow {
    char short_name;             // -X
    std::string_view long_name;  // --NAME
    OptionKind kind;
    std::string_view help;  // for --help: lines after the names, wrapped
};

// clang-format off
inline constexpr std::array kOptions = {
    OptionRow{'0', "null", OptionKind::kNullRecords,
              "records end with NUL instead of a line feed and every answer\n"
              "is followed by NUL; in every mode each record is converted\n"
              "on its own: printf '12\\0abc\\0' | morvane-convert -0 amount"},
    OptionRow{'h', "help", OptionKind::kHelp,
              "display this help and exit: morvane-convert --help"},
    OptionRow{'V', "version", OptionKind::kVersion,
              "output version information and exit: morvane-convert -V"},
};
// clang-format on

// The mode called `name`, or nullptr.
const ModeRow* FindMode(std::string_view name) noexcept;

// The option that `arg` names ("-0", "--null"), or nullptr.
const OptionRow* FindOption(std::string_view arg) noexcept;

// The script function that does a mode's work.
const NamedFunction& FunctionOf(const ModeRow& mode) noexcept;

// "amount, upper, lower or capitalize".
std::string ModeNames();

}  // namespace morvane::cli

// The command line as data: its modes and its options, from which the parser,
// --help and the shells' completions are made, and which tests enumerate.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "scripts/amount_style.hpp"
#include "scripts/script.hpp"

namespace morvane::cli {

// A conversion of the command line. The script functions that do it, one for
// each style, are the rows of kConversions of the same name; a mode with a row
// in the style banks require takes --style.
struct ModeRow {
    std::string_view name;     // as typed: morvane-convert NAME
    std::string_view summary;  // one line, beside the name in a shell's completion list
    std::string_view help;     // for --help: lines after the name, wrapped
};

// clang-format off
inline constexpr std::array kModes = {
    ModeRow{"amount", "amount in figures to Chinese capital figures",
            "the amount in capital figures, or a message when the text is\n"
            "not an amount: 'amount 1,234.5' gives 壹仟贰佰叁拾肆元伍角整,\n"
            "'--style=bank amount 1.05' gives 壹元零伍分"},
    ModeRow{"figures", "Chinese capital figures back to figures",
            "capital figures read back to figures with two decimals, or a\n"
            "message when the words are no amount (see Messages of\n"
            "figures mode): 'figures 壹仟陆佰捌拾元叁角贰分' gives 1680.32"},
    ModeRow{"upper", "text to upper case",
            "upper case: 'upper \"Hello World\"' gives HELLO WORLD"},
    ModeRow{"lower", "text to lower case",
            "lower case: 'lower \"Hello World\"' gives hello world"},
    ModeRow{"capitalize", "text to lower case with a capital after every space",
            "lower case with a capital at the start and after every space:\n"
            "'capitalize \"the QUICK fox\"' gives The Quick Fox"},
};
// clang-format on

namespace detail {

// Every mode is a conversion of kConversions.
constexpr bool ModesAreConversions() {
    for (const ModeRow& mode : kModes) {
        if (!ConversionIndex(mode.name)) return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::ModesAreConversions(), "a mode of kModes names no conversion");

// One value that an option takes, and what it means.
struct ChoiceRow {
    std::string_view name;
    AmountStyle style;
    std::string_view summary;  // one line, beside the name in a shell's completion list
    std::string_view help;     // for --help: lines after the name, wrapped
};

// clang-format off
inline constexpr std::array kStyles = {
    ChoiceRow{"plain", AmountStyle::kPlain, "as the window writes them, the default",
              "as the window writes them, the default: 1.05 gives 壹元伍分,\n"
              "1.00 gives 壹元, 1.5 gives 壹元伍角整"},
    ChoiceRow{"bank", AmountStyle::kBank, "as banks require on cheques and vouchers",
              "as banks require on cheques and vouchers: 1.05 gives\n"
              "壹元零伍分, 1.00 gives 壹元整, 1.5 gives 壹元伍角; figures then\n"
              "turns down words that break those rules"},
};
// clang-format on

// What an option does.
enum class OptionKind { kNullRecords, kStyle, kHelp, kVersion };

// An option, which stands only before the mode.
struct OptionRow {
    char short_name;             // -X; '\0' for none
    std::string_view long_name;  // --NAME
    OptionKind kind;
    std::string_view summary;  // one line, beside the names in a shell's completion list
    std::string_view help;     // for --help: lines after the names, wrapped
    // For an option that takes a value (--NAME=VALUE or --NAME VALUE): what
    // --help calls the value, and the values it may be.
    std::string_view value_name = {};
    std::span<const ChoiceRow> choices = {};
    std::string_view choices_title = {};  // of their list in --help
};

// clang-format off
inline constexpr std::array kOptions = {
    OptionRow{'0', "null", OptionKind::kNullRecords,
              "records end with NUL instead of a line feed",
              "records end with NUL instead of a line feed and every\n"
              "answer is followed by NUL; in every mode each record is\n"
              "converted on its own:\n"
              "printf '12\\0abc\\0' | morvane-convert -0 amount"},
    OptionRow{'\0', "style", OptionKind::kStyle,
              "style of the words, for amount and figures",
              "the style of the words, for amount and figures only, plain\n"
              "or bank (see Styles); also --style STYLE:\n"
              "morvane-convert --style=bank amount 16409.02",
              "STYLE", kStyles, "Styles"},
    OptionRow{'h', "help", OptionKind::kHelp,
              "display the help and exit",
              "display this help and exit: morvane-convert --help"},
    OptionRow{'V', "version", OptionKind::kVersion,
              "output version information and exit",
              "output version information and exit: morvane-convert -V"},
};
// clang-format on

// The mode called `name`, or nullptr.
const ModeRow* FindMode(std::string_view name) noexcept;

// The option that `arg` names ("-0", "--null", "--style"), or nullptr. A
// value after '=' is no part of the name.
const OptionRow* FindOption(std::string_view arg) noexcept;

// The value of `option` called `name`, or nullptr.
const ChoiceRow* FindChoice(const OptionRow& option, std::string_view name) noexcept;

// The script function that does a mode's work in `style`; a mode without
// styles has only the one.
const NamedFunction& FunctionOf(const ModeRow& mode,
                                AmountStyle style = AmountStyle::kPlain) noexcept;

// True when `mode` takes --style: it writes or reads amounts.
bool TakesStyle(const ModeRow& mode) noexcept;

// True when a mode's function answers each record on its own (an amount, or
// words read back), rather than a whole text.
bool AnswersRecords(const NamedFunction& function) noexcept;

// "amount, figures, upper, lower or capitalize".
std::string ModeNames();
// The modes that take --style: "amount or figures".
std::string StyledModeNames();
// The values of `option`: "plain or bank".
std::string ChoiceNames(const OptionRow& option);

}  // namespace morvane::cli

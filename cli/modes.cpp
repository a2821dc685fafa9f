/*
 * Looks up rows of the constant tables kModes, kOptions and an option's choices by a linear search
 * on their names, and joins their names into prose lists for usage errors. A compile-time check
 * rejects any row whose summary is empty, longer than 60 bytes or more than one line, or whose
 * help is empty. FunctionOf links a mode and a style to a script function of kConversions, and a
 * miss aborts.
 */
#include "cli/modes.hpp"

#include <cstdlib>
#include <vector>

namespace morvane::cli {
namespace {

// "a, b or c".
std::string Listed(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name after the first gets a separator: " or " before the last and ", " before the
        // others. So a, b, c gives "a, b or c", one name stands alone, and no names give an empty
        // string.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// A summary fits on one line of a completion list beside the names, and every
// row has its summary as well as its help.
constexpr bool Summarised(std::string_view summary, std::string_view help) {
    // size counts bytes, not characters. Each Chinese character takes three bytes in UTF-8, so 60
    // bytes hold as few as 20 of them.
    return !summary.empty() && summary.size() <= 60 &&
           summary.find('\n') == std::string_view::npos && !help.empty();
}

constexpr bool EveryRowSummarised() {
    for (const ModeRow& mode : kModes) {
        if (!Summarised(mode.summary, mode.help)) return false;
    }
    for (const OptionRow& option : kOptions) {
        if (!Summarised(option.summary, option.help)) return false;
        for (const ChoiceRow& choice : option.choices) {
            if (!Summarised(choice.summary, choice.help)) return false;
        }
    }
    return true;
}
// The tables are constexpr, so a row that breaks the rule stops the build instead of showing up in
// a completion list.
static_assert(EveryRowSummarised(), "every mode, option and value has a one-line summary");

}  // namespace

const ModeRow* FindMode(std::string_view name) noexcept {
    for (const ModeRow& mode : kModes) {
        if (mode.name == name) return &mode;
    }
    return nullptr;
}

const OptionRow* FindOption(std::string_view arg) noexcept {
    const bool is_long = arg.starts_with("--");
    // "--style=bank" gives find 7 and substr(2, 5), which is "style". Without '=' find gives npos,
    // and npos - 2 still runs past the end, so the whole rest is the name.
    if (is_long) arg = arg.substr(2, arg.find('=') - 2);
    for (const OptionRow& option : kOptions) {
        // A short option matches only an argument of exactly two characters. Bundles such as "-0h"
        // or "-0x" therefore find nothing, and a row whose short_name is '\0' never matches a
        // short form.
        if (is_long ? arg == option.long_name
                    : option.short_name != '\0' && arg.size() == 2 && arg[0] == '-' &&
                          arg[1] == option.short_name) {
            return &option;
        }
    }
    return nullptr;
}

const ChoiceRow* FindChoice(const OptionRow& option, std::string_view name) noexcept {
    for (const ChoiceRow& choice : option.choices) {
        if (choice.name == name) return &choice;
    }
    return nullptr;
}

const NamedFunction& FunctionOf(const ModeRow& mode, AmountStyle style) noexcept {
    const NamedFunction* function = FindConversion(mode.name, style);
    // The tables are fixed and checked as they are compiled: a miss is a
    // broken build.
    if (function == nullptr) std::abort();
    return *function;
}

bool TakesStyle(const ModeRow& mode) noexcept {
    return HasBankStyle(mode.name);
}

bool AnswersRecords(const NamedFunction& function) noexcept {
    // The functions that write amounts or read figures work per record. The others take the input
    // as one text.
    return function.amount_writer != nullptr || function.reads_figures;
}

std::string ModeNames() {
    std::vector<std::string_view> names;
    for (const ModeRow& mode : kModes) names.push_back(mode.name);
    return Listed(names);
}

std::string StyledModeNames() {
    std::vector<std::string_view> names;
    for (const ModeRow& mode : kModes) {
        if (TakesStyle(mode)) names.push_back(mode.name);
    }
    return Listed(names);
}

std::string ChoiceNames(const OptionRow& option) {
    std::vector<std::string_view> names;
    for (const ChoiceRow& choice : option.choices) names.push_back(choice.name);
    return Listed(names);
}

}  // namespace morvane::cli

/*
 * Tests the command-line parser, the option and mode tables, and the help and version texts built
 * from them. ParseArguments turns an argument list into an Options value, and its action decides
 * which of the other fields these tests look at. The table-driven rows compare the action, the
 * mode name, the null-records flag, the TEXT list and a substring of the error. Further tests walk
 * kModes and kOptions to check three things: every row parses in each of its spellings, HelpText
 * shows every row with all of its help lines, and each status message sits in its own section.
 * Other tests keep the help within 80 columns and VersionText in the GNU layout.
 */
#include "cli/options.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "scripts/amount.hpp"
#include "scripts/figures.hpp"
#include "version.hpp"

namespace {

using morvane::cli::Options;
using Action = Options::Action;

// One command line and what ParseArguments must make of it. The mode, null_records and texts
// fields are compared only when action is kConvert, so error rows fill them with the defaults just
// to reach the error field.
struct ArgsRow {
    const char* name;
    std::vector<const char*> args;
    Action action;
    const char* mode = "amount";
    bool null_records = false;
    std::vector<std::string> texts = {};
    // An empty error matches any options.error, because find of an empty string returns 0, never
    // npos.
    const char* error = "";  // part of the reason
};

// Found by gtest through argument-dependent lookup, so a failing row is printed by its name
// instead of as raw bytes.
void PrintTo(const ArgsRow& row, std::ostream* os) {
    *os << row.name;
}

class Arguments : public testing::TestWithParam<ArgsRow> {};

TEST_P(Arguments, parse) {
    const ArgsRow& row = GetParam();
    const Options options = morvane::cli::ParseArguments(row.args);
    EXPECT_EQ(row.action, options.action);
    // This check runs for every action. With the default empty error it always holds, so only rows
    // that name a reason really test the message.
    EXPECT_NE(std::string::npos, options.error.find(row.error)) << options.error;
    // The rows describe mode, flag and texts only for conversions, so other actions stop here.
    if (row.action != Action::kConvert) return;
    // ASSERT rather than EXPECT, because the next line dereferences the mode, and a null one would
    // crash the test binary.
    ASSERT_NE(nullptr, options.mode);
    EXPECT_EQ(row.mode, options.mode->name);
    EXPECT_EQ(row.null_records, options.null_records);
    // The texts are copied into strings so they compare with the row's vector. For example,
    // {"upper", "x"} must leave {"x"}.
    EXPECT_EQ(row.texts, std::vector<std::string>(options.texts.begin(), options.texts.end()));
}

// Each row becomes its own test, named by the lambda at the end from the row's name. The names
// must therefore be unique and use only characters gtest allows in test names.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Arguments,
    testing::Values(
        ArgsRow{"amount_from_input", {"amount"}, Action::kConvert},
        ArgsRow{"each_mode_upper", {"upper", "x"}, Action::kConvert, "upper", false, {"x"}},
        ArgsRow{"each_mode_lower", {"lower"}, Action::kConvert, "lower"},
        ArgsRow{"each_mode_capitalize", {"capitalize"}, Action::kConvert, "capitalize"},
        ArgsRow{"short_null", {"-0", "amount"}, Action::kConvert, "amount", true},
        ArgsRow{"long_null", {"--null", "upper"}, Action::kConvert, "upper", true},
        ArgsRow{"end_of_options", {"--", "amount", "1"}, Action::kConvert, "amount", false, {"1"}},
        // After MODE everything is TEXT.
        ArgsRow{"text_like_option",
                {"amount", "-5", "--help", "-0"},
                Action::kConvert,
                "amount",
                false,
                {"-5", "--help", "-0"}},
        ArgsRow{"empty_text", {"upper", ""}, Action::kConvert, "upper", false, {""}},
        ArgsRow{"short_help", {"-h"}, Action::kHelp},
        ArgsRow{"help_before_mode", {"-0", "--help", "amount"}, Action::kHelp},
        ArgsRow{"short_version", {"-V"}, Action::kVersion},
        ArgsRow{"long_version", {"--version", "bogus"}, Action::kVersion},
        ArgsRow{"nothing", {}, Action::kUsageError, "amount", false, {}, "no MODE given"},
        ArgsRow{"only_options", {"-0"}, Action::kUsageError, "amount", false, {}, "--help"},
        ArgsRow{"unknown_mode",
                {"Upper"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "unknown mode 'Upper'"},
        ArgsRow{"unknown_option",
                {"-x", "amount"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "unknown option '-x'"},
        ArgsRow{"option_bundle",
                {"-0h", "amount"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "unknown option '-0h'"},
        ArgsRow{"lone_dash_is_no_mode",
                {"-"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "unknown mode '-'"},
        ArgsRow{"figures_mode", {"-0", "figures"}, Action::kConvert, "figures", true},
        ArgsRow{"style_after_mode_is_text",
                {"amount", "--style=bank"},
                Action::kConvert,
                "amount",
                false,
                {"--style=bank"}},
        ArgsRow{"style_with_case_mode",
                {"--style=bank", "upper"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "option '--style' is for amount or figures, not for mode 'upper'"},
        ArgsRow{"plain_style_with_case_mode",
                {"--style", "plain", "capitalize"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "not for mode 'capitalize'"},
        ArgsRow{"style_without_value",
                {"--style"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "option '--style' needs a STYLE (plain or bank)"},
        ArgsRow{"style_with_empty_value",
                {"--style=", "amount"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "option '--style' needs a STYLE (plain or bank)"},
        ArgsRow{"unknown_style",
                {"--style=Bank", "amount"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "unknown STYLE 'Bank' for --style (use plain or bank)"},
        // The next argument is the value, even when it names a mode.
        ArgsRow{"mode_taken_for_style",
                {"--style", "amount", "1"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "unknown STYLE 'amount'"},
        ArgsRow{"value_for_option_without_one",
                {"--null=yes", "amount"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "option '--null' takes no value"},
        ArgsRow{"unknown_option_with_value",
                {"--colour=red", "amount"},
                Action::kUsageError,
                "amount",
                false,
                {},
                "unknown option '--colour'"}),
    [](const auto& info) { return info.param.name; });

// --style in either spelling, for both modes that have styles; the last one
// given counts.
TEST(options, style_of_the_words) {
    using morvane::AmountStyle;
    // Each row gives the arguments, the mode expected, and the style left in Options. The first
    // row shows kPlain when --style is absent, and the fifth shows a later --style overriding an
    // earlier one.
    const struct {
        std::vector<const char*> args;
        const char* mode;
        AmountStyle style;
    } rows[] = {
        {{"amount", "1"}, "amount", AmountStyle::kPlain},
        {{"--style=bank", "amount"}, "amount", AmountStyle::kBank},
        {{"--style", "bank", "figures", "x"}, "figures", AmountStyle::kBank},
        {{"--style=plain", "-0", "figures"}, "figures", AmountStyle::kPlain},
        {{"--style=bank", "--style", "plain", "amount"}, "amount", AmountStyle::kPlain},
        {{"-0", "--style=bank", "--", "figures"}, "figures", AmountStyle::kBank},
    };
    for (const auto& row : rows) {
        // Only the first argument is traced, so the two rows that start with --style=bank are told
        // apart only by the values in the failure message.
        SCOPED_TRACE(row.args.front());
        const Options options = morvane::cli::ParseArguments(row.args);
        // ASSERT, so a failed parse stops before options.mode is dereferenced; the error text
        // explains the failure.
        ASSERT_EQ(Action::kConvert, options.action) << options.error;
        EXPECT_EQ(row.mode, options.mode->name);
        EXPECT_EQ(row.style, options.style);
    }
}

// The names as --help shows them: "-0, --null", "    --style=STYLE".
std::string HelpNames(const morvane::cli::OptionRow& option) {
    // Starts as four spaces so that long-only options line up under the long names of options that
    // also have a short one.
    std::string name(4, ' ');
    // A short name of '\0' means there is none; otherwise the four leading columns become "-x, ".
    if (option.short_name != '\0') name = {'-', option.short_name, ',', ' '};
    name.append("--").append(option.long_name);
    // Options that take a value show its name after '=', giving "--style=STYLE".
    if (!option.value_name.empty()) name.append("=").append(option.value_name);
    return name;
}

// --help shows every mode and every option of the tables with all of its
// help, in the layout help2man reads.
TEST(help, shows_every_mode_and_option) {
    const std::string help = morvane::cli::HelpText();
    // find returning 0 means the usage line opens the text, not merely appears somewhere in it.
    EXPECT_EQ(0u, help.find("Usage: morvane-convert [OPTION...] MODE [TEXT...]\n"));
    // Finds the name as a table entry, with two spaces before it and one after. It then finds each
    // help line in turn, each at or after the previous hit, so this checks the order of the lines,
    // not that they are adjacent.
    const auto shows = [&](std::string_view name, std::string_view lines) {
        const std::size_t at = help.find("  " + std::string(name) + " ");
        // ASSERT_NE inside the lambda returns only from the lambda. A missing name fails the test,
        // and the loops go on with the next entry.
        ASSERT_NE(std::string::npos, at) << name;
        for (std::size_t from = at; !lines.empty();) {
            // Takes the text up to the next newline. For the last line, find gives npos and substr
            // clamps, so the whole rest is taken.
            const std::string_view line = lines.substr(0, lines.find('\n'));
            // Searching from the previous hit forces each line to come after the one before it.
            // Once from is npos, every later find fails as well.
            from = help.find(line, from);
            EXPECT_NE(std::string::npos, from) << line;
            // Drops the line and its newline. The min keeps the last line, which has no newline,
            // from removing past the end of the view.
            lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        }
    };
    for (const auto& mode : morvane::cli::kModes) shows(mode.name, mode.help);
    for (const auto& option : morvane::cli::kOptions) {
        shows(HelpNames(option), option.help);
        // Only options with a list of values have a choices heading to check.
        if (option.choices.empty()) continue;
        // The title must stand on a line of its own that ends in a colon.
        const std::size_t title = help.find("\n" + std::string(option.choices_title) + ":\n");
        ASSERT_NE(std::string::npos, title) << option.choices_title;
        for (const auto& choice : option.choices) {
            // Each choice must come after its heading. If the choice is missing, find gives npos,
            // which exceeds any title offset, so this check passes and shows() below reports the
            // miss.
            EXPECT_LT(title, help.find("  " + std::string(choice.name) + " ")) << choice.name;
            shows(choice.name, choice.help);
        }
    }
    // "\nOptions (" matches only the start of that heading, so whatever follows the parenthesis is
    // left free.
    for (const char* section : {"\nModes:\n", "\nOptions (", "\nExamples:\n", "\nExit status:\n"}) {
        EXPECT_NE(std::string::npos, help.find(section)) << section;
    }
}

// Every message of figures mode, word for word on a line of its own, in the
// section that lists them; the README and the manual take them from here.
TEST(help, lists_every_message_of_figures_mode) {
    const std::string help = morvane::cli::HelpText();
    const std::size_t section = help.find("\nMessages of figures mode:\n");
    ASSERT_NE(std::string::npos, section);
    // The section ends at the first blank line after its heading. Starting at section + 1 keeps
    // the heading's own leading newline from being part of the match. If no blank line follows,
    // end is npos and any message found after the heading passes.
    const std::size_t end = help.find("\n\n", section + 1);
    // Walks the enum by integer value from kEmpty to kBankTenWithoutOne, so it covers only the
    // statuses numbered between those two.
    for (auto status = morvane::FiguresStatus::kEmpty;
         status <= morvane::FiguresStatus::kBankTenWithoutOne;
         status = static_cast<morvane::FiguresStatus>(static_cast<int>(status) + 1)) {
        // Wrapping the message in a newline and two spaces before, and a newline after, makes it
        // match only a whole indented line, not part of a longer one.
        const std::string line = "\n  " + std::string(morvane::FiguresMessage(status)) + "\n";
        const std::size_t at = help.find(line, section);
        // A message missing from the text gives npos, which fails the less-than even when end is
        // npos too.
        EXPECT_LT(at, end) << morvane::FiguresMessage(status);
    }
}

// The same for amount mode, the bank style's own message included.
TEST(help, lists_every_message_of_amount_mode) {
    const std::string help = morvane::cli::HelpText();
    const std::size_t section = help.find("\nMessages of amount mode:\n");
    ASSERT_NE(std::string::npos, section);
    const std::size_t end = help.find("\n\n", section + 1);
    // Only these four statuses are checked; a status added to AmountStatus must be listed here to
    // be covered.
    for (const auto status :
         {morvane::AmountStatus::kEmpty, morvane::AmountStatus::kMalformed,
          morvane::AmountStatus::kTooLarge, morvane::AmountStatus::kTooManyDecimals}) {
        const std::string line = "\n  " + std::string(morvane::AmountMessage(status)) + "\n";
        EXPECT_LT(help.find(line, section), end) << morvane::AmountMessage(status);
    }
}

// No line of --help is wider than a terminal's 80 columns, a Chinese
// character counting two.
TEST(help, fits_80_columns) {
    const std::string help = morvane::cli::HelpText();
    std::size_t columns = 0;
    // Counts display columns line by line: each ASCII byte counts one, each other lead byte two,
    // and continuation bytes nothing.
    for (std::size_t i = 0; i < help.size(); ++i) {
        const auto byte = static_cast<unsigned char>(help[i]);
        if (help[i] == '\n') {
            columns = 0;
            continue;
        }
        // Bytes of the form 10xxxxxx continue a character that has already been counted.
        if ((byte & 0xC0) == 0x80) continue;
        // Every non-ASCII character counts two, so a three-byte character adds 2, not 3.
        columns += byte < 0x80 ? 1 : 2;
        // On failure, prints up to 40 bytes of the offending line from its start. For the first
        // line, rfind gives npos, and npos + 1 wraps to 0.
        EXPECT_LE(columns, 80u) << help.substr(help.rfind('\n', i) + 1, 40);
    }
}

// Every option of the table parses in its short and long form, and every mode
// by its name.
TEST(options, every_row_of_the_tables_parses) {
    for (const auto& option : morvane::cli::kOptions) {
        // For each option, collects its long form, its short form if it has one, and its long form
        // joined by '=' to each of its choices.
        std::vector<std::string> args = {"--" + std::string(option.long_name)};
        if (option.short_name != '\0') args.push_back(std::string("-") + option.short_name);
        for (const auto& choice : option.choices) {
            args.push_back(args.front() + "=" + std::string(choice.name));
            // Compares addresses: FindChoice must return the table's own entry.
            EXPECT_EQ(&choice, morvane::cli::FindChoice(option, choice.name));
        }
        for (const std::string& arg : args) {
            // Each spelling, including "--style=bank", must lead back to the same table row, so
            // the part after '=' plays no part in finding the option.
            EXPECT_EQ(&option, morvane::cli::FindOption(arg)) << arg;
        }
    }
    for (const auto& mode : morvane::cli::kModes) {
        const char* const args[] = {mode.name.data()};
        // A one-argument command line naming only the mode must select that mode's table entry,
        // compared by address.
        EXPECT_EQ(&mode, morvane::cli::ParseArguments(args).mode) << mode.name;
    }
    // These are fixed strings, so they must be edited whenever the set or order of modes changes.
    EXPECT_EQ("amount, figures, upper, lower or capitalize", morvane::cli::ModeNames());
    EXPECT_EQ("amount or figures", morvane::cli::StyledModeNames());
}

// GNU layout: the version line, then copyright and licence.
TEST(version, follows_the_gnu_layout) {
    const std::string version = morvane::cli::VersionText();
    // The adjacent literals join with MORVANE_VERSION into one string at compile time, so the
    // macro must expand to a string literal.
    EXPECT_EQ(0u, version.find("morvane-convert " MORVANE_VERSION "\n"
                               "Copyright (C) "));
    EXPECT_NE(std::string::npos, version.find(" The Morvane developers\n"));
    EXPECT_NE(std::string::npos, version.find("\nLicense MIT: "));
}

}  // namespace

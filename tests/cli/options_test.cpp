#include "cli/options.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "version.hpp"

namespace {

using morvane::cli::Options;
using Action = Options::Action;

struct ArgsRow {
    const char* name;
    std::vector<const char*> args;
    Action action;
    const char* mode = "amount";
    bool null_records = false;
    std::vector<std::string> texts = {};
    const char* error = "";  // part of the reason
};

void PrintTo(const ArgsRow& row, std::ostream* os) {
    *os << row.name;
}

class Arguments : public testing::TestWithParam<ArgsRow> {};

TEST_P(Arguments, parse) {
    const ArgsRow& row = GetParam();
    const Options options = morvane::cli::ParseArguments(row.args);
    EXPECT_EQ(row.action, options.action);
    EXPECT_NE(std::string::npos, options.error.find(row.error)) << options.error;
    if (row.action != Action::kConvert) return;
    ASSERT_NE(nullptr, options.mode);
    EXPECT_EQ(row.mode, options.mode->name);
    EXPECT_EQ(row.null_records, options.null_records);
    EXPECT_EQ(row.texts, std::vector<std::string>(options.texts.begin(), options.texts.end()));
}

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
                "unknown mode '-'"}),
    [](const auto& info) { return info.param.name; });

std::string ShortName(const morvane::cli::OptionRow& option) {
    std::string name = "-";
    name += option.short_name;
    return name;
}

// --help shows every mode and every option of the tables with all of its
// help, in the layout help2man reads.
TEST(help, shows_every_mode_and_option) {
    const std::string help = morvane::cli::HelpText();
    EXPECT_EQ(0u, help.find("Usage: morvane-convert [OPTION...] MODE [TEXT...]\n"));
    const auto shows = [&](std::string_view name, std::string_view lines) {
        const std::size_t at = help.find("  " + std::string(name) + " ");
        ASSERT_NE(std::string::npos, at) << name;
        for (std::size_t from = at; !lines.empty();) {
            const std::string_view line = lines.substr(0, lines.find('\n'));
            from = help.find(line, from);
            EXPECT_NE(std::string::npos, from) << line;
            lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        }
    };
    for (const auto& mode : morvane::cli::kModes) shows(mode.name, mode.help);
    for (const auto& option : morvane::cli::kOptions) {
        shows(ShortName(option) + ", --" + std::string(option.long_name), option.help);
    }
    for (const char* section : {"\nModes:\n", "\nOptions (", "\nExamples:\n", "\nExit status:\n"}) {
        EXPECT_NE(std::string::npos, help.find(section)) << section;
    }
}

// Every option of the table parses in its short and long form, and every mode
// by its name.
TEST(options, every_row_of_the_tables_parses) {
    for (const auto& option : morvane::cli::kOptions) {
        for (const std::string& arg : {ShortName(option), "--" + std::string(option.long_name)}) {
            EXPECT_EQ(&option, morvane::cli::FindOption(arg)) << arg;
        }
    }
    for (const auto& mode : morvane::cli::kModes) {
        const char* const args[] = {mode.name.data()};
        EXPECT_EQ(&mode, morvane::cli::ParseArguments(args).mode) << mode.name;
    }
    EXPECT_EQ("amount, upper, lower or capitalize", morvane::cli::ModeNames());
}

// GNU layout: the version line, then copyright and licence.
TEST(version, follows_the_gnu_layout) {
    const std::string version = morvane::cli::VersionText();
    EXPECT_EQ(0u, version.find("morvane-convert " MORVANE_VERSION "\n"
                               "Copyright (C) "));
    EXPECT_NE(std::string::npos, version.find(" The Morvane developers\n"));
    EXPECT_NE(std::string::npos, version.find("\nLicense MIT: "));
}

}  // namespace

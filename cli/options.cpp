/*
 * Turns the argument list into an Options value, and builds the texts that --help and --version
 * print. ParseArguments reads options until the first argument that is not one, or until "--". It
 * looks each one up in kOptions and takes a value from after '=' or from the next argument. It
 * then takes the mode and leaves every later argument as text. Any failure returns kUsageError
 * with a one-line reason that ends by pointing to --help. HelpText lays out modes, options,
 * choices and figures messages from the tables, each section aligned on a column set by its
 * longest name.
 */
#include "cli/options.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "cli/platform.hpp"
#include "scripts/figures.hpp"
#include "version.hpp"

namespace morvane::cli {
namespace {

constexpr std::string_view kTryHelp = "; try 'morvane-convert --help'";

Options UsageError(std::string reason) {
    Options options;
    options.action = Options::Action::kUsageError;
    options.error = std::move(reason) + std::string(kTryHelp);
    return options;
}

// "-0, --null", "    --style=STYLE": a long option without a short one
// lines up with the long names of the others.
std::string OptionNames(const OptionRow& option) {
    // Four spaces are the width of "-X, ", so every long name starts in the same column: "-0,
    // --null" and "    --style=STYLE".
    std::string names = option.short_name != '\0' ? std::string("-") + option.short_name + ", "
                                                  : std::string(4, ' ');
    names += "--";
    names += option.long_name;
    if (!option.value_name.empty()) (names += '=') += option.value_name;
    return names;
}

// One entry of a help list: the name, then the help's lines, each after the
// same indent.
void AppendEntry(std::string& text, std::string_view name, std::string_view help,
                 std::size_t column) {
    text += "  ";
    text += name;
    // The caller must pass a column of at least name.size() + 2, or the subtraction wraps.
    // HelpText passes the longest name + 4, which leaves the longest name a gap of two spaces.
    text.append(column - 2 - name.size(), ' ');
    for (;;) {
        // Each line of the help is copied in turn. Lines after the first are indented by the full
        // column, so they sit under the first line's text. On the last line find gives npos,
        // substr takes the rest, and the loop ends.
        const std::size_t end = help.find('\n');
        text += help.substr(0, end);
        text += '\n';
        if (end == std::string_view::npos) break;
        help.remove_prefix(end + 1);
        text.append(column, ' ');
    }
}

// What each answer of figures mode that is no figures means, in the order of
// FiguresStatus.
struct MessageRow {
    FiguresStatus status;
    std::string_view help;
};

// clang-format off
constexpr std::array kFiguresMessages = {
    MessageRow{FiguresStatus::kEmpty, "no words at all"},
    MessageRow{FiguresStatus::kUnknownCharacter, "a character that no amount in words holds (人民币 only first)"},
    MessageRow{FiguresStatus::kIncomplete, "the words end after 人民币 or after 零"},
    MessageRow{FiguresStatus::kDigitWithoutUnit, "a digit without its unit: 壹壹元, 壹元伍"},
    MessageRow{FiguresStatus::kUnitWithoutDigit, "a unit without its digit: 元整, 壹佰拾元, 壹元角"},
    MessageRow{FiguresStatus::kRepeatedUnit, "a unit twice: 壹拾伍拾元, 壹元壹元"},
    MessageRow{FiguresStatus::kMisplacedUnit, "units out of order: 壹拾壹佰元, 伍分伍角"},
    MessageRow{FiguresStatus::kDoubleZero, "two 零 in a row: 壹佰零零壹元"},
    MessageRow{FiguresStatus::kMissingZero, "zeros between two digits without their 零: 壹佰伍元"},
    MessageRow{FiguresStatus::kMisplacedZero, "零 where it does not belong: 壹元零伍角, 壹拾零元"},
    MessageRow{FiguresStatus::kMissingYuan, "an integer part without 元: 壹拾伍角, 壹万整"},
    MessageRow{FiguresStatus::kMisplacedWhole, "整 or 正 before the end: 整壹元, 壹元整整"},
    MessageRow{FiguresStatus::kWholeAfterFen, "整 or 正 after 分: 壹元伍分整"},
    MessageRow{FiguresStatus::kTooLarge, "above 99999999999.99"},
    MessageRow{FiguresStatus::kBankZeroBeforeFen, "bank style: no 零 between 元 and a lone 分: 壹元伍分"},
    MessageRow{FiguresStatus::kBankWholeAfterYuan, "bank style: no 整 after an amount that ends at 元: 壹元"},
    MessageRow{FiguresStatus::kBankTenWithoutOne, "bank style: 拾 without 壹 at the start: 拾元整"},
};
// clang-format on

constexpr bool EveryMessageOnce() {
    // Row i must hold the status whose value is i + 1, so the first row has value 1 and there are
    // no gaps, repeats or reorderings. The last check ties the table's end to kBankTenWithoutOne.
    for (std::size_t i = 0; i < kFiguresMessages.size(); ++i) {
        if (static_cast<std::size_t>(kFiguresMessages[i].status) != i + 1) return false;
    }
    return kFiguresMessages.back().status == FiguresStatus::kBankTenWithoutOne;
}
static_assert(EveryMessageOnce(), "--help lists every message of figures mode, in order");

}  // namespace

Options ParseArguments(std::span<const char* const> args) {
    Options options;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Once "--" is seen, the argument after it is the mode even when it starts with '-'.
        if (arg == "--") {
            ++i;
            break;
        }
        // A lone "-" and any argument that does not start with '-' end the options; that argument
        // is the mode.
        if (arg.size() < 2 || arg[0] != '-') break;
        const OptionRow* option = FindOption(arg);
        // Only long options can carry "=VALUE". A short argument such as "-0=x" is its own name
        // and finds no option.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        // The name that messages quote: "--style=bank" gives "--style".
        const std::string_view name = arg.substr(0, equals);
        if (option == nullptr) return UsageError("unknown option '" + std::string(name) + "'");
        std::string_view value;
        if (option->value_name.empty()) {
            if (equals != std::string_view::npos) {
                return UsageError("option '" + std::string(name) + "' takes no value");
            }
        } else {
            if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // "--style bank" takes the next argument as the value and moves i past it, so
                // "bank" is not read as the mode.
                value = args[++i];
            }
            // An empty value is a usage error that lists the choices. It comes from "--style=" or
            // from "--style" as the last argument.
            if (value.empty()) {
                return UsageError("option '" + std::string(name) + "' needs a " +
                                  std::string(option->value_name) + " (" + ChoiceNames(*option) +
                                  ")");
            }
        }
        switch (option->kind) {
            case OptionKind::kNullRecords:
                options.null_records = true;
                break;
            case OptionKind::kStyle: {
                const ChoiceRow* choice = FindChoice(*option, value);
                if (choice == nullptr) {
                    return UsageError("unknown " + std::string(option->value_name) + " '" +
                                      std::string(value) + "' for " + std::string(name) + " (use " +
                                      ChoiceNames(*option) + ")");
                }
                // A later --style overrides an earlier one.
                options.style = choice->style;
                options.style_given = true;
                break;
            }
            case OptionKind::kHelp:
                // Help and version return at once, so nothing after them is checked: "--help
                // --bogus" prints help, but "--bogus --help" is a usage error.
                options.action = Options::Action::kHelp;
                return options;
            case OptionKind::kVersion:
                options.action = Options::Action::kVersion;
                return options;
        }
    }
    // True when the arguments ran out, or when "--" was the last one.
    if (i == args.size()) return UsageError("no MODE given (" + ModeNames() + ")");
    const std::string_view name = args[i];
    options.mode = FindMode(name);
    if (options.mode == nullptr) {
        return UsageError("unknown mode '" + std::string(name) + "' (use " + ModeNames() + ")");
    }
    // This is checked only here because options stand before the mode, so the mode is unknown
    // while --style is read.
    if (options.style_given && !TakesStyle(*options.mode)) {
        return UsageError("option '--style' is for " + StyledModeNames() + ", not for mode '" +
                          std::string(name) + "'");
    }
    options.action = Options::Action::kConvert;
    // Every argument after the mode is text, "-5" and "--help" included. An empty texts means
    // standard input.
    options.texts.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return options;
}

std::string HelpText() {
    std::string text = R"(Usage: morvane-convert [OPTION...] MODE [TEXT...]
Write amounts in Chinese capital figures and read them back, or change the
letter case of text.

Each TEXT is converted on its own and its answer is followed by a line feed.
Without TEXT, standard input is read: in amount and figures mode every line
is one record and gets one line of answer, a CR before the line feed being
part of the line end; in the other modes the whole input is one text and its
answer is written with nothing added. Input and output are UTF-8.

Modes:
)";
    std::size_t column = 0;
    // "capitalize" is the longest name at 10 bytes, so the column is 14.
    for (const ModeRow& mode : kModes) column = std::max(column, mode.name.size() + 4);
    for (const ModeRow& mode : kModes) AppendEntry(text, mode.name, mode.help, column);

    text += "\nOptions (only before MODE; everything after MODE is TEXT):\n";
    column = 0;
    for (const OptionRow& option : kOptions) {
        column = std::max(column, OptionNames(option).size() + 4);
    }
    for (const OptionRow& option : kOptions) {
        AppendEntry(text, OptionNames(option), option.help, column);
    }
    // Only an option with choices gets a section of its own, headed by its choices_title ("Styles"
    // for --style).
    for (const OptionRow& option : kOptions) {
        if (option.choices.empty()) continue;
        text += "\n";
        text += option.choices_title;
        text += ":\n";
        column = 0;
        for (const ChoiceRow& choice : option.choices) {
            column = std::max(column, choice.name.size() + 4);
        }
        for (const ChoiceRow& choice : option.choices) {
            AppendEntry(text, choice.name, choice.help, column);
        }
    }

    text += "\nMessages of figures mode:\n";
    for (const MessageRow& message : kFiguresMessages) {
        text += "  ";
        text += FiguresMessage(message.status);
        text += '\n';
        // An empty name pads eight spaces after the two-space lead, so each message's help starts
        // 10 columns in, on the line below the message.
        AppendEntry(text, "", message.help, 10);
    }

    // Exit status stands before the sections that help2man gives headings of
    // their own (Examples, Environment), so that the man page keeps it in
    // the description rather than under one of them.
    text += R"(
Exit status:
  0  every amount, or every amount in words, was converted
  1  at least one of them was answered with a message
  2  a usage, encoding or input/output error

Examples:
  morvane-convert amount 6543219870.12
          陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分
  printf '0.5\r\n1.05\n' | morvane-convert amount
          one answer per line: 伍角整, then 壹元伍分
  morvane-convert --style=bank amount 1.05 880.00
          壹元零伍分, then 捌佰捌拾元整
  morvane-convert figures 壹拾亿零壹万元整 拾伍元整
          1000010000.00, then 15.00
  morvane-convert --style bank figures 壹元伍分
          不合规范,角位是0时元和分之间要写零! and exit status 1
  morvane-convert capitalize < notes.txt > Notes.txt
          the whole file as one text
  morvane-convert amount -5
          the text "-5", which is no amount: a message and exit status 1

Environment:
  TMPDIR  where a final sigma waits, in a file without a name, when more than
          512 KiB of accents or apostrophes stand between it and what decides
          its lower case (default )";
    // The platform's own wording goes in, "/tmp" on POSIX, so the default shown matches what
    // TemporaryDirectory falls back to.
    text += platform::kSystemTemporaryDirectory;
    text += R"()
)";
    return text;
}

std::string VersionText() {
    // MORVANE_VERSION must expand to a string literal, since it is joined to the literals beside
    // it at compile time.
    return "morvane-convert " MORVANE_VERSION R"(
Copyright (C) 2026 The Morvane developers
License MIT: <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
}

}  // namespace morvane::cli

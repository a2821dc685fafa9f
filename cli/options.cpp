#include "cli/options.hpp"

#include <algorithm>
#include <utility>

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

std::string OptionNames(const OptionRow& option) {
    return std::string("-") + option.short_name + ", --" + std::string(option.long_name);
}

// One entry of a help list: the name, then the help's lines, each after the
// same indent.
void AppendEntry(std::string& text, std::string_view name, std::string_view help,
                 std::size_t column) {
    text += "  ";
    text += name;
    text.append(column - 2 - name.size(), ' ');
    for (;;) {
        const std::size_t end = help.find('\n');
        text += help.substr(0, end);
        text += '\n';
        if (end == std::string_view::npos) break;
        help.remove_prefix(end + 1);
        text.append(column, ' ');
    }
}

}  // namespace

Options ParseArguments(std::span<const char* const> args) {
    Options options;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') break;
        const OptionRow* option = FindOption(arg);
        if (option == nullptr) return UsageError("unknown option '" + std::string(arg) + "'");
        switch (option->kind) {
            case OptionKind::kNullRecords:
                options.null_records = true;
                break;
            case OptionKind::kHelp:
                options.action = Options::Action::kHelp;
                return options;
            case OptionKind::kVersion:
                options.action = Options::Action::kVersion;
                return options;
        }
    }
    if (i == args.size()) return UsageError("no MODE given (" + ModeNames() + ")");
    const std::string_view name = args[i];
    options.mode = FindMode(name);
    if (options.mode == nullptr) {
        return UsageError("unknown mode '" + std::string(name) + "' (use " + ModeNames() + ")");
    }
    options.action = Options::Action::kConvert;
    options.texts.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return options;
}

std::string HelpText() {
    std::string text = R"(Usage: morvane-convert [OPTION...] MODE [TEXT...]
Write amounts in Chinese capital figures, or change the letter case of text.

Each TEXT is converted on its own and its answer is followed by a line feed.
Without TEXT, standard input is read: in amount mode every line is one amount
and gets one line of answer; in the other modes the whole input is one text
and its answer is written with nothing added. Input and output are UTF-8.

Modes:
)";
    std::size_t column = 0;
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

    text += R"(
Examples:
  morvane-convert amount 6543219870.12
          陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分
  printf '0.5\r\n1.05\n' | morvane-convert amount
          one answer per line: 伍角整, then 壹元伍分
  morvane-convert capitalize < notes.txt > Notes.txt
          the whole file as one text
  morvane-convert amount -5
          the text "-5", which is no amount: a message and exit status 1

Environment:
  TMPDIR  where a final sigma waits, in a file without a name, when more than
          512 KiB of accents or apostrophes stand between it and what decides
          its lower case (default /tmp)

Exit status:
  0  every amount was converted
  1  at least one amount was answered with a message
  2  a usage, encoding or input/output error
)";
    return text;
}

std::string VersionText() {
    return "morvane-convert " MORVANE_VERSION R"(
Copyright (C) 2026 The Morvane developers
License MIT: <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
}

}  // namespace morvane::cli

// morvane-completions: writes the completion of morvane-convert for bash, zsh
// or fish, made from the same table of modes and options that the program
// parses, so that no shell can miss a mode, an option or a value. Run by the
// build; not installed.
//
//   morvane-completions SHELL FILE
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/modes.hpp"

namespace {

using morvane::cli::ChoiceRow;
using morvane::cli::kModes;
using morvane::cli::kOptions;
using morvane::cli::ModeRow;
using morvane::cli::OptionRow;

// Identifier turns this into the fish helper prefix "__morvane_convert", and it is also the
// command after "complete -c"; the bash and zsh texts spell the name out themselves.
constexpr std::string_view kProgram = "morvane-convert";

// What every file says first, after its shell's own first lines.
constexpr std::string_view kPreamble =
    "# Made from morvane-convert's own table of modes and options (cli/modes.hpp)\n"
    "# when it is built: change the table, not this file.\n"
    "#\n"
    "# Options stand only before the mode, and the word after \"--\" is the mode;\n"
    "# everything after the mode is text, which is not completed.\n";

// `text` as one word of bash or zsh, in single quotes.
std::string Quoted(std::string_view text) {
    // A single quote cannot stand inside single quotes, so each one closes the quote, adds an
    // escaped quote and reopens: it's gives 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// `text` as one word of fish, in single quotes, where a backslash escapes a
// quote and itself.
std::string FishQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        // Unlike in bash, a backslash must be escaped too: a\b gives 'a\\b'.
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// "-0", "--null": every way to write the option, short first.
std::vector<std::string> Spellings(const OptionRow& option) {
    std::vector<std::string> spellings;
    // A name that is '\0' or empty adds no spelling, so a row with only one of the two names gives
    // one spelling.
    if (option.short_name != '\0') spellings.push_back(std::string("-") + option.short_name);
    if (!option.long_name.empty()) spellings.push_back("--" + std::string(option.long_name));
    return spellings;
}

bool TakesValue(const OptionRow& option) {
    // A value is taken exactly when the row names one, whether or not it lists choices; without
    // choices, the writers offer no values for it.
    return !option.value_name.empty();
}

std::string Joined(const std::vector<std::string>& words, std::string_view between) {
    std::string text;
    for (const std::string& word : words) {
        // The separator goes only between words: {"-s", "--style"} with " | " gives "-s |
        // --style".
        if (!text.empty()) text += between;
        text += word;
    }
    return text;
}

std::vector<std::string> Modes() {
    std::vector<std::string> names;
    for (const ModeRow& mode : kModes) names.emplace_back(mode.name);
    return names;
}

std::vector<std::string> ValuesOf(const OptionRow& option) {
    std::vector<std::string> names;
    for (const ChoiceRow& choice : option.choices) names.emplace_back(choice.name);
    return names;
}

// "style" from "--style": for the names of shell variables and functions.
std::string Identifier(std::string_view name) {
    std::string identifier;
    for (const char c : name) {
        // Every byte that is not an ASCII letter or digit becomes '_', so "morvane-convert" gives
        // "morvane_convert", and each byte of a multibyte character becomes its own '_'.
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        identifier += word ? c : '_';
    }
    return identifier;
}

// bash, through bash-completion, which splits --style=VALUE for us and drops
// redirections. bash shows no descriptions.
std::string BashScript() {
    // These feed a case arm that makes the generated loop skip the word after such an option.
    std::vector<std::string> valued;  // spellings whose value is the next word
    std::vector<std::string> options;
    for (const OptionRow& option : kOptions) {
        for (const std::string& spelling : Spellings(option)) {
            if (TakesValue(option)) valued.push_back(spelling);
            // A long option with a value is offered with its '=' and no space.
            const bool equals = TakesValue(option) && spelling.starts_with("--");
            // The generated script turns off the trailing space for a word ending in "=", so the
            // value follows "--style=" directly; a short spelling takes its value as the next
            // word.
            options.push_back(spelling + (equals ? "=" : ""));
        }
    }

    std::string text =
        "# bash completion for morvane-convert                 -*- shell-script -*-\n#\n";
    text += kPreamble;
    text += R"(
_morvane_convert()
{
    local cur prev words cword split
    _init_completion -s || return

    local modes=)" +
            Quoted(Joined(Modes(), " ")) +
            R"(
    local i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --)
                ((i + 1 == cword)) && COMPREPLY=($(compgen -W "$modes" -- "$cur"))
                return
                ;;
)";
    // A case arm needs at least one pattern, so the arm is written only when some option takes a
    // value.
    if (!valued.empty()) {
        text += "            " + Joined(valued, " | ") + ")\n";
        text += "                ((i++)) # its value is the next word\n";
        text += "                ;;\n";
    }
    // "-?*" needs two characters, so a lone "-" falls to the "*" arm and counts as the mode.
    text += R"(            -?*) ;;
            *)
                return # the mode: what follows is text
                ;;
        esac
    done
)";
    // If the word before the cursor takes a value, the skip and the loop's own step leave i at
    // cword + 1, so i > cword; $split is set when _init_completion has split --NAME=VALUE.
    if (!valued.empty()) {
        text += R"(
    # The value of an option: --NAME=VALUE, or --NAME VALUE. A value given to
    # an option that takes none gets nothing.
    if ((i > cword)) || $split; then
        case $prev in
)";
        for (const OptionRow& option : kOptions) {
            if (!TakesValue(option)) continue;
            text += "            " + Joined(Spellings(option), " | ") + ")\n";
            // An option without choices gets an empty word list, so nothing is offered as its
            // value.
            text += "                COMPREPLY=($(compgen -W " +
                    Quoted(Joined(ValuesOf(option), " ")) + " -- \"$cur\"))\n";
            text += "                ;;\n";
        }
        text += R"(        esac
        return
    fi
)";
    } else {
        // With no option taking a value, anything after an "=" gets no completion.
        text += "    $split && return # a value for an option that takes none\n";
    }
    text += R"(
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W )" +
            Quoted(Joined(options, " ")) + R"( -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    else
        COMPREPLY=($(compgen -W "$modes" -- "$cur"))
    fi
} &&
    complete -F _morvane_convert morvane-convert

# ex: filetype=sh
)";
    return text;
}

// "style" from "STYLE".
std::string Lowered(std::string_view name) {
    // For example "STYLE" gives "style"; the result is both the message of zsh's value action and
    // the tag given to _describe.
    std::string lowered = Identifier(name);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

// The description of an option in zsh's _arguments, between its brackets.
std::string ZshDescription(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Only the bracket syntax of _arguments is escaped here; shell quoting comes later, from
        // Quoted.
        if (c == '[' || c == ']' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// "amount:amount in figures to ...": an entry of a list for _describe.
std::string ZshEntry(std::string_view name, std::string_view summary) {
    std::string entry;
    for (const char c : name) {
        // _describe splits an entry at its first unescaped colon, so colons are escaped in the
        // name but not in the summary after it.
        if (c == ':' || c == '\\') entry += '\\';
        entry += c;
    }
    return Quoted(entry + ":" + std::string(summary));
}

// zsh, through _arguments: -A stops options at the first word that is none
// (the mode), -S at "--".
std::string ZshScript() {
    // zsh reads the #compdef line only when it is the file's first line.
    std::string text = "#compdef morvane-convert\n#\n# zsh completion for morvane-convert.\n";
    text += kPreamble;
    text += "\nlocal -a modes=(\n";
    for (const ModeRow& mode : kModes) text += "    " + ZshEntry(mode.name, mode.summary) + "\n";
    text += ")\n";
    for (const OptionRow& option : kOptions) {
        if (option.choices.empty()) continue;
        // Named from Identifier(long_name), the same name the action built below refers to.
        text += "local -a " + Identifier(option.long_name) + "_values=(\n";
        for (const ChoiceRow& choice : option.choices) {
            text += "    " + ZshEntry(choice.name, choice.summary) + "\n";
        }
        text += ")\n";
    }

    text += "\n_arguments -S -A '-*' \\\n";
    for (const OptionRow& option : kOptions) {
        std::vector<std::string> spellings = Spellings(option);
        // Each option once: given, it is offered no more.
        const std::string given_once = std::string("(").append(Joined(spellings, " ")).append(")");
        // --NAME=VALUE or --NAME VALUE; -X VALUE.
        for (std::string& spelling : spellings) {
            if (TakesValue(option) && spelling.starts_with("--")) spelling += "=";
        }
        std::string details = std::string("[").append(ZshDescription(option.summary)).append("]");
        if (TakesValue(option)) {
            const std::string message = Lowered(option.value_name);
            details += ":" + message + ":";
            // A lone space as the action shows the message and completes nothing.
            details += option.choices.empty() ? " "
                                              : "_describe -t values " + message + " " +
                                                    Identifier(option.long_name) + "_values";
        }
        // '(-0 --null)'{-0,--null}'[...]' or '(--style)--style=[...]:...'
        text += "    ";
        // The braces stand outside the quotes, so zsh expands them into one spec per spelling,
        // each with the same exclusion list and details.
        text += spellings.size() > 1
                    ? Quoted(given_once) + "{" + Joined(spellings, ",") + "}" + Quoted(details)
                    : Quoted(given_once + spellings[0] + details);
        text += " \\\n";
    }
    // The first word that is not an option is the mode; every later word is text and gets no
    // completion.
    text += "    '1:mode:_describe -t modes mode modes' \\\n";
    text += "    '*:text: '\n";
    return text;
}

// fish: a condition on every completion says where the line stands.
std::string FishScript() {
    const std::string prefix = "__" + Identifier(kProgram);
    const std::string before_mode = prefix + "_before_mode";
    // Every spelling of a value-taking option goes into one case, where the generated function
    // drops the value word along with the option.
    std::vector<std::string> valued;
    for (const OptionRow& option : kOptions) {
        if (!TakesValue(option)) continue;
        for (const std::string& spelling : Spellings(option)) valued.push_back(spelling);
    }

    std::string text = "# fish completion for morvane-convert.\n#\n";
    text += kPreamble;
    text += R"(
# Succeeds while no mode stands before the word being completed, so that
# options and the mode may come; with "mode", also right after "--", where only
# the mode may come.
function )" +
            before_mode +
            R"(
    set -l words (commandline -opc)
    set -e words[1]
    while set -q words[1]
        switch $words[1]
            case --
                test "$argv[1]" = mode; and not set -q words[2]
                return
)";
    // "set -e" here drops the option's value, and the "set -e" after the switch drops the option
    // itself.
    if (!valued.empty()) {
        text += "            case " + Joined(valued, " ") + "\n";
        text += "                # its value is the next word\n";
        text += "                set -e words[1]\n";
    }
    // Any other option is only stepped over; the first word that is not an option ends the search
    // with failure, since text follows the mode.
    text += R"(            case '-?*'
            case '*'
                # the mode: what follows is text
                return 1
        end
        set -e words[1]
    end
end
)";
    for (const OptionRow& option : kOptions) {
        if (option.choices.empty()) continue;
        text += "\nfunction " + prefix + "_" + Identifier(option.long_name) + "_values\n";
        // Fish shows the part after the tab as the value's description.
        text += "    printf '%s\\t%s\\n'";
        for (const ChoiceRow& choice : option.choices) {
            text += " \\\n        " + FishQuoted(choice.name) + " " + FishQuoted(choice.summary);
        }
        text += "\nend\n";
    }

    const std::string complete = "complete -c " + std::string(kProgram);
    // "-f" turns off file names for every word, including the text after the mode.
    text += "\n" + complete + " -f\n\n# The modes\n";
    for (const ModeRow& mode : kModes) {
        // The argument "mode" makes the test succeed right after "--" as well, so the modes are
        // offered there too.
        text += complete + " -n " + FishQuoted(before_mode + " mode") + " -a " +
                FishQuoted(mode.name) + " \\\n    -d " + FishQuoted(mode.summary) + "\n";
    }
    text += "\n# The options\n";
    for (const OptionRow& option : kOptions) {
        // Without "mode", the test fails right after "--", so options stop there.
        text += complete + " -n " + before_mode;
        if (option.short_name != '\0')
            text += " -s " + FishQuoted(std::string(1, option.short_name));
        if (!option.long_name.empty()) text += " -l " + FishQuoted(option.long_name);
        if (TakesValue(option)) {
            // "-x" makes the option require a value and keeps file names away from that value.
            text += " -x";
            if (!option.choices.empty()) {
                text +=
                    " \\\n    -a '(" + prefix + "_" + Identifier(option.long_name) + "_values)'";
            }
        }
        text += " \\\n    -d " + FishQuoted(option.summary) + "\n";
    }
    return text;
}

struct ShellRow {
    std::string_view name;
    std::string (*script)();
};

constexpr ShellRow kShells[] = {{"bash", BashScript}, {"zsh", ZshScript}, {"fish", FishScript}};

}  // namespace

int main(int argc, char** argv) {
    const ShellRow* shell = nullptr;
    for (const ShellRow& row : kShells) {
        // Any count of arguments other than two leaves shell null, whatever the first one says.
        if (argc == 3 && row.name == argv[1]) shell = &row;
    }
    if (shell == nullptr) {
        std::fputs("usage: morvane-completions bash|zsh|fish FILE\n", stderr);
        // Exit status 2 is the usage error, kept apart from 1, a failed write.
        return 2;
    }
    // The whole text is built before the file is opened, so the file is only truncated once the
    // text exists.
    const std::string text = shell->script();
    // Binary mode writes "\n" as it is, so the scripts keep Unix line ends on any platform.
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << text;
    // close() flushes, so checking the stream after it also catches a failed final write.
    file.close();
    if (!file) {
        std::fprintf(stderr, "morvane-completions: cannot write %s\n", argv[2]);
        // A partly written script is removed, so the build does not keep a broken file.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}

// The completions that the build makes, run in the real bash (through
// bash-completion), zsh (through compinit) and fish: at every point of a
// command line where something may be typed, each shell offers exactly what
// the table of modes and options allows there, with the rows' summaries where
// the shell shows descriptions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/modes.hpp"
#include "tests/support/support.hpp"

extern char** environ;

namespace {

using morvane::cli::ChoiceRow;
using morvane::cli::kModes;
using morvane::cli::kOptions;
using morvane::cli::ModeRow;
using morvane::cli::OptionRow;
using morvane::support::TempFile;

constexpr std::string_view kProgram = "morvane-convert";
constexpr std::string_view kEnd = "<end of candidates>";
// Where Debian's bash-completion keeps the functions that completions use.
constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

enum class Shell { kBash, kZsh, kFish };

const char* NameOf(Shell shell) {
    switch (shell) {
        case Shell::kBash:
            return "bash";
        case Shell::kZsh:
            return "zsh";
        case Shell::kFish:
            return "fish";
    }
    return "";
}

void PrintTo(Shell shell, std::ostream* os) {
    *os << NameOf(shell);
}

// What a shell offers at one point: each word with its description, empty
// where the shell shows none.
using Candidates = std::map<std::string, std::string>;

std::string Completions(std::string_view file) {
    return std::string(MORVANE_COMPLETIONS) + "/" + std::string(file);
}

// `text` as one word of bash or zsh.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The words of `line` as bash hands them to a completion: split at blanks,
// and every run of the other characters of COMP_WORDBREAKS a word of its own,
// so that "--style=b" is "--style", "=", "b". The last word is the one being
// completed, empty after a blank.
std::vector<std::string> BashWords(std::string_view line) {
    constexpr std::string_view kBreaks = "@><=;|&(:";
    std::vector<std::string> words;
    std::string word;
    bool breaks = false;
    for (const char c : line) {
        const bool blank = c == ' ' || c == '\t';
        const bool is_break = kBreaks.find(c) != std::string_view::npos;
        if (!word.empty() && (blank || is_break != breaks)) {
            words.push_back(word);
            word.clear();
        }
        if (!blank) word += c;
        breaks = is_break;
    }
    words.push_back(word);
    return words;
}

// Each shell prints one line per candidate, "word<TAB>description", and kEnd
// after the candidates of each line.
std::string BashScript(const std::vector<std::string>& lines) {
    std::string script = "source " + Quoted(kBashCompletion) + " && source " +
                         Quoted(Completions("morvane-convert")) + R"( || exit 3
[[ $(complete -p morvane-convert) =~ -F\ ([^ ]+) ]] || exit 4
function=${BASH_REMATCH[1]}
# Only readline can take options for the completion it is running.
compopt() { :; }
query() {
    COMP_LINE=$1 COMP_POINT=${#1}
    shift
    COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}"
    echo ')" + std::string(kEnd) +
                         R"('
}
)";
    for (const std::string& line : lines) {
        script += "query " + Quoted(line);
        for (const std::string& word : BashWords(line)) script += " " + Quoted(word);
        script += "\n";
    }
    return script;
}

// An interactive zsh on a terminal of its own, whose Tab key completes the
// line and then prints a mark to wait for. compadd reports each word that
// matches, with the text zsh would show beside it.
constexpr std::string_view kZshScript = R"zsh(
zmodload zsh/zpty || exit 3
dir=$1 out=$(mktemp) || exit 3
shift
zpty shell zsh -f -i
zpty -w shell "PS1=''; RPS1=''; COLUMNS=1000; fpath=(${(q)dir} \$fpath)"
zpty -w shell "autoload -U compinit && compinit -u -D; out=${(q)out}"
zpty -w shell 'compadd() {
    if (( ${@[(I)-[ODA]]} )); then builtin compadd "$@"; return; fi
    local -a words shown
    local d=${@[(i)-d]}
    (( d < $# )) && shown=("${(@P)${@[d+1]}}")
    builtin compadd -A words -D shown "$@"
    local i
    for ((i = 1; i <= $#words; i++)); do print -r -- "$words[i]"$'"'"'\t'"'"'"$shown[i]" >>$out; done
    builtin compadd "$@"
}'
zpty -w shell 'zstyle ":completion:*" list-grouped false'
zpty -w shell 'complete-and-mark() {
    zle complete-word
    print -r -- "<end of candidates>" >>$out
    BUFFER=""
    print -n "<<$((6 * 7))>>"
}'
zpty -w shell 'zle -N complete-and-mark && bindkey "^I" complete-and-mark && print "<<$((6 * 7))>>"'
zpty -r shell ignored '*<<42>>*' || exit 5
for line; do
    zpty -w -n shell "$line"$'\t'
    zpty -r shell ignored '*<<42>>*' || exit 5
done
zpty -w shell exit
while zpty -r shell ignored; do :; done
cat $out && rm $out
)zsh";

constexpr std::string_view kFishScript = R"fish(
set fish_complete_path $argv[1]
for line in $argv[2..-1]
    complete -C $line
    echo '<end of candidates>'
end
)fish";

// `program` in PATH.
bool Installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

struct Output {
    int status = -1;
    std::string out, err;
};

Output Spawn(std::vector<std::string> args) {
    TempFile out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), 2);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The program just built comes first in PATH: fish completes only a
    // command that it finds.
    const char* path = std::getenv("PATH");
    std::string own_path =
        "PATH=" MORVANE_CONVERT_DIR ":" + std::string(path != nullptr ? path : "");
    std::vector<char*> env = {own_path.data()};
    for (char** var = environ; *var != nullptr; ++var) {
        if (!std::string_view(*var).starts_with("PATH=")) env.push_back(*var);
    }
    env.push_back(nullptr);
    pid_t pid = -1;
    Output output;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
        int raw = 0;
        if (waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) output.status = WEXITSTATUS(raw);
    }
    posix_spawn_file_actions_destroy(&actions);
    output.out = out.Read();
    output.err = err.Read();
    return output;
}

// "--style=" for "morvane-convert --style=b": what a shell may put before
// the value it offers. Empty when the last word has no '='.
std::string BeforeValue(std::string_view line) {
    const std::string_view last = line.substr(line.rfind(' ') + 1);
    const std::size_t equals = last.find('=');
    return equals == std::string_view::npos ? "" : std::string(last.substr(0, equals + 1));
}

class Completion : public testing::TestWithParam<Shell> {
protected:
    void SetUp() override {
        std::string missing;
        if (!Installed(NameOf(GetParam()))) {
            missing = NameOf(GetParam());
        } else if (GetParam() == Shell::kBash && !std::filesystem::exists(kBashCompletion)) {
            missing = kBashCompletion;
        }
        if (missing.empty()) return;
        // CI installs every shell; there a missing one is a fault.
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string_view(ci) == "true") {
            FAIL() << missing << " is not installed";
        }
        GTEST_SKIP() << missing << " is not installed";
    }

    // What the shell offers at the end of each of `lines`, in order. A
    // long option's '=' and the "--NAME=" before a value are left out, as
    // shells differ in them.
    std::vector<Candidates> Complete(const std::vector<std::string>& lines) {
        std::vector<std::string> args;
        switch (GetParam()) {
            case Shell::kBash:
                args = {"bash", "--norc", "--noprofile", "-c", BashScript(lines)};
                break;
            case Shell::kZsh:
                args = {"zsh", "-f", "-c", std::string(kZshScript), "zsh", MORVANE_COMPLETIONS};
                args.insert(args.end(), lines.begin(), lines.end());
                break;
            case Shell::kFish:
                args = {"fish", "--no-config", "-c", std::string(kFishScript), MORVANE_COMPLETIONS};
                args.insert(args.end(), lines.begin(), lines.end());
                break;
        }
        const Output output = Spawn(args);
        EXPECT_EQ(0, output.status) << output.err;
        EXPECT_EQ("", output.err) << "the shell's complaints";

        std::vector<Candidates> all(1);
        std::istringstream text(output.out);
        for (std::string entry; all.size() <= lines.size() && std::getline(text, entry);) {
            if (entry == kEnd) {
                all.emplace_back();
                continue;
            }
            const std::size_t tab = entry.find('\t');
            std::string word = entry.substr(0, tab);
            std::string description = tab == std::string::npos ? "" : entry.substr(tab + 1);
            // zsh shows "word  -- description".
            const std::size_t dashes = description.find(" -- ");
            if (GetParam() == Shell::kZsh) {
                description = dashes == std::string::npos ? "" : description.substr(dashes + 4);
            }
            const std::string before = BeforeValue(lines[all.size() - 1]);
            if (!before.empty() && word.starts_with(before)) word.erase(0, before.size());
            if (word.starts_with("--") && word.ends_with("=")) word.pop_back();
            all.back()[word] = description;
        }
        EXPECT_EQ(lines.size() + 1, all.size()) << "candidates for each line\n" << output.out;
        all.resize(lines.size());
        return all;
    }

    // Each line gets exactly `expected`, word and summary; the shells that
    // show no descriptions are held to the words.
    void ExpectOffers(const std::vector<std::string>& lines,
                      const std::vector<Candidates>& expected) {
        const std::vector<Candidates> got = Complete(lines);
        for (std::size_t i = 0; i < lines.size() && i < got.size(); ++i) {
            if (GetParam() == Shell::kBash) {
                std::set<std::string> words, expected_words;
                for (const auto& [word, description] : got[i]) words.insert(word);
                for (const auto& [word, description] : expected[i]) expected_words.insert(word);
                EXPECT_EQ(expected_words, words) << "'" << lines[i] << "'";
            } else {
                EXPECT_EQ(expected[i], got[i]) << "'" << lines[i] << "'";
            }
        }
    }
};

std::string Line(std::string_view words) {
    return std::string(kProgram) + " " + std::string(words);
}

std::vector<std::string> Spellings(const OptionRow& option) {
    std::vector<std::string> spellings;
    if (option.short_name != '\0') spellings.push_back(std::string("-") + option.short_name);
    spellings.push_back("--" + std::string(option.long_name));
    return spellings;
}

bool TakesValue(const OptionRow& option) {
    return !option.value_name.empty();
}

// "-0 ", "--style plain ": each spelling of `option` as given before the mode,
// with a value where it takes one, in either form.
std::vector<std::string> Given(const OptionRow& option) {
    std::vector<std::string> given;
    for (const std::string& spelling : Spellings(option)) {
        if (!TakesValue(option)) {
            given.push_back(spelling + " ");
            continue;
        }
        const std::string value(option.choices.empty() ? "x" : option.choices[0].name);
        given.push_back(spelling + " " + value + " ");
        if (spelling.starts_with("--")) given.push_back(spelling + "=" + value + " ");
    }
    return given;
}

Candidates ModesStartingWith(std::string_view prefix) {
    Candidates modes;
    for (const ModeRow& mode : kModes) {
        if (mode.name.starts_with(prefix)) modes[std::string(mode.name)] = mode.summary;
    }
    return modes;
}

Candidates OptionsStartingWith(std::string_view prefix, const OptionRow* except = nullptr) {
    Candidates options;
    for (const OptionRow& option : kOptions) {
        if (&option == except) continue;
        for (const std::string& spelling : Spellings(option)) {
            if (spelling.starts_with(prefix)) options[spelling] = option.summary;
        }
    }
    return options;
}

TEST_P(Completion, modes_where_the_mode_goes) {
    std::vector<std::string> lines = {Line(""), Line("-- ")};
    std::vector<Candidates> expected = {ModesStartingWith(""), ModesStartingWith("")};
    for (const OptionRow& option : kOptions) {
        for (const std::string& given : Given(option)) {
            lines.push_back(Line(given));
            expected.push_back(ModesStartingWith(""));
        }
    }
    for (const ModeRow& mode : kModes) {
        const std::string_view prefix = mode.name.substr(0, 2);
        lines.push_back(Line(prefix));
        expected.push_back(ModesStartingWith(prefix));
    }
    ExpectOffers(lines, expected);
}

TEST_P(Completion, options_before_the_mode) {
    std::vector<std::string> lines = {Line("-"), Line("--")};
    std::vector<Candidates> expected = {OptionsStartingWith("-"), OptionsStartingWith("--")};
    ExpectOffers(lines, expected);

    // After each option, every other one; whether the same once more differs
    // between the shells.
    lines.clear();
    for (const OptionRow& option : kOptions) {
        for (const std::string& given : Given(option)) lines.push_back(Line(given + "-"));
    }
    const std::vector<Candidates> got = Complete(lines);
    std::size_t i = 0;
    for (const OptionRow& option : kOptions) {
        for (std::size_t n = Given(option).size(); n > 0 && i < got.size(); --n, ++i) {
            for (const auto& [word, summary] : OptionsStartingWith("-", &option)) {
                EXPECT_TRUE(got[i].contains(word)) << "'" << lines[i] << "' lacks " << word;
            }
        }
    }
}

TEST_P(Completion, values_of_an_option_that_takes_one) {
    std::vector<std::string> lines;
    std::vector<Candidates> expected;
    for (const OptionRow& option : kOptions) {
        if (!TakesValue(option)) continue;
        Candidates all;
        for (const ChoiceRow& choice : option.choices)
            all[std::string(choice.name)] = choice.summary;
        for (const std::string& spelling : Spellings(option)) {
            lines.push_back(Line(spelling + " "));
            expected.push_back(all);
            if (spelling.starts_with("--")) {
                lines.push_back(Line(spelling + "="));
                expected.push_back(all);
            }
        }
        // One letter picks among the values.
        for (const ChoiceRow& choice : option.choices) {
            lines.push_back(Line("--" + std::string(option.long_name) + "=" + choice.name[0]));
            expected.emplace_back();
            for (const auto& [name, summary] : all) {
                if (name[0] == choice.name[0]) expected.back()[name] = summary;
            }
        }
    }
    ExpectOffers(lines, expected);
}

TEST_P(Completion, nothing_where_text_goes) {
    // The word after "--" is the mode, even one that looks like an option.
    std::vector<std::string> lines = {Line("-- -"), Line("-- --")};
    for (const ModeRow& mode : kModes) {
        const std::string name(mode.name);
        for (const std::string& after :
             {name + " ", name + " -", name + " --", "-- " + name + " ", "-- " + name + " -"}) {
            lines.push_back(Line(after));
        }
        // Text that looks like an option gets no options or values.
        for (const OptionRow& option : kOptions) {
            for (const std::string& spelling : Spellings(option)) {
                lines.push_back(Line(name + " " + spelling + " "));
                if (TakesValue(option)) lines.push_back(Line(name + " " + spelling + "="));
            }
            for (const std::string& given : Given(option))
                lines.push_back(Line(given + name + " "));
        }
    }
    ExpectOffers(lines, std::vector<Candidates>(lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Shells, Completion,
                         testing::Values(Shell::kBash, Shell::kZsh, Shell::kFish),
                         [](const testing::TestParamInfo<Shell>& info) {
                             return std::string(NameOf(info.param));
                         });

}  // namespace

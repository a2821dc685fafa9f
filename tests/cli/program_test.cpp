// The built morvane-convert, run as a user runs it: arguments, standard input
// through a pipe, and what comes out on standard output, standard error and
// the exit status.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/support.hpp"
#include "version.hpp"

// Declared by hand so that posix_spawn can pass this process's environment on to the child.
extern char** environ;

namespace {

using morvane::support::TempFile;
using testing::AllOf;
using testing::EndsWith;
using testing::Eq;
using testing::HasSubstr;
using testing::StartsWith;

// The child's exit status and everything it wrote to standard output and standard error.
struct Result {
    int status;
    std::string out, err;
};

// Starts the program at the build-time path MORVANE_CONVERT, with args following argv[0].
pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    std::string program = MORVANE_CONVERT;
    argv.push_back(program.data());
    // posix_spawn takes non-const char pointers, so the arguments are copied into local strings
    // that live until the call returns.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    // argv must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = -1;
    // A failed spawn is recorded but still returns pid -1, so the later waitpid fails as well.
    EXPECT_EQ(0, posix_spawn(&pid, MORVANE_CONVERT, actions, nullptr, argv.data(), environ));
    return pid;
}

// Reaps the child and returns its exit status, or -1 when a signal ended it, so a crash never
// matches the 0, 1 or 2 the rows expect.
int Wait(pid_t pid) {
    int raw = 0;
    EXPECT_EQ(pid, waitpid(pid, &raw, 0));
    EXPECT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Runs the program with `input` written into a pipe as it reads, like
// `printf ... | morvane-convert ...`.
Result Convert(const std::vector<std::string>& args, const std::string& input) {
    // A program that stops reading early must not take the test with it.
    std::signal(SIGPIPE, SIG_IGN);
    // Output goes to temporary files rather than pipes, so the child can never block on a full
    // pipe while the test waits for it to exit.
    TempFile out, err;
    int pipe_fds[2];
    // O_CLOEXEC keeps both ends out of the child except where dup2 puts the read end on descriptor
    // 0. Otherwise the child would hold the write end and never see end of input.
    EXPECT_EQ(0, pipe2(pipe_fds, O_CLOEXEC));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), 2);
    const pid_t pid = Spawn(args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's read end means that once the child exits, writes fail with EPIPE
    // instead of blocking.
    close(pipe_fds[0]);
    // Writing from a thread lets the child read and exit while large inputs are still going in. A
    // failed write ends the loop, and closing the write end signals end of input.
    std::thread writer([&] {
        for (std::size_t at = 0; at < input.size();) {
            const ssize_t n = write(pipe_fds[1], input.data() + at, input.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(pipe_fds[1]);
    });
    // The child is reaped before the writer is joined, because the writer finishes only when all
    // the input is written or a write fails after the child is gone.
    const int status = Wait(pid);
    writer.join();
    return {status, out.Read(), err.Read()};
}

// err defaults to matching an empty string, so only rows that expect something on standard error
// name it.
struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    testing::Matcher<const std::string&> out;
    testing::Matcher<const std::string&> err = Eq("");
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class Program : public testing::TestWithParam<Row> {};

TEST_P(Program, answers_and_exits) {
    const Row& row = GetParam();
    const Result result = Convert(row.args, row.input);
    EXPECT_EQ(row.status, result.status);
    EXPECT_THAT(result.out, row.out);
    EXPECT_THAT(result.err, row.err);
}

// The message amount mode prints for a record that is no amount, as the rows below expect it.
const std::string kMalformed = "输入有误,请输入小数点和纯数字!";

// The long inputs put a sigma around offset 524288, which is 512 × 1024: just before, at and after
// that point. The last row places 3 << 20 apostrophes, over three million, between the sigma and
// the next letter.
INSTANTIATE_TEST_SUITE_P(
    Runs, Program,
    testing::Values(
        Row{"help",
            {"--help"},
            "",
            0,
            AllOf(StartsWith("Usage: morvane-convert [OPTION...] MODE [TEXT...]\n"),
                  HasSubstr("-0, --null"), HasSubstr("--style=STYLE"))},
        Row{"version",
            {"-V"},
            "",
            0,
            AllOf(StartsWith("morvane-convert " MORVANE_VERSION "\nCopyright (C) "),
                  HasSubstr("\nLicense MIT: "))},
        Row{"amount_text",
            {"amount", "6543219870.12"},
            "",
            0,
            Eq("陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分\n")},
        Row{"minus_five_is_a_text_not_an_option", {"amount", "-5"}, "", 1, Eq(kMalformed + "\n")},
        Row{"amount_lines", {"amount"}, "1\r\n0.5", 0, Eq("壹元整\n伍角整\n")},
        Row{"bank_amount_lines",
            {"--style", "bank", "amount"},
            "1.05\r\n1",
            0,
            Eq("壹元零伍分\n壹元整\n")},
        // As a cashier reads figures, in the bank style only.
        Row{"bank_amount_texts",
            {"--style=bank", "amount", "0,5", "1.234", "¥1,234.50", "１２３４．５０", " 12 "},
            "",
            1,
            Eq(kMalformed + "\n输入有误,小数点后最多两位数字!\n壹仟贰佰叁拾肆元伍角\n"
                            "壹仟贰佰叁拾肆元伍角\n壹拾贰元整\n")},
        Row{"plain_amount_texts",
            {"amount", "0,5", "1.234", "¥1,234.50"},
            "",
            1,
            Eq("伍元整\n壹元贰角叁分\n" + kMalformed + "\n")},
        // In the record modes bytes of no character are answered like any
        // other record that is no amount: a message, and status 1.
        Row{"amount_invalid_utf8",
            {"amount"},
            "\xFF\n5\n",
            1,
            Eq(kMalformed + "\n伍元整\n"),
            Eq("")},
        Row{"figures_invalid_utf8",
            {"figures"},
            "\xFF\n",
            1,
            Eq("输入有误,请输入大写数字和金额单位!\n"),
            Eq("")},
        Row{"figures_traditional",
            {"--style=bank", "figures", "人民幣壹拾亿柒仟万元整"},
            "",
            0,
            Eq("1070000000.00\n")},
        Row{"figures_lines",
            {"--style=bank", "figures"},
            "壹元零伍分\r\n壹元",
            1,
            Eq("1.05\n不合规范,金额到元为止要写整!\n")},
        Row{"style_with_case_mode",
            {"--style=bank", "lower"},
            "",
            2,
            Eq(""),
            StartsWith("morvane-convert: option '--style' is for amount or figures")},
        Row{"capitalize_input",
            {"capitalize"},
            "the QUICK brown fox\nΟΔΟΣ",
            0,
            Eq("The Quick Brown Fox\nοδος")},
        Row{"invalid_utf8",
            {"upper"},
            "ab\xFF",
            2,
            Eq("AB"),
            Eq("morvane-convert: invalid UTF-8 at byte 2\n")},
        Row{"usage_error", {}, "", 2, Eq(""), StartsWith("morvane-convert: no MODE given")},
        // Final sigma at the end of long input, where a window used to be cut
        // blind.
        Row{"sigma_then_letter_after_512_kib",
            {"lower"},
            std::string(524286, 'a') + "Σa",
            0,
            Eq(std::string(524286, 'a') + "σa")},
        Row{"final_sigma_after_512_kib",
            {"lower"},
            std::string(524288, 'a') + "Σ",
            0,
            Eq(std::string(524288, 'a') + "ς")},
        Row{"final_sigma_after_apostrophes",
            {"capitalize"},
            std::string("a").append(524287, '\'') + "Σ",
            0,
            Eq(std::string("A").append(524287, '\'') + "ς")},
        Row{"sigma_decided_beyond_the_window",
            {"lower"},
            std::string("aΣ").append(3 << 20, '\'') + "b",
            0,
            AllOf(StartsWith("aσ'"), EndsWith("'b"))}),
    [](const auto& info) { return info.param.name; });

// Like `morvane-convert amount < big | head -1`: the reader goes away early.
TEST(program, closed_pipe_ends_quietly) {
    std::string lines;
    // 200000 lines of 8 bytes give 1.6 MB of input, far more than a pipe buffer usually holds, so
    // the program is still writing when the reader goes away.
    for (int i = 0; i < 200000; ++i) lines += "1,234.5\n";
    TempFile in(lines), err;
    int pipe_fds[2];
    ASSERT_EQ(0, pipe2(pipe_fds, O_CLOEXEC));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd(), 0);
    // Standard output goes into the pipe that the test reads from and then closes.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), 2);
    const pid_t pid = Spawn({"amount"}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    char first[16];
    // Only 16 bytes are read. After that the read end is closed, so the child's next writes find
    // no reader.
    EXPECT_EQ(static_cast<ssize_t>(sizeof first), read(pipe_fds[0], first, sizeof first));
    close(pipe_fds[0]);
    // Status 0 and an empty standard error mean the program treats the vanished reader as a normal
    // end.
    EXPECT_EQ(0, Wait(pid));
    EXPECT_EQ("", err.Read());
}

}  // namespace

// The whole run on real descriptors: what is written where, and the status.
#include "cli/run.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "cli/platform.hpp"
#include "tests/support/support.hpp"
#include "version.hpp"

namespace {

using namespace std::string_literals;

using morvane::cli::Outcome;
using morvane::support::TempFile;

// The few calls these tests make that are spelt differently on Windows.
#ifdef _WIN32
int MakePipe(int fds[2]) {
    // _pipe needs a buffer size; this one asks for 65536 bytes in binary mode, so no bytes are
    // translated.
    return _pipe(fds, 1 << 16, _O_BINARY);
}
void Close(int fd) {
    _close(fd);
}
void SetEnv(const char* name, const char* value) {
    // _putenv_s with an empty value removes the variable, so a null value unsets it as on POSIX.
    _putenv_s(name, value != nullptr ? value : "");
}
#else
int MakePipe(int fds[2]) {
    return pipe(fds);
}
void Close(int fd) {
    close(fd);
}
void SetEnv(const char* name, const char* value) {
    if (value != nullptr) {
        // The 1 lets setenv overwrite a value already set.
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}
#endif

struct Result {
    int status;
    std::string out, err;
};

// Calls Run inside the test process on temporary files. The whole input is already in a file, so
// end of input is there from the start.
Result RunWith(std::vector<const char*> args, const std::string& input) {
    TempFile in(input), out, err;
    const int status = morvane::cli::Run(args, in.fd(), out.fd(), err.fd());
    return {status, out.Read(), err.Read()};
}

// Output and error are compared byte for byte with plain strings, unlike the matchers in the
// program tests.
struct RunRow {
    const char* name;
    std::vector<const char*> args;
    std::string input;
    int status;
    std::string out;
    std::string err;
};

void PrintTo(const RunRow& row, std::ostream* os) {
    *os << row.name;
}

class Runs : public testing::TestWithParam<RunRow> {};

TEST_P(Runs, write_answers_reasons_and_status) {
    const RunRow& row = GetParam();
    const Result result = RunWith(row.args, row.input);
    EXPECT_EQ(row.status, result.status);
    EXPECT_EQ(row.out, result.out);
    EXPECT_EQ(row.err, result.err);
}

const std::string kMalformed = "输入有误,请输入小数点和纯数字!";

// Rows written with the "s suffix keep their embedded NUL bytes, which a plain literal would lose
// at the first one when turned into std::string.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Runs,
    testing::Values(
        RunRow{"every_amount_converted", {"amount"}, "1\n2\n", 0, "壹元整\n贰元整\n", ""},
        RunRow{"one_amount_a_message",
               {"amount"},
               "1\nx\n2\n",
               1,
               "壹元整\n" + kMalformed + "\n贰元整\n",
               ""},
        RunRow{"empty_input_no_lines", {"amount"}, "", 0, "", ""},
        RunRow{"texts_ignore_input", {"amount", "5", "0.05"}, "x\n", 0, "伍元整\n伍分\n", ""},
        RunRow{"text_that_looks_like_option", {"amount", "-5"}, "", 1, kMalformed + "\n", ""},
        RunRow{"text_with_lf_is_one_amount", {"amount", "1\n2"}, "", 1, kMalformed + "\n", ""},
        RunRow{"invalid_text_in_amount_mode", {"amount", "\xFF"}, "", 1, kMalformed + "\n", ""},
        RunRow{"null_texts", {"-0", "upper", "a b", "c"}, "", 0, "A B\0C\0"s, ""},
        RunRow{"case_text_answers_each",
               {"capitalize", "hello world", "ΟΔΟΣ"},
               "",
               0,
               "Hello World\nΟδος\n",
               ""},
        RunRow{"case_input_nothing_added", {"upper"}, "abc\n", 0, "ABC\n", ""},
        RunRow{"case_empty_input", {"lower"}, "", 0, "", ""},
        RunRow{"case_input_invalid",
               {"upper"},
               "ab\xFF",
               2,
               "AB",
               "morvane-convert: invalid UTF-8 at byte 2\n"},
        // A bad TEXT stops the run before anything is written.
        RunRow{"case_text_invalid",
               {"lower", "A", "B\xC3"},
               "",
               2,
               "",
               "morvane-convert: invalid UTF-8 at byte 1 of TEXT 2\n"},
        RunRow{"no_mode",
               {},
               "",
               2,
               "",
               "morvane-convert: no MODE given (amount, figures, upper, lower or capitalize); try "
               "'morvane-convert --help'\n"},
        RunRow{"bank_amount_texts",
               {"--style=bank", "amount", "1.05", "880.00"},
               "",
               0,
               "壹元零伍分\n捌佰捌拾元整\n",
               ""},
        RunRow{"figures_texts", {"figures", "壹元伍分", "拾伍元整"}, "", 0, "1.05\n15.00\n", ""},
        RunRow{"figures_text_turned_down",
               {"--style", "bank", "figures", "壹元伍分"},
               "",
               1,
               "不合规范,角位是0时元和分之间要写零!\n",
               ""},
        RunRow{"figures_input_one_message",
               {"-0", "figures"},
               "壹元整\0壹元整\n\0"s,
               1,
               "1.00\0输入有误,请输入大写数字和金额单位!\0"s,
               ""},
        RunRow{
            "figures_input_every_record_read", {"figures"}, "壹元\r\n伍分", 0, "1.00\n0.05\n", ""},
        RunRow{"style_with_case_mode",
               {"--style=plain", "upper", "x"},
               "",
               2,
               "",
               "morvane-convert: option '--style' is for amount or figures, not for mode 'upper'; "
               "try 'morvane-convert --help'\n"},
        RunRow{"unknown_style",
               {"--style=cheque", "amount", "1"},
               "",
               2,
               "",
               "morvane-convert: unknown STYLE 'cheque' for --style (use plain or bank); try "
               "'morvane-convert --help'\n"},
        RunRow{"unknown_option",
               {"--nul", "amount"},
               "",
               2,
               "",
               "morvane-convert: unknown option '--nul'; try 'morvane-convert --help'\n"},
        RunRow{"version",
               {"--version"},
               "",
               0,
               "morvane-convert " MORVANE_VERSION "\nCopyright (C) 2026 The Morvane developers\n"
               "License MIT: <https://opensource.org/licenses/MIT>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n",
               ""}),
    [](const auto& info) { return info.param.name; });

// Help is normal output: it goes to standard output with status 0, and standard error stays empty.
TEST(run, help_goes_to_output) {
    const Result result = RunWith({"--help"}, "");
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(0u, result.out.find("Usage: morvane-convert"));
    EXPECT_EQ("", result.err);
}

TEST(run, amount_lines_of_any_length_are_answered) {
    // Each line is 2^21 + 1 = 2097153 digits. The sevens are too large, while the zeros followed
    // by 1.05 still make a valid amount, so each long line is answered once, as a whole.
    const std::string zeros((std::size_t{1} << 21) + 1, '0');
    const std::string sevens((std::size_t{1} << 21) + 1, '7');
    const Result result = RunWith({"amount"}, "1\n" + sevens + "\n" + zeros + "1.05\n");
    // One message among the answers makes the status 1.
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(
        "壹元整\n"
        "对不起,你输入的数字太大了!最大数字为99999999999.99！\n"
        "壹元伍分\n",
        result.out);
    EXPECT_EQ("", result.err);
}

// The read end is closed before Run writes 1 MiB into the pipe. Run must still return 0 and leave
// standard error empty.
TEST(run, closed_output_ends_quietly) {
    morvane::cli::platform::PrepareStandardStreams();
    int pipe_fds[2];
    ASSERT_EQ(0, MakePipe(pipe_fds));
    Close(pipe_fds[0]);
    TempFile in(std::string(1 << 20, 'a')), err;
    EXPECT_EQ(0,
              morvane::cli::Run(std::vector<const char*>{"upper"}, in.fd(), pipe_fds[1], err.fd()));
    Close(pipe_fds[1]);
    EXPECT_EQ("", err.Read());
}

#ifndef _WIN32
TEST(run, failed_write_is_an_error) {
    // Opening /dev/full succeeds, but every write to it fails with ENOSPC, which gives a real
    // write error; systems without it skip the test.
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    TempFile in("1\n"), err;
    EXPECT_EQ(2, morvane::cli::Run(std::vector<const char*>{"amount"}, in.fd(), full, err.fd()));
    close(full);
    EXPECT_EQ("morvane-convert: cannot write standard output: No space left on device\n",
              err.Read());
}
#endif

// Text that waits for what follows a final sigma goes to $TMPDIR beyond what
// memory holds; when it can't, the run says so and fails.
TEST(run, text_held_back_goes_to_tmpdir) {
    // 3 << 20 = 3145728 apostrophes follow the sigma, so several megabytes pass before the form of
    // the sigma is known.
    const std::string text = std::string("aΣ").append(3 << 20, '\'');
    // The value is copied into before because the pointer getenv returns may not survive the
    // SetEnv calls.
    const char* saved = std::getenv("TMPDIR");
    const std::string before = saved != nullptr ? saved : "";
    // A directory that does not exist, so the temporary file cannot be made.
    SetEnv("TMPDIR", "/nonexistent/morvane");
    const Result failed = RunWith({"lower"}, text);
    SetEnv("TMPDIR", nullptr);
    const Result held = RunWith({"lower"}, text);
    // Restored only if it was set; otherwise the unset above already matches how the test started.
    if (saved != nullptr) SetEnv("TMPDIR", before.c_str());

    EXPECT_EQ(2, failed.status);
    EXPECT_EQ(
        "morvane-convert: cannot hold text back in a temporary file in /nonexistent/morvane: "
        "No such file or directory\n",
        failed.err);
    EXPECT_EQ(0, held.status);
    // substr(3) skips "a" and the two UTF-8 bytes of Σ, so the output is "aς" followed by the
    // apostrophes unchanged.
    EXPECT_EQ("aς" + text.substr(3), held.out);
    EXPECT_EQ("", held.err);
}

// The exit status and the report come from one value, for every way a run
// can end.
TEST(run, outcome_decides_status_and_report) {
    using End = Outcome::End;
    // The message flag turns a kConverted or kOutputClosed end from 0 into 1, while every error
    // end gives 2 whatever the flag.
    const struct {
        End end;
        bool message;
        int error;
        int status;
        const char* report;
    } cases[] = {
        {End::kConverted, false, 0, 0, ""},
        {End::kConverted, true, 0, 1, ""},
        {End::kOutputClosed, false, 0, 0, ""},
        {End::kOutputClosed, true, 0, 1, ""},
        {End::kUsageError, false, 0, 2, "no MODE given"},
        {End::kInvalidText, false, 0, 2, "invalid UTF-8 at byte 3 of TEXT 2"},
        {End::kInvalidInput, true, 0, 2, "invalid UTF-8 at byte 3"},
        {End::kReadError, false, EISDIR, 2, "cannot read standard input: Is a directory"},
        {End::kWriteError, false, ENOSPC, 2,
         "cannot write standard output: No space left on device"},
        {End::kHoldBack, false, ENOSPC, 2,
         "cannot hold text back in a temporary file in /tmp: No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        Outcome outcome;
        outcome.end = c.end;
        outcome.message = c.message;
        outcome.error = c.error;
        // Offset 3 and text 2 appear in the reports for invalid text and invalid input.
        outcome.offset = 3;
        outcome.text = 2;
        // kHoldBack reports its reason as the directory; other ends ignore it or show it as the
        // usage message.
        outcome.reason = c.end == End::kHoldBack ? "/tmp" : "no MODE given";
        EXPECT_EQ(c.status, morvane::cli::ExitStatus(outcome));
        EXPECT_EQ(c.report, morvane::cli::Describe(outcome));
    }
}

#ifndef _WIN32
TEST(run, failed_read_is_an_error) {
    // O_DIRECTORY makes open fail unless "." is a directory. Reading from the descriptor then
    // fails with EISDIR, which gives a real read error.
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    TempFile out, err;
    EXPECT_EQ(2,
              morvane::cli::Run(std::vector<const char*>{"lower"}, directory, out.fd(), err.fd()));
    close(directory);
    EXPECT_EQ("morvane-convert: cannot read standard input: Is a directory\n", err.Read());
}
#endif

}  // namespace

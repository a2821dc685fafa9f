// morvane-convert from its arguments to its exit status, on file descriptors,
// so that it can be run whole inside a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace morvane::cli {

// Exit statuses.
inline constexpr int kExitConverted = 0;
inline constexpr int kExitMessage = 1;
inline constexpr int kExitError = 2;

// How a run ended: the one value that its exit status and its report on
// standard error are decided from.
struct Outcome {
    enum class End {
        kConverted,     // every answer written
        kOutputClosed,  // the reader went away (EPIPE): no failure, it has seen enough
        kUsageError,    // `reason` says what is wrong with the command line
        kInvalidText,   // TEXT number `text` is no UTF-8 from byte `offset` on
        kInvalidInput,  // standard input is no UTF-8 from byte `offset` on
        kReadError,     // reading standard input failed with errno `error`
        kWriteError,    // writing standard output failed with errno `error`
        kHoldBack,      // text held back could not go to a temporary file in `reason`
    };
    End end = End::kConverted;
    // Some amount was answered with one of the messages.
    bool message = false;
    std::uint64_t offset = 0;
    std::size_t text = 0;
    int error = 0;
    std::string reason;
};

int ExitStatus(const Outcome& outcome) noexcept;

// The one-line report of a failure, without the program's name; empty when
// there is nothing to report.
std::string Describe(const Outcome& outcome);

// Reads `input` when no TEXT is given, writes answers to `output` and reports
// to `error`. `args` leaves out the program name. A closed `output` (EPIPE)
// ends the run quietly; the caller has the standard streams prepared
// (platform::PrepareStandardStreams). Text held back while a final sigma
// waits goes to platform::TemporaryDirectory().
int Run(std::span<const char* const> args, int input, int output, int error);

}  // namespace morvane::cli

/*
 * Runs morvane-convert from its arguments to an exit status. Convert handles help, version or a
 * usage error, or else converts, either each TEXT argument or the input descriptor streamed
 * through one Converter. All answers go through a single FdSink, which remembers whether the
 * reader closed the pipe or a write failed, and refuses further writes after either. Every path
 * ends in an Outcome, from which ExitStatus derives the status and Describe derives the line sent
 * to the error descriptor.
 */
#include "cli/run.hpp"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "cli/convert.hpp"
#include "cli/options.hpp"
#include "cli/platform.hpp"
#include "cli/utf8.hpp"

namespace morvane::cli {
namespace {

// 512 << 10 is 524288 bytes. It serves as the read buffer size and as the point at which buffered
// record answers are flushed.
constexpr std::size_t kReadSize = std::size_t{512} << 10;

// Writes straight to a descriptor; a reader that went away (EPIPE) is told
// apart from a failing write.
class FdSink final : public Sink {
public:
    explicit FdSink(int fd) : fd_(fd) {}

    bool Write(std::string_view bytes) override {
        // After a closed reader or a failed write, every later Write returns false without
        // touching the descriptor. Callers can therefore keep writing and check the result once
        // through Seen.
        if (closed_ || error_ != 0) return false;
        while (!bytes.empty()) {
            const platform::Transfer written = platform::WriteSome(fd_, bytes);
            // EPIPE ends the run quietly as kOutputClosed. Any other errno is kept so that it can
            // be reported.
            if (written.error == EPIPE) {
                closed_ = true;
                return false;
            }
            if (written.error != 0) {
                error_ = written.error;
                return false;
            }
            // A partial write drops what was sent and loops until every byte is out.
            bytes.remove_prefix(written.count);
        }
        return true;
    }

    // The outcome so far as the output sees it.
    Outcome Seen(bool message) const {
        Outcome outcome;
        outcome.message = message;
        if (closed_) outcome.end = Outcome::End::kOutputClosed;
        // The two flags are never both set, since Write stops at the first of them.
        if (error_ != 0) {
            outcome.end = Outcome::End::kWriteError;
            outcome.error = error_;
        }
        return outcome;
    }
    bool failed() const { return closed_ || error_ != 0; }

private:
    const int fd_;
    bool closed_ = false;
    int error_ = 0;
};

// The outcome of a converter that stopped (or ended) as `failure` says.
Outcome Stopped(const Failure& failure, const Settings& settings, Outcome outcome) {
    // kNone and kOutput leave the outcome as the sink saw it. An output failure is already
    // recorded there by Seen.
    switch (failure.kind) {
        case Failure::Kind::kNone:
        case Failure::Kind::kOutput:
            break;
        case Failure::Kind::kInvalidUtf8:
            outcome.end = Outcome::End::kInvalidInput;
            outcome.offset = failure.offset;
            break;
        case Failure::Kind::kHoldBack:
            outcome.end = Outcome::End::kHoldBack;
            outcome.error = failure.error;
            // The directory is kept as the reason so that Describe can name where the temporary
            // file could not go.
            outcome.reason = settings.temporary_directory;
            break;
    }
    return outcome;
}

Outcome ConvertTexts(const Options& options, FdSink& output) {
    // The terminator written after each answer.
    const char end = options.null_records ? '\0' : '\n';
    const NamedFunction& function = FunctionOf(*options.mode, options.style);
    if (AnswersRecords(function)) {
        // Each TEXT is one record, line feeds and all.
        std::string out;
        bool message = false;
        for (const std::string_view text : options.texts) {
            // Answers accumulate in `out` and are flushed once it reaches kReadSize. A failed
            // write stops the loop, and the final Write sends the remainder, which does nothing if
            // the sink has already failed.
            message |= AppendRecordAnswer(function, text, out);
            out += end;
            if (out.size() >= kReadSize) {
                if (!output.Write(out)) break;
                out.clear();
            }
        }
        output.Write(out);
        return output.Seen(message);
    }

    // Every TEXT is checked before any is answered: a bad one stops the run
    // with nothing written.
    for (std::size_t k = 0; k < options.texts.size(); ++k) {
        // The offset is counted from the start of that TEXT, and the TEXT number is 1-based, so a
        // fault in the second TEXT reports 2.
        const Utf8Result check = ValidateUtf8(options.texts[k]);
        if (check.error != Utf8Error::kNone) {
            Outcome outcome;
            outcome.end = Outcome::End::kInvalidText;
            outcome.offset = check.count;
            outcome.text = k + 1;
            return outcome;
        }
    }
    const Settings settings{.mode = options.mode,
                            .style = options.style,
                            .temporary_directory = platform::TemporaryDirectory()};
    for (const std::string_view text : options.texts) {
        // Each TEXT gets a fresh Converter, so nothing held back carries over from one text to the
        // next.
        const auto converter = Converter::Create(settings, output);
        if (!converter->Feed(text) || !converter->Finish() || !output.Write({&end, 1})) {
            // Any step failing ends the run. This path tracks no message, hence Seen(false).
            return Stopped(converter->failure(), settings, output.Seen(false));
        }
    }
    return output.Seen(false);
}

Outcome ConvertInput(const Options& options, int input, FdSink& output) {
    // Unlike the TEXT path, null_records goes to the Converter, which splits the stream into
    // records itself.
    const Settings settings{.mode = options.mode,
                            .style = options.style,
                            .null_records = options.null_records,
                            .temporary_directory = platform::TemporaryDirectory()};
    const auto converter = Converter::Create(settings, output);
    const auto buffer = std::make_unique<char[]>(kReadSize);
    int read_error = 0;
    for (;;) {
        const platform::Transfer got =
            platform::ReadSome(input, std::span<char>(buffer.get(), kReadSize));
        if (got.error != 0) {
            read_error = got.error;
            break;
        }
        // A count of 0 means end of input, and only then is Finish called. A failed Feed breaks
        // out without calling it.
        if (got.count == 0) {
            converter->Finish();
            break;
        }
        // Answers leave as soon as their input is in, so that a program on
        // the other end of a pipe can talk to this one line by line.
        if (!converter->Feed({buffer.get(), got.count})) break;
    }

    Outcome outcome = output.Seen(converter->answered_with_message());
    // An output failure outranks a read error, which in turn outranks the converter's own failure.
    if (output.failed()) return outcome;
    if (read_error != 0) {
        outcome.end = Outcome::End::kReadError;
        outcome.error = read_error;
        return outcome;
    }
    return Stopped(converter->failure(), settings, outcome);
}

Outcome Convert(std::span<const char* const> args, int input, FdSink& output) {
    const Options options = ParseArguments(args);
    switch (options.action) {
        case Options::Action::kUsageError: {
            Outcome outcome;
            outcome.end = Outcome::End::kUsageError;
            outcome.reason = options.error;
            return outcome;
        }
        case Options::Action::kHelp:
            output.Write(HelpText());
            return output.Seen(false);
        case Options::Action::kVersion:
            output.Write(VersionText());
            return output.Seen(false);
        case Options::Action::kConvert:
            break;
    }
    // TEXT arguments take precedence, so the input descriptor is read only when none are given.
    if (!options.texts.empty()) return ConvertTexts(options, output);
    return ConvertInput(options, input, output);
}

}  // namespace

int ExitStatus(const Outcome& outcome) noexcept {
    switch (outcome.end) {
        case Outcome::End::kConverted:
        case Outcome::End::kOutputClosed:
            // A closed output counts as success. The status is kExitMessage when some amount was
            // answered with a message, and kExitConverted otherwise.
            return outcome.message ? kExitMessage : kExitConverted;
        case Outcome::End::kUsageError:
        case Outcome::End::kInvalidText:
        case Outcome::End::kInvalidInput:
        case Outcome::End::kReadError:
        case Outcome::End::kWriteError:
        case Outcome::End::kHoldBack:
            break;
    }
    return kExitError;
}

std::string Describe(const Outcome& outcome) {
    switch (outcome.end) {
        case Outcome::End::kConverted:
        case Outcome::End::kOutputClosed:
            return {};
        case Outcome::End::kUsageError:
            return outcome.reason;
        case Outcome::End::kInvalidText:
            return "invalid UTF-8 at byte " + std::to_string(outcome.offset) + " of TEXT " +
                   std::to_string(outcome.text);
        case Outcome::End::kInvalidInput:
            return "invalid UTF-8 at byte " + std::to_string(outcome.offset);
        case Outcome::End::kReadError:
            return std::string("cannot read standard input: ") + std::strerror(outcome.error);
        case Outcome::End::kWriteError:
            return std::string("cannot write standard output: ") + std::strerror(outcome.error);
        case Outcome::End::kHoldBack:
            return "cannot hold text back in a temporary file in " + outcome.reason + ": " +
                   std::strerror(outcome.error);
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

int Run(std::span<const char* const> args, int input, int output, int error) {
    FdSink out(output);
    const Outcome outcome = Convert(args, input, out);
    const std::string report = Describe(outcome);
    // The report goes through its own FdSink, and a failure to write it does not change the
    // status.
    if (!report.empty()) FdSink(error).Write("morvane-convert: " + report + "\n");
    return ExitStatus(outcome);
}

}  // namespace morvane::cli

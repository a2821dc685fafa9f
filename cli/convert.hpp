// The conversions of morvane-convert on a stream of bytes: the input arrives
// in pieces of any size and the answers leave in bounded blocks, so a run takes
// bounded memory however large the input, and where reads happen to split the
// input never changes an answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cli/modes.hpp"

namespace morvane::cli {

struct Settings {
    const ModeRow* mode = &kModes[0];
    // The style of the words, for a mode that has styles.
    AmountStyle style = AmountStyle::kPlain;
    // Records end with NUL instead of LF, and every answer with NUL; in the
    // case modes each record is then a text of its own.
    bool null_records = false;
    // The case modes map the text a window at a time, and hold back at most
    // this much in memory while a final sigma waits for what follows it.
    std::size_t window = std::size_t{512} << 10;
    // Where text held back beyond the window goes, in a file without a name.
    std::string temporary_directory = "/tmp";
};

// Where the answers go.
class Sink {
public:
    virtual ~Sink() = default;
    // Takes the next bytes of output; false when no more can be taken.
    virtual bool Write(std::string_view bytes) = 0;
};

class StringSink final : public Sink {
public:
    bool Write(std::string_view bytes) override {
        text += bytes;
        return true;
    }
    std::string text;
};

// Why a run stopped before the end of its input.
struct Failure {
    enum class Kind {
        kNone,
        kInvalidUtf8,  // case modes: `offset` is the first bad byte of the whole input
        kOutput,       // the sink took no more
        kHoldBack,     // text held back could not go to a temporary file: `error` is errno
    };
    Kind kind = Kind::kNone;
    std::uint64_t offset = 0;
    int error = 0;
};

class Converter {
public:
    static std::unique_ptr<Converter> Create(const Settings& settings, Sink& sink);
    virtual ~Converter() = default;

    // Takes the next bytes of the input and writes every answer that they
    // complete. False once the run has stopped; see failure().
    virtual bool Feed(std::string_view bytes) = 0;
    // Ends the input: answers what is left. False when the run has stopped.
    virtual bool Finish() = 0;

    const Failure& failure() const { return failure_; }
    // True when some record was answered with a message: an amount that is
    // none, or words that were turned down.
    bool answered_with_message() const { return answered_with_message_; }

protected:
    Failure failure_;
    bool answered_with_message_ = false;
};

// The answer of `function`, which answers records (AnswersRecords), for one
// record given as bytes, as a TEXT argument gives it: appended to `out`; true
// when it is a message.
bool AppendRecordAnswer(const NamedFunction& function, std::string_view record, std::string& out);

}  // namespace morvane::cli

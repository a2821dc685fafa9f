#include "cli/convert.hpp"

#include <algorithm>
#include <cstring>

#include "cli/holdback.hpp"
#include "cli/utf8.hpp"
#include "scripts/amount.hpp"
#include "scripts/figures.hpp"
#include "scripts/lettercase.hpp"

namespace morvane::cli {
namespace {

// Answers are handed to the sink in blocks of about this size.
constexpr std::size_t kFlushSize = std::size_t{256} << 10;

// Output kept until it is worth a write, and the failure that stops a run.
class BufferedConverter : public Converter {
public:
    bool Feed(std::string_view bytes) final {
        if (stopped()) return false;
        Take(bytes);
        Emit();
        return !stopped();
    }

    bool Finish() final {
        if (stopped()) return false;
        End();
        Emit();
        return !stopped();
    }

protected:
    explicit BufferedConverter(Sink& sink) : sink_(sink) {}

    virtual void Take(std::string_view bytes) = 0;
    virtual void End() = 0;

    bool stopped() const { return failure_.kind != Failure::Kind::kNone; }

    // Hands the buffered answers to the sink; also those written before a
    // failure of the input, which end the output.
    bool Emit() {
        if (failure_.kind == Failure::Kind::kOutput) return false;
        if (out_.empty()) return true;
        if (!sink_.Write(out_)) {
            failure_.kind = Failure::Kind::kOutput;
            return false;
        }
        out_.clear();
        return true;
    }

    // Emits once enough answers are buffered; false when the sink took no more.
    bool EmitWhenFull() { return out_.size() < kFlushSize || Emit(); }

    std::string out_;

private:
    Sink& sink_;
};

// The records of amount mode: each amount's figures are read as its bytes
// arrive, and written in words once it ends.
class AmountRecords {
public:
    explicit AmountRecords(const NamedFunction& function) : writer_(function.amount_writer) {}
    void Feed(std::string_view bytes) noexcept { reader_.Feed(bytes); }
    // Appends the answer for what was fed and starts the next record; true
    // when the answer is a message.
    bool Answer(std::string& out) {
        const AmountResult answer = writer_(reader_.Figures());
        reader_.Reset();
        out += answer.text();
        return answer.status != AmountStatus::kNone;
    }

private:
    const AmountWriter writer_;
    AmountReader reader_;
};

// The records of figures mode: each amount in words read back.
class FiguresRecords {
public:
    explicit FiguresRecords(const NamedFunction& function) : reader_(function.style) {}
    void Feed(std::string_view bytes) noexcept { reader_.Feed(bytes); }
    bool Answer(std::string& out) {
        const FiguresResult answer = reader_.Answer();
        reader_.Reset();
        const bool message = answer.status != FiguresStatus::kOk;
        out += message ? FiguresMessage(answer.status) : answer.figures();
        return message;
    }

private:
    FiguresReader reader_;
};

// Every record is answered on its own, read a piece at a time as its bytes
// arrive: the readers take any length in bounded memory, and nothing of a
// record is held.
template <typename Records>
class RecordConverter final : public BufferedConverter {
public:
    RecordConverter(const Settings& settings, const NamedFunction& function, Sink& sink)
        : BufferedConverter(sink),
          null_records_(settings.null_records),
          terminator_(settings.null_records ? '\0' : '\n'),
          records_(function) {}

    void Take(std::string_view bytes) override {
        while (!bytes.empty()) {
            const void* hit = std::memchr(bytes.data(), terminator_, bytes.size());
            if (hit == nullptr) {
                Read(bytes);
                break;
            }
            const auto end = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
            Read(bytes.substr(0, end));
            Answer(true);
            bytes.remove_prefix(end + 1);
            if (!EmitWhenFull()) return;
        }
    }

    void End() override {
        // A last record without its terminator still counts; no bytes, no record.
        if (in_record_) Answer(false);
    }

private:
    // Hands bytes of a record to the reader, holding back a CR at the end of
    // a piece until it is known whether the line ends right after it.
    void Read(std::string_view bytes) {
        if (bytes.empty()) return;
        in_record_ = true;
        if (held_cr_) records_.Feed("\r");
        held_cr_ = !null_records_ && bytes.back() == '\r';
        if (held_cr_) bytes.remove_suffix(1);
        records_.Feed(bytes);
    }

    // `terminated`: the record ended with its terminator, not with the input.
    void Answer(bool terminated) {
        // A CR right before the LF belongs to the line end; one that ends the
        // input is a character of the record.
        if (held_cr_ && !terminated) records_.Feed("\r");
        held_cr_ = false;
        in_record_ = false;
        if (records_.Answer(out_)) answered_with_message_ = true;
        out_ += terminator_;
    }

    const bool null_records_;
    const char terminator_;   // of records, and of every answer
    bool in_record_ = false;  // bytes of an unfinished record were seen
    bool held_cr_ = false;
    Records records_;
};

// The whole input (or each record) is one text, mapped a window at a time as
// it arrives, each window in its context (CaseContext), so that the answer is
// that of the whole text wherever the input is cut. Only a Σ whose lower case
// depends on text not read yet is held back, with the case-ignorable
// characters after it, until a character decides it or the text ends.
class CaseConverter final : public BufferedConverter {
public:
    CaseConverter(const Settings& settings, const Utf8CaseMapping& mapping, Sink& sink)
        : BufferedConverter(sink),
          mapping_(mapping),
          null_records_(settings.null_records),
          window_(std::max<std::size_t>(settings.window, 8)),
          held_(window_, settings.temporary_directory) {}

    void Take(std::string_view bytes) override {
        if (!null_records_) return Append(bytes);
        for (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos;
             nul = bytes.find('\0')) {
            Append(bytes.substr(0, nul));
            if (stopped()) return;
            EndText();
            if (stopped()) return;
            out_ += '\0';
            ++offset_;
            bytes.remove_prefix(nul + 1);
        }
        Append(bytes);
    }

    void End() override {
        // Without -0 the input is one text, even an empty one; with -0 a last
        // record without NUL counts when it holds any byte.
        if (!null_records_ || in_text_) {
            EndText();
            if (!stopped() && null_records_) out_ += '\0';
        }
    }

private:
    void Append(std::string_view bytes) {
        if (!bytes.empty()) in_text_ = true;
        while (!bytes.empty() && !stopped()) {
            // A window of the input as it came, or first the bytes that
            // complete a character cut by the last read.
            std::string_view window;
            std::size_t taken;
            if (cut_.empty()) {
                taken = std::min(bytes.size(), window_);
                window = bytes.substr(0, taken);
            } else {
                taken = std::min(bytes.size(), 4 - cut_.size());
                cut_ += bytes.substr(0, taken);
                window = cut_;
            }
            bytes.remove_prefix(taken);
            const std::size_t complete = window.size() - IncompleteTail(window);
            const Utf8Result check = ValidateUtf8(window.substr(0, complete));
            Map(window.substr(0, check.count));
            if (check.error != Utf8Error::kNone) {
                StopAtBadByte(offset_ + check.count);
                return;
            }
            offset_ += complete;
            // At most three bytes wait for the rest of their character.
            const std::string rest(window.substr(complete));
            cut_ = rest;
            EmitWhenFull();
        }
    }

    // Maps whole characters, holding back a Σ that waits for what follows.
    void Map(std::string_view text) {
        if (holding_) {
            const std::size_t ignorable = CaseIgnorablePrefix(text);
            Hold(text.substr(0, ignorable));
            text.remove_prefix(ignorable);
            if (text.empty() || stopped()) return;
            Release(IsCasedAt(text, 0));
            if (stopped()) return;
        }
        const std::size_t wait = mapping_.reads_ahead ? WaitingSigmaStart(text) : text.size();
        // A waiting Σ is a cased letter after what is mapped now.
        context_.cased_after = wait < text.size();
        mapping_.map(text.substr(0, wait), context_, out_);
        if (wait < text.size()) {
            holding_ = true;
            Hold(text.substr(wait));
        }
    }

    void Hold(std::string_view text) {
        if (!stopped() && !held_.Append(text)) {
            failure_ = {Failure::Kind::kHoldBack, 0, held_.error()};
        }
    }

    // Maps what was held back, now that the character after it is known to be
    // cased or not (or the text has ended: not).
    void Release(bool cased_after) {
        holding_ = false;
        context_.cased_after = cased_after;
        const bool done = held_.Release([this](std::string_view piece) {
            mapping_.map(piece, context_, out_);
            return EmitWhenFull();
        });
        if (!done && !stopped()) failure_ = {Failure::Kind::kHoldBack, 0, held_.error()};
    }

    void EndText() {
        // A character cut short by the end of its text is no character.
        if (!cut_.empty()) return StopAtBadByte(offset_);
        if (holding_ && !stopped()) Release(false);
        holding_ = false;
        context_ = CaseContext();
        in_text_ = false;
    }

    // What comes before a bad byte is answered as the end of the text.
    void StopAtBadByte(std::uint64_t at) {
        cut_.clear();
        EndText();
        if (!stopped()) failure_ = {Failure::Kind::kInvalidUtf8, at};
    }

    const Utf8CaseMapping mapping_;
    const bool null_records_;
    const std::size_t window_;
    std::string cut_;           // the start of a character cut by a read
    std::uint64_t offset_ = 0;  // input offset of what is not mapped yet
    bool in_text_ = false;      // a byte of the current record was seen
    CaseContext context_;
    bool holding_ = false;  // a Σ and the case-ignorable characters after it wait
    HoldBack held_;
};

}  // namespace

bool AppendRecordAnswer(const NamedFunction& function, std::string_view record, std::string& out) {
    if (function.reads_figures) {
        FiguresRecords records(function);
        records.Feed(record);
        return records.Answer(out);
    }
    AmountRecords records(function);
    records.Feed(record);
    return records.Answer(out);
}

std::unique_ptr<Converter> Converter::Create(const Settings& settings, Sink& sink) {
    const NamedFunction& function = FunctionOf(*settings.mode, settings.style);
    if (function.amount_writer != nullptr) {
        return std::make_unique<RecordConverter<AmountRecords>>(settings, function, sink);
    }
    if (function.reads_figures) {
        return std::make_unique<RecordConverter<FiguresRecords>>(settings, function, sink);
    }
    return std::make_unique<CaseConverter>(settings, function.case_mapping, sink);
}

}  // namespace morvane::cli

// morvane-convert's streaming: however the input is split into reads, and
// however small the window, the answers, the failure and the status are those
// of the conversions run on each whole record.
//
// Byte 0 chooses the mode (bits 0-2), NUL records (bit 3), the window
// (bits 4-5) and, for a mode that has styles, the bank style (bit 6); byte 1
// seeds the read sizes; the rest is the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/convert.hpp"
#include "cli/utf8.hpp"
#include "tests/support/support.hpp"

namespace {

using morvane::cli::Converter;
using morvane::cli::Failure;
using morvane::cli::Settings;

struct Converted {
    std::string output;
    Failure failure;
    bool message = false;
};

Converted Convert(const Settings& settings, std::string_view input, std::uint32_t seed) {
    morvane::cli::StringSink sink;
    const auto converter = Converter::Create(settings, sink);
    bool running = true;
    while (running && !input.empty()) {
        std::size_t size = input.size();
        if (seed != 0) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            size = 1 + seed % 23;
        }
        const std::string_view piece = input.substr(0, size);
        input.remove_prefix(piece.size());
        running = converter->Feed(piece);
    }
    if (running) converter->Finish();
    return {sink.text, converter->failure(), converter->answered_with_message()};
}

// Whether a record function's answer is a message rather than words or figures.
bool IsMessage(const morvane::NamedFunction& function, std::string_view answer) {
    if (function.reads_figures) return answer.empty() || answer[0] < '0' || answer[0] > '9';
    return answer == morvane::kAmountEmptyMessage || answer == morvane::kAmountMalformedMessage ||
           answer == morvane::kAmountTooLargeMessage;
}

// The answers of whole records, written the simple way: the script function
// of the mode, on UTF-16.
Converted Reference(const Settings& settings, std::string_view input) {
    Converted expected;
    const char end = settings.null_records ? '\0' : '\n';
    std::size_t at = 0;
    const morvane::NamedFunction& function =
        morvane::cli::FunctionOf(*settings.mode, settings.style);
    if (morvane::cli::AnswersRecords(function)) {
        while (at < input.size()) {
            std::size_t stop = input.find(end, at);
            const bool terminated = stop != std::string_view::npos;
            if (!terminated) stop = input.size();
            std::string_view record = input.substr(at, stop - at);
            if (!settings.null_records && terminated && !record.empty() && record.back() == '\r') {
                record.remove_suffix(1);
            }
            const std::string answer =
                morvane::support::Utf8(function.function(morvane::support::Utf16(record)));
            expected.message |= IsMessage(function, answer);
            expected.output += answer;
            expected.output += end;
            at = stop + 1;
        }
        return expected;
    }
    // Without NUL records the input is one text, even an empty one.
    while (!settings.null_records || at < input.size()) {
        std::size_t stop = settings.null_records ? input.find('\0', at) : std::string_view::npos;
        if (stop == std::string_view::npos) stop = input.size();
        const std::string_view record = input.substr(at, stop - at);
        const morvane::cli::Utf8Result check = morvane::cli::ValidateUtf8(record);
        expected.output += morvane::support::Utf8(
            function.function(morvane::support::Utf16(record.substr(0, check.count))));
        if (check.error != morvane::cli::Utf8Error::kNone) {
            expected.failure = {Failure::Kind::kInvalidUtf8, at + check.count};
            return expected;
        }
        if (!settings.null_records) break;
        expected.output += '\0';
        at = stop + 1;
    }
    return expected;
}

bool Same(const Converted& a, const Converted& b) {
    return a.output == b.output && a.failure.kind == b.failure.kind &&
           a.failure.offset == b.failure.offset && a.message == b.message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned choice = data[0];
    const auto seed = static_cast<std::uint32_t>(data[1]) * 2654435761u | 1u;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

    Settings settings;
    settings.mode = &morvane::cli::kModes[(choice & 7) % morvane::cli::kModes.size()];
    settings.null_records = (choice & 8) != 0;
    settings.window = std::size_t{8} << ((choice >> 4) & 3);
    if ((choice & 64) != 0 && morvane::cli::TakesStyle(*settings.mode)) {
        settings.style = morvane::AmountStyle::kBank;
    }

    const Converted whole = Convert(settings, input, 0);
    const Converted split = Convert(settings, input, seed);
    if (!Same(whole, split)) std::abort();
    if (!Same(whole, Reference(settings, input))) std::abort();
    return 0;
}

// The amount core answers every text with words or one of its refusals, in
// either style, and the words of both read back to the amount typed; what the
// bank style reads, the window's style reads the same without the white space
// around it. Its shape test agrees with an ECMAScript regular-expression
// engine, the reader that takes a text in pieces reads the same, and the
// UTF-16 function says the same as the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "scripts/amount.hpp"
#include "scripts/figures.hpp"
#include "tests/support/support.hpp"

namespace {

bool IsWord(char32_t c) {
    constexpr std::u32string_view kWords = U"零壹贰叁肆伍陆柒捌玖拾佰仟万亿元角分整";
    return kWords.find(c) != std::u32string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes narrow toward the amount alphabet so that valid shapes turn up
    // often; a byte from 0xF0 up stays as it is, outside the alphabet.
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if ((b >= '0' && b <= '9') || b == ',' || b == '.' || b == '\n' || b == ' ' || b >= 0xF0) {
            text += static_cast<char>(b);
        } else {
            constexpr char kAlphabet[] = "0123456789,.";
            text += kAlphabet[b % 12];
        }
    }

    const morvane::AmountResult answer = morvane::AmountInWordsUtf8(text);
    if (answer.status == morvane::AmountStatus::kNone) {
        const std::u16string words = morvane::support::Utf16(answer.words());
        if (words.empty()) std::abort();
        for (const char16_t c : words) {
            if (!IsWord(c)) std::abort();
        }
    } else if (!answer.words().empty() || answer.text() != morvane::AmountMessage(answer.status)) {
        std::abort();
    }

    // The bank style reads the figures as a cashier does: what it reads, the
    // window's style reads the same once the white space around the figures
    // is gone, with two decimals at most; and its words, as the window's do,
    // read back to the amount typed, with two decimals.
    const morvane::AmountResult bank = morvane::BankAmountInWordsUtf8(text);
    const std::size_t first = text.find_first_not_of(" \n");
    const std::string trimmed = first == std::string::npos
                                    ? ""
                                    : text.substr(first, text.find_last_not_of(" \n") + 1 - first);
    if (bank.status == morvane::AmountStatus::kEmpty && !trimmed.empty()) std::abort();
    if (bank.status == morvane::AmountStatus::kNone ||
        bank.status == morvane::AmountStatus::kTooLarge) {
        const morvane::AmountFigures figures = morvane::ParseAmount(trimmed);
        if (figures.status != bank.status) std::abort();
        const std::size_t stop = trimmed.find('.');
        if (stop != std::string::npos && trimmed.size() - stop - 1 > 2) std::abort();
        if (bank.status == morvane::AmountStatus::kNone) {
            std::string typed = figures.integer().empty() ? "0" : std::string(figures.integer());
            (typed += '.') += figures.decimals();
            typed.resize(typed.find('.') + 3, '0');
            if (morvane::ReadFigures(morvane::AmountInWordsUtf8(trimmed).words()).figures() !=
                    typed ||
                morvane::ReadFigures(bank.words(), morvane::AmountStyle::kBank).figures() !=
                    typed) {
                std::abort();
            }
        }
    } else if (!bank.words().empty() || bank.text() != morvane::AmountMessage(bank.status)) {
        std::abort();
    }

    // Read in pieces, the same text gets the same answer.
    const std::size_t piece = size > 0 ? 1 + data[0] % 16 : 1;
    const morvane::AmountResult read = morvane::support::ReadAmountInPieces(text, piece);
    if (read.status != answer.status || read.words() != answer.words()) std::abort();
    const morvane::AmountResult bank_read =
        morvane::support::ReadAmountInPieces(text, piece, morvane::AmountStyle::kBank);
    if (bank_read.status != bank.status || bank_read.words() != bank.words()) std::abort();

    // Every byte from 0x80 up stands for a character outside ASCII, and none
    // of them is one that the bank style reads.
    std::u16string utf16;
    for (const char c : text) utf16 += static_cast<char16_t>(static_cast<unsigned char>(c));
    if (morvane::AmountInWords(utf16) != morvane::support::Utf16(answer.text())) std::abort();
    if (morvane::BankAmountInWords(utf16) != morvane::support::Utf16(bank.text())) std::abort();

    if (text.size() <= 40 && text.find_first_not_of("0123456789,.") == std::string::npos) {
        // Compared on the texts that pass the character test, which runs first.
        static const std::regex kPattern(
            R"(^((\d{1,3}(,\d{3})*(.((\d{3},)*\d{1,3}))?)|(\d+(.\d+)?))$)", std::regex::ECMAScript);
        if (std::regex_match(text, kPattern) != morvane::IsAmountShape(text)) std::abort();
    }
    return 0;
}

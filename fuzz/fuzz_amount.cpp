// The amount core answers every text with words or one of its refusals, in
// either style, and the words of both read back to the amount typed; what the
// bank style reads, the window's style reads the same without the white space
// around it. Its shape test agrees with an ECMAScript regular-expression
// engine, the reader that takes a text in pieces reads the same, and the
// UTF-16 function says the same as the bytes.
#include <algorithm>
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
    // often; a byte from 0xF0 up stays as it is, outside the alphabet, and so
    // do white space and the bytes of the characters that the bank style
    // reads besides ASCII (U+00A0, ¥, U+3000, the full-width figures, ￥),
    // which make those characters, parts of them, and bytes of no character.
    constexpr std::string_view kKept =
        "0123456789,.\n \t\r\xC2\xA0\xA5\xE3\x80\xEF\xBC\xBF\x8C\x8E";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (kKept.find(static_cast<char>(b)) != std::string_view::npos ||
            (b >= 0x90 && b <= 0x99) || b >= 0xF0) {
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
    if (bank.status == morvane::AmountStatus::kNone
            ? bank.words().empty()
            : !bank.words().empty() || bank.text() != morvane::AmountMessage(bank.status)) {
        std::abort();
    }
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::string trimmed =
        first == std::string::npos
            ? ""
            : text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
    if (ascii && (bank.status == morvane::AmountStatus::kEmpty) != trimmed.empty()) std::abort();
    if (ascii && (bank.status == morvane::AmountStatus::kNone ||
                  bank.status == morvane::AmountStatus::kTooLarge)) {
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
    }

    // Read in pieces, the same text gets the same answer.
    const std::size_t piece = size > 0 ? 1 + data[0] % 16 : 1;
    const morvane::AmountResult read = morvane::support::ReadAmountInPieces(text, piece);
    if (read.status != answer.status || read.words() != answer.words()) std::abort();
    const morvane::AmountResult bank_read =
        morvane::support::ReadAmountInPieces(text, piece, morvane::AmountStyle::kBank);
    if (bank_read.status != bank.status || bank_read.words() != bank.words()) std::abort();

    // In the window's style every byte from 0x80 up stands for a character
    // outside ASCII. The bank style reads UTF-8 as the UTF-16 of the same
    // text is read, a byte of no character being U+FFFD.
    std::u16string utf16;
    for (const char c : text) utf16 += static_cast<char16_t>(static_cast<unsigned char>(c));
    if (morvane::AmountInWords(utf16) != morvane::support::Utf16(answer.text())) std::abort();
    if (morvane::BankAmountInWords(morvane::support::Utf16(text)) !=
        morvane::support::Utf16(bank.text())) {
        std::abort();
    }

    if (text.size() <= 40 && text.find_first_not_of("0123456789,.") == std::string::npos) {
        // Compared on the texts that pass the character test, which runs first.
        static const std::regex kPattern(
            R"(^((\d{1,3}(,\d{3})*(.((\d{3},)*\d{1,3}))?)|(\d+(.\d+)?))$)", std::regex::ECMAScript);
        if (std::regex_match(text, kPattern) != morvane::IsAmountShape(text)) std::abort();
    }
    return 0;
}

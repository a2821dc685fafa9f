// Reading capital figures back never fails to answer, reads only the forms a
// style accepts, and what it reads is what the words say: re-written in either
// style, the figures read back to themselves. Read in pieces, or from UTF-16,
// a text gets the same answer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "scripts/amount.hpp"
#include "scripts/figures.hpp"
#include "tests/figures_reference.hpp"
#include "tests/support/support.hpp"

namespace {

using morvane::AmountStyle;
using morvane::FiguresResult;
using morvane::FiguresStatus;
using morvane::ReadFigures;
namespace ref = morvane::testing_reference;

// Control bytes, which no amount holds, stand for whole words, so that the
// fuzzer builds amounts a word at a time; all other bytes go in as they are,
// so the seeds are plain UTF-8 texts.
constexpr std::array<std::string_view, 32> kWords = {
    "零", "壹", "贰", "叁", "肆",     "伍", "陆", "柒", "捌", "玖", "拾",
    "佰", "仟", "万", "亿", "元",     "角", "分", "整", "圆", "圓", "正",
    "萬", "億", "貳", "參", "人民币", "陸", "人", "币", "幣", "."};

void Check(bool ok) {
    if (!ok) std::abort();
}

bool WellFormed(std::string_view figures) {
    const std::size_t stop = figures.find('.');
    if (stop == std::string_view::npos || stop == 0 || stop > 11 || figures.size() != stop + 3) {
        return false;
    }
    if (stop > 1 && figures[0] == '0') return false;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (i != stop && (figures[i] < '0' || figures[i] > '9')) return false;
    }
    return true;
}

FiguresResult ReadInPieces(std::string_view text, AmountStyle style, std::size_t piece) {
    morvane::FiguresReader reader(style);
    for (std::size_t i = 0; i < text.size(); i += piece) reader.Feed(text.substr(i, piece));
    return reader.Answer();
}

void CheckStyle(std::string_view text, AmountStyle style, const FiguresResult& result,
                std::size_t piece) {
    const FiguresResult pieces = ReadInPieces(text, style, piece);
    Check(pieces.status == result.status && pieces.figures() == result.figures());
    Check(morvane::FiguresMessage(result.status).empty() == (result.status == FiguresStatus::kOk));
    if (result.status != FiguresStatus::kOk) {
        Check(result.figures().empty());
        return;
    }
    Check(WellFormed(result.figures()));
    const std::string figures(result.figures());
    const ref::Amount amount = ref::FromFigures(figures);
    Check(ref::IsAcceptedForm(ref::FromUtf8(text), amount, style));
    // Written again in either style, the figures read back to themselves; the
    // bank writer writes what the rules, one by one, give.
    const std::string plain = ref::Utf8(morvane::AmountInWords(ref::Widen(figures)));
    Check(ReadFigures(plain).figures() == figures);
    const std::u16string bank_words = morvane::BankAmountInWords(ref::Widen(figures));
    Check(bank_words == ref::BankWords(amount));
    const std::string bank = ref::Utf8(bank_words);
    Check(ReadFigures(bank, AmountStyle::kBank).figures() == figures);
    Check(ReadFigures(bank).figures() == figures);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] < kWords.size()) {
            text += kWords[data[i]];
        } else {
            text += static_cast<char>(data[i]);
        }
    }
    const std::size_t piece = size > 0 ? 1 + data[size - 1] % 7 : 1;

    const FiguresResult plain = ReadFigures(text);
    const FiguresResult bank = ReadFigures(text, AmountStyle::kBank);
    CheckStyle(text, AmountStyle::kPlain, plain, piece);
    CheckStyle(text, AmountStyle::kBank, bank, piece);
    // The functions on UTF-16 answer the same, as one text; bytes of no
    // character stand for U+FFFD, which no amount holds either.
    const std::u16string utf16 = morvane::support::Utf16(text);
    for (const auto& [result, read] : {std::pair{&plain, &morvane::FiguresFromWords},
                                       std::pair{&bank, &morvane::FiguresFromBankWords}}) {
        const std::string_view answer = result->status == FiguresStatus::kOk
                                            ? result->figures()
                                            : morvane::FiguresMessage(result->status);
        Check(read(utf16) == morvane::support::Utf16(answer));
    }
    // The bank rules only narrow what is read; the plain style names none of them.
    if (bank.status == FiguresStatus::kOk) Check(plain.figures() == bank.figures());
    Check(plain.status < FiguresStatus::kBankZeroBeforeFen);
    return 0;
}

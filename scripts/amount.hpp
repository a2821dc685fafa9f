// Amount in words: an amount in figures becomes the capital-figure form used on
// Chinese cheques and invoices.
//
// Reading the figures and writing the words are two steps: ParseAmount (or an
// AmountReader for a text in pieces) checks and normalises the figures, and a
// writer turns what it read into words, in the window's own style or in the
// style banks require. Both work on bytes and answer in UTF-8; AmountInWords
// and BankAmountInWords are the same for UTF-16 text, as the window holds it.
//
// The bank style also reads the figures as a cashier does, for its words are
// what a bank pays: a comma only between groups of three integer digits, no
// third decimal, and the figures as they come from a spreadsheet, an input
// method or a price tag (see AmountReader).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scripts/amount_style.hpp"

namespace morvane {

// What reading an amount found: nothing wrong, or why there are no words.
enum class AmountStatus : std::uint8_t {
    kNone,       // an amount: the words follow
    kEmpty,      // no text at all
    kMalformed,  // not digits, commas and one full stop in an accepted shape
    kTooLarge,   // above 99999999999.99
    // Bank style only: a third decimal, which no amount of money has, and
    // which is most often a thousands separator read as a full stop (1.234).
    kTooManyDecimals,
};

// The answers for the three refusals, in UTF-8, exactly as the user has always
// seen them (ASCII and full-width punctuation as written).
inline constexpr std::string_view kAmountEmptyMessage = "转换内容不能为空!";
inline constexpr std::string_view kAmountMalformedMessage = "输入有误,请输入小数点和纯数字!";
inline constexpr std::string_view kAmountTooLargeMessage =
    "对不起,你输入的数字太大了!最大数字为99999999999.99！";
// The bank style's own refusal, in the same voice.
inline constexpr std::string_view kAmountTooManyDecimalsMessage = "输入有误,小数点后最多两位数字!";

// The message for `status`; empty for kNone.
std::string_view AmountMessage(AmountStatus status) noexcept;

// An amount as its figures were read: what every style of words is written
// from. Only meaningful when status is kNone.
struct AmountFigures {
    // Eleven integer digits reach the limit; two decimals are all that is used.
    static constexpr std::size_t kIntegerDigits = 11;
    static constexpr std::size_t kDecimalDigits = 2;

    AmountStatus status = AmountStatus::kEmpty;
    std::array<char, kIntegerDigits> integer_digits{};
    std::uint8_t integer_size = 0;
    std::array<char, kDecimalDigits> decimal_digits{};
    std::uint8_t decimal_size = 0;

    // The integer part without its leading zeros; empty for an amount below one.
    std::string_view integer() const noexcept { return {integer_digits.data(), integer_size}; }
    // The decimals kept, as typed (zeros too), further ones dropped: "", "5", "50".
    std::string_view decimals() const noexcept { return {decimal_digits.data(), decimal_size}; }
};

// The answer for one amount, without the heap: the status, and for kNone the
// words in UTF-8. Words of either style are at most 26 characters of three
// bytes each, every one of them a Chinese character.
class AmountResult {
public:
    static constexpr std::size_t kCapacity = 128;

    AmountStatus status = AmountStatus::kNone;

    // The words; empty unless status is kNone.
    std::string_view words() const noexcept { return {bytes_.data(), size_}; }
    // What the user is shown: the words, or the message for the status.
    std::string_view text() const noexcept {
        return status == AmountStatus::kNone ? words() : AmountMessage(status);
    }

    // For writers: where the words go, and how many bytes they took.
    char* buffer() noexcept { return bytes_.data(); }
    void set_size(std::size_t size) noexcept {
        assert(size <= kCapacity);
        size_ = static_cast<std::uint8_t>(size);
    }

private:
    std::array<char, kCapacity> bytes_;
    std::uint8_t size_ = 0;
};

// True when `text` has one of the two accepted amount shapes: digits grouped in
// threes by commas with an optional tail, or two runs of digits joined by one
// separator. Any other byte fails. Linear time, constant space.
bool IsAmountShape(std::string_view text) noexcept;

// Reads the figures of an amount that arrives in pieces, in bounded memory
// however long it is: feeding the pieces of a text in order reads exactly what
// ParseAmount reads from the whole text.
//
// The window's style takes digits, commas and full stops in the two shapes
// IsAmountShape accepts, and nothing else: a byte from 0x80 up stands for a
// character outside the amount alphabet, as every non-ASCII character is.
//
// The bank style takes the figures as a cashier does:
// - a comma only in the integer part, between groups of exactly three digits
//   counted from the units, after a first group that does not start with 0
//   (1,234 and 12,345,678.90; not 1,2 or 12,34, and not 0,123, which is a
//   decimal comma); the full stop at most once, with one or two decimals
//   after it;
// - a third decimal is kTooManyDecimals, before the limit is looked at;
// - white space around the figures is no part of them: spaces, tabs, line
//   breaks, U+3000 and U+00A0, as a pasted spreadsheet cell or a typed
//   amount brings them; inside the figures nothing is passed over (12 34);
// - the full-width digits, comma and full stop (U+FF10 to U+FF19, U+FF0C,
//   U+FF0E), which an input method in full-width mode types, are read as
//   their ASCII forms;
// - one ¥ or ￥ may stand before the figures, with white space around it.
// A text of white space alone is as empty as no text. Every text it accepts
// is one that the window's style accepts for the same figures once its
// white space and ¥ are gone and its full-width characters narrowed.
// Pieces are UTF-8, cut anywhere; a byte that is no part of a well-formed
// character is outside the alphabet.
class AmountReader {
public:
    explicit AmountReader(AmountStyle style = AmountStyle::kPlain) noexcept : style_(style) {}

    void Feed(std::string_view piece) noexcept;
    // The same for pieces of UTF-16 text, as the window holds it, cut
    // anywhere; a surrogate is outside the alphabet. A text is fed all in
    // UTF-8 or all in UTF-16.
    void FeedUtf16(std::u16string_view piece) noexcept;
    // What the text fed so far says.
    AmountFigures Figures() const noexcept;
    // Figures() in the reader's style of words.
    AmountResult Answer() const noexcept;
    // Starts a new text in the same style.
    void Reset() noexcept;

private:
    // The figures themselves, in ASCII, as the window's style reads them.
    void FeedFigures(std::string_view piece) noexcept;
    // One character of the bank style's text, narrowed to the figure it
    // reads as ('0' to '9', ',', '.'), ' ' for white space, '\1' for ¥, or
    // '\0' for anything else. Gives the figure to read on, or '\0'.
    char TakeBank(char narrowed) noexcept;

    // Integer digits beyond eleven are too large whatever they are, and no
    // decimal digit past the 32nd can change which double the text reads as
    // near the limit, only whether a non-zero one follows.
    static constexpr std::size_t kIntegerKept = 12;
    static constexpr std::size_t kDecimalsKept = 32;

    bool empty_ = true;
    std::uint8_t shape_ = 1;  // the shape automaton, at its start
    bool leading_ = true;     // still inside the leading zeros
    bool stop_ = false;       // the full stop was seen
    std::uint8_t integer_size_ = 0;
    std::uint8_t decimal_size_ = 0;
    bool sticky_ = false;  // a non-zero decimal beyond those kept
    std::array<char, kIntegerKept> integer_;
    std::array<char, kDecimalsKept> decimals_;

    AmountStyle style_;
    // The bank style: where in the text the reader is (a state of the bank
    // shape, 0 while there was white space at most), and a character cut by
    // the end of a piece: its code point so far and how many bytes it still
    // needs.
    std::uint8_t bank_ = 0;
    std::uint8_t cut_needs_ = 0;
    bool cut_three_ = false;  // the cut character takes three bytes
    char32_t cut_ = 0;
};

// The figures of an amount given as bytes, read in `style`.
AmountFigures ParseAmount(std::string_view bytes, AmountStyle style = AmountStyle::kPlain) noexcept;

// The words for figures that were read as an amount, the window's way: one 零
// for every run of zeros, 拾 always with its digit, 整 when fewer than two
// decimals were typed. For a refusal, just its status.
AmountResult WriteAmountWords(const AmountFigures& figures) noexcept;

// The words as banks require them on cheques and settlement vouchers
// (《正确填写票据和结算凭证的基本规定》): the integer part as WriteAmountWords
// writes it; after 元, 零 when the tenths digit is 0 and the hundredths digit
// is not (壹元零伍分); 整 exactly when the amount ends at 元, whatever decimals
// were typed (1, 1.0 and 1.00 all give 壹元整), and never after 角 or 分. For
// figures read in the bank style (AmountReader); a refusal gives its status.
AmountResult WriteBankAmountWords(const AmountFigures& figures) noexcept;

// Both steps on the bytes of one amount, each style reading the figures its
// own way.
AmountResult AmountInWordsUtf8(std::string_view bytes) noexcept;
AmountResult BankAmountInWordsUtf8(std::string_view bytes) noexcept;

// The same for UTF-16 text: the words or the message, as one text. In the
// window's style a unit from 0x80 up is outside the amount alphabet. Never
// throws except std::bad_alloc.
std::u16string AmountInWords(std::u16string_view text);
std::u16string BankAmountInWords(std::u16string_view text);

}  // namespace morvane

// Capital figures read back: an amount written in words (壹仟陆佰捌拾元叁角贰分)
// becomes its figures (1680.32), or the reason it was turned down.
//
// Read are the forms both styles write and what cheques commonly carry besides:
// a leading 人民币 or 人民幣; 圆 or 圓 for 元; 正 for 整; 整 after 角 as after 元;
// the traditional 萬, 億, 貳, 參, 陸; 拾 for 壹拾 at the start (拾伍元整); and the
// 零 that may be written or left out: after 元 when the units digit is 0 and
// the tenths digit is not (壹仟陆佰捌拾元零叁角贰分), after 万 when the 万 digit
// is 0 and the thousands digit is not (壹拾万零柒仟元, 壹拾万柒仟元), and after 亿
// when the 亿 digit is 0 and the thousands digit of the 万 group is not
// (壹拾亿零柒仟万元整, 壹拾亿柒仟万元整). Everywhere else a run of zeros between
// two digits is written as exactly one 零.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "scripts/amount_style.hpp"

namespace morvane {

// What became of a text: read, or why it was turned down. When a text has
// more than one fault, the first one from the left is named.
enum class FiguresStatus : std::uint8_t {
    kOk,
    kEmpty,             // no text at all
    kUnknownCharacter,  // a character that is no part of an amount in words
    kIncomplete,        // ends after 人民币 (人民幣) or after 零
    kDigitWithoutUnit,  // 壹壹元, 壹元伍
    kUnitWithoutDigit,  // 元整, 壹佰拾元, 壹元角
    kRepeatedUnit,      // 壹拾伍拾元, 壹万壹万元, 壹元壹元
    kMisplacedUnit,     // 壹拾壹佰元, 壹万壹亿元, 伍分伍角, 壹元伍拾
    kDoubleZero,        // 壹佰零零壹元
    kMissingZero,       // 壹佰伍元: zeros between two digits
    kMisplacedZero,     // 壹元零伍角, 零伍分, 壹拾零元: no zero there
    kMissingYuan,       // 壹拾伍角, 壹万整
    kMisplacedWhole,    // 整壹元, 壹元整整
    kWholeAfterFen,     // 壹元伍分整
    kTooLarge,          // above 99999999999.99
    // Only in the bank style, each a rule that banks hold documents to:
    kBankZeroBeforeFen,   // 壹元伍分: 零 between 元 and a 分 without 角
    kBankWholeAfterYuan,  // 壹元: 整 after an amount that ends at 元
    kBankTenWithoutOne,   // 拾伍元整: 壹 before a leading 拾
};

class FiguresResult {
public:
    FiguresStatus status = FiguresStatus::kEmpty;  // a result that nothing was read into

    // The value with exactly two decimals and no grouping ("1000010000.00"),
    // or empty when the text was turned down. The view points into this
    // result, so keep the result while using it.
    std::string_view figures() const noexcept { return {text_.data(), size_}; }

private:
    friend class FiguresReader;
    std::array<char, 16> text_{};  // "99999999999.99" at most
    std::uint8_t size_ = 0;
};

// The Chinese sentence that tells the user why a text was turned down (UTF-8),
// in the voice of the amount messages: 转换内容不能为空! for kEmpty. Empty for kOk.
std::string_view FiguresMessage(FiguresStatus status) noexcept;

// Reads a text that arrives in pieces of UTF-8 bytes, cut anywhere, also inside
// a character: feeding the pieces of a text in order and then asking for the
// answer gives ReadFigures of the whole text. Constant memory, and no work at
// all for the bytes after the first fault.
class FiguresReader {
public:
    explicit FiguresReader(AmountStyle style = AmountStyle::kPlain) noexcept : style_(style) {}

    void Feed(std::string_view piece) noexcept;
    // The same for pieces of UTF-16 text, as the window holds it, cut
    // anywhere; a surrogate, paired or not, is a character that no amount in
    // words holds. A text is fed all in UTF-8 or all in UTF-16.
    void FeedUtf16(std::u16string_view piece) noexcept;
    FiguresResult Answer() const noexcept;
    // Starts a new text in the same style.
    void Reset() noexcept { *this = FiguresReader(style_); }

private:
    // Whether a word may follow is decided by a table of states, one state
    // for each thing the words so far may tell the next word. The numbers
    // are added up beside it.
    struct Reading {
        std::uint64_t integer = 0;                  // the sections closed so far
        std::uint16_t section = 0;                  // the digits before the next 亿, 万 or 元
        std::uint16_t state = 0;                    // in the table of the reader's style
        std::uint8_t digit = 0;                     // a digit waiting for its unit, 0 for none
        std::uint8_t cents = 0;                     // 角 and 分
        FiguresStatus status = FiguresStatus::kOk;  // the first fault; nothing is read after it
    };
    static void Take(Reading& reading, std::uint32_t key, AmountStyle style) noexcept;

    AmountStyle style_;
    bool fed_ = false;

    // A character cut by the end of a piece: its bytes so far, the first the
    // lowest, and how many.
    std::uint32_t cut_ = 0;
    std::uint8_t cut_bytes_ = 0;

    Reading reading_;
};

// Reads a whole text.
FiguresResult ReadFigures(std::string_view words, AmountStyle style = AmountStyle::kPlain) noexcept;

// The same for UTF-16 text, as the window holds it: the figures, or the
// message that turns the words down, as one text. A surrogate, paired or not,
// is a character that no amount in words holds. Never throws except
// std::bad_alloc.
std::u16string FiguresFromWords(std::u16string_view words);
// Held to the rules banks hold documents to.
std::u16string FiguresFromBankWords(std::u16string_view words);

}  // namespace morvane

#include "scripts/amount.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/support.hpp"

namespace {

using morvane::AmountInWords;
using morvane::AmountInWordsUtf8;
using morvane::AmountResult;
using morvane::AmountStatus;
using morvane::AmountStyle;
using morvane::IsAmountShape;
using morvane::support::ReadAmountInPieces;
using morvane::support::Utf16;

// An amount as typed, and its words, or the status that refuses it.
struct Row {
    std::string amount;
    AmountStatus status;
    std::string words;
};

Row Words(std::string amount, std::string words) {
    return {std::move(amount), AmountStatus::kNone, std::move(words)};
}
Row Refused(std::string amount, AmountStatus status) {
    return {std::move(amount), status, ""};
}

void PrintTo(const Row& row, std::ostream* os) {
    *os << '"';
    for (const char c : row.amount) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            *os << c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            *os << escaped;
        }
    }
    *os << '"';
}

// What the user sees for the row: the words or the status's message.
std::string Shown(const Row& row) {
    return row.status == AmountStatus::kNone ? row.words
                                             : std::string(morvane::AmountMessage(row.status));
}

void ExpectAnswer(const Row& row, const AmountResult& result) {
    EXPECT_EQ(row.status, result.status);
    EXPECT_EQ(row.words, result.words());
    EXPECT_EQ(Shown(row), result.text());
}

class ToTransTable : public testing::TestWithParam<Row> {};

TEST_P(ToTransTable, converts_bytes) {
    ExpectAnswer(GetParam(), AmountInWordsUtf8(GetParam().amount));
}

// The UTF-16 function gives the same text, words and messages alike.
TEST_P(ToTransTable, converts_utf16) {
    EXPECT_EQ(Utf16(Shown(GetParam())), AmountInWords(Utf16(GetParam().amount)));
}

// The reader answers every text as the whole text is answered, however the
// text is cut into pieces.
TEST_P(ToTransTable, read_in_pieces) {
    for (const std::size_t piece : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(piece);
        ExpectAnswer(GetParam(), ReadAmountInPieces(GetParam().amount, piece));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ToTransTable,
    testing::Values(
        Words("6543219870.12", "陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分"),
        Words("0", "零元整"), Words("00", "零元整"), Words("0.0", "零元整"), Words("0.00", "零元"),
        Words("0.5", "伍角整"), Words("0.05", "伍分"), Words("000.50", "伍角"),
        Words("5", "伍元整"), Words("10", "壹拾元整"), Words("101", "壹佰零壹元整"),
        Words("1010", "壹仟零壹拾元整"), Words("1.05", "壹元伍分"), Words("1.50", "壹元伍角"),
        Words("1.5", "壹元伍角整"), Words("1.0", "壹元整"), Words("1.00", "壹元"),
        Words("10001", "壹万零壹元整"), Words("10203", "壹万零贰佰零叁元整"),
        Words("100000000", "壹亿元整"), Words("100000001", "壹亿零壹元整"),
        Words("100020003", "壹亿零贰万零叁元整"), Words("600000006", "陆亿零陆元整"),
        Words("1000010000", "壹拾亿零壹万元整"), Words("20000000000", "贰佰亿元整"),
        Words("1,234.5", "壹仟贰佰叁拾肆元伍角整"),
        Words("1,234,567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"), Words("1,2", "壹拾贰元整"),
        Words("12,34", "壹仟贰佰叁拾肆元整"), Words("1,2345", "壹万贰仟叁佰肆拾伍元整"),
        Words("0,5", "伍元整"), Words("1.234,567", "壹元贰角叁分"),
        Words("12.345", "壹拾贰元叁角肆分"), Words("0.999", "玖角玖分"),
        Words("1,234,5", "壹万贰仟叁佰肆拾伍元整"),
        // The window's own style keeps reading commas and decimals so; only
        // the bank style turns these down.
        Words("199,99", "壹万玖仟玖佰玖拾玖元整"), Words("1.234,56", "壹元贰角叁分"),
        Words("10,5", "壹佰零伍元整"), Words("1.234", "壹元贰角叁分"),
        Words("0,123", "壹佰贰拾叁元整"),
        Words("99999999999.99", "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
        Words("99,999,999,999.99", "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
        Words("99999999999.990001", "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
        Words("0099999999999.99", "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
        Words("10000000000", "壹佰亿元整"), Words("10100000000", "壹佰零壹亿元整"),
        Words("1000000", "壹佰万元整"), Words("100000", "壹拾万元整"),
        // The most words an amount can have.
        Words("10101010101.11", "壹佰零壹亿零壹佰零壹万零壹佰零壹元壹角壹分"),
        Words("99999999999", "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整")));

INSTANTIATE_TEST_SUITE_P(
    Messages, ToTransTable,
    testing::Values(
        Refused("", AmountStatus::kEmpty), Refused("99999999999.991", AmountStatus::kTooLarge),
        Refused("99999999999.999", AmountStatus::kTooLarge),
        Refused("100000000000", AmountStatus::kTooLarge),
        Refused("100,000,000,000", AmountStatus::kTooLarge),
        Refused("abc", AmountStatus::kMalformed), Refused("1.", AmountStatus::kMalformed),
        Refused(".5", AmountStatus::kMalformed), Refused("1..2", AmountStatus::kMalformed),
        Refused("1.2.3", AmountStatus::kMalformed),
        Refused("12,345,6789", AmountStatus::kMalformed), Refused(" 12", AmountStatus::kMalformed),
        Refused("12 ", AmountStatus::kMalformed), Refused("-5", AmountStatus::kMalformed),
        Refused("+5", AmountStatus::kMalformed), Refused("1e5", AmountStatus::kMalformed),
        Refused("１２", AmountStatus::kMalformed), Refused("1，2", AmountStatus::kMalformed),
        Refused("1。2", AmountStatus::kMalformed), Refused("1\t2", AmountStatus::kMalformed),
        Refused("12\n", AmountStatus::kMalformed), Refused(",", AmountStatus::kMalformed),
        Refused("1,", AmountStatus::kMalformed), Refused(",1", AmountStatus::kMalformed),
        Refused("1,,2", AmountStatus::kMalformed),
        Refused(std::string("1\0"
                            "2",
                            3),
                AmountStatus::kMalformed),
        Refused("\xFF", AmountStatus::kMalformed),
        // What the bank style reads as a cashier does, the window's own style
        // turns down as it always has.
        Refused("1234.50\r\n", AmountStatus::kMalformed), Refused(" ", AmountStatus::kMalformed),
        Refused("\u3000", AmountStatus::kMalformed), Refused("¥1", AmountStatus::kMalformed),
        Refused("￥1,234.50", AmountStatus::kMalformed),
        Refused("１２３４．５０", AmountStatus::kMalformed)));

// The style banks require: other words after 元, and the figures read as a
// cashier reads them.
class ToTransBankTable : public testing::TestWithParam<Row> {};

TEST_P(ToTransBankTable, converts_bytes) {
    ExpectAnswer(GetParam(), morvane::BankAmountInWordsUtf8(GetParam().amount));
}

TEST_P(ToTransBankTable, converts_utf16) {
    EXPECT_EQ(Utf16(Shown(GetParam())), morvane::BankAmountInWords(Utf16(GetParam().amount)));
}

// Cut anywhere, also inside a full-width character, the text reads the same;
// and so does its UTF-16 in pieces.
TEST_P(ToTransBankTable, read_in_pieces) {
    const AmountStyle bank = AmountStyle::kBank;
    for (const std::size_t piece : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(piece);
        ExpectAnswer(GetParam(), ReadAmountInPieces(GetParam().amount, piece, bank));
    }
    const std::u16string text = Utf16(GetParam().amount);
    for (const std::size_t piece : {1, 2}) {
        SCOPED_TRACE(piece);
        morvane::AmountReader reader(bank);
        for (std::size_t i = 0; i < text.size(); i += piece) {
            reader.FeedUtf16(std::u16string_view(text).substr(i, piece));
        }
        ExpectAnswer(GetParam(), reader.Answer());
    }
}

INSTANTIATE_TEST_SUITE_P(
    BankStyle, ToTransBankTable,
    testing::Values(
        // 零 between 元 and a lone 分.
        Words("1.05", "壹元零伍分"), Words("325.04", "叁佰贰拾伍元零肆分"),
        Words("16409.02", "壹万陆仟肆佰零玖元零贰分"), Words("10.05", "壹拾元零伍分"),
        Words("100000001.05", "壹亿零壹元零伍分"), Words("1,000.09", "壹仟元零玖分"),
        // No other 零 after 元.
        Words("1680.32", "壹仟陆佰捌拾元叁角贰分"), Words("10.50", "壹拾元伍角"),
        Words("1000010000.1", "壹拾亿零壹万元壹角"),
        // 整 exactly when the amount ends at 元, however it was typed.
        Words("880", "捌佰捌拾元整"), Words("880.00", "捌佰捌拾元整"), Words("1", "壹元整"),
        Words("1.0", "壹元整"), Words("1.00", "壹元整"), Words("0", "零元整"),
        Words("0.00", "零元整"), Words("000", "零元整"), Words("100000000", "壹亿元整"),
        Words("20000000000.00", "贰佰亿元整"),
        // Never after 角 or 分.
        Words("1.5", "壹元伍角"), Words("1.50", "壹元伍角"), Words("0.5", "伍角"),
        Words("0.05", "伍分"), Words("0.55", "伍角伍分"), Words("000.50", "伍角"),
        Words("6543219870.12", "陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分"),
        Words("10101010101.01", "壹佰零壹亿零壹佰零壹万零壹佰零壹元零壹分"),
        Words("99999999999.99", "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
        // The same three messages.
        Refused("", AmountStatus::kEmpty), Refused("abc", AmountStatus::kMalformed),
        Refused("1.", AmountStatus::kMalformed), Refused(".5", AmountStatus::kMalformed),
        Refused("1..2", AmountStatus::kMalformed), Refused("-5", AmountStatus::kMalformed),
        Refused("+5", AmountStatus::kMalformed), Refused("1e5", AmountStatus::kMalformed),
        Refused("100000000000", AmountStatus::kTooLarge),
        Refused("100,000,000,000", AmountStatus::kTooLarge),
        Refused("100000000000.5", AmountStatus::kTooLarge)));

// A comma stands only between groups of three integer digits, counted from the
// units: a decimal comma would make the words ten to a thousand times off.
INSTANTIATE_TEST_SUITE_P(
    BankCommas, ToTransBankTable,
    testing::Values(
        Words("1,234", "壹仟贰佰叁拾肆元整"),
        Words("12,345,678.90", "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元玖角"),
        Words("1234.5", "壹仟贰佰叁拾肆元伍角"), Words("123,456", "壹拾贰万叁仟肆佰伍拾陆元整"),
        Words("1,234,567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"),
        Words("99,999,999,999.99", "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
        Refused("0,5", AmountStatus::kMalformed), Refused("199,99", AmountStatus::kMalformed),
        Refused("1.234,56", AmountStatus::kMalformed), Refused("10,5", AmountStatus::kMalformed),
        Refused("12,34", AmountStatus::kMalformed), Refused("1,2", AmountStatus::kMalformed),
        Refused("1,2345", AmountStatus::kMalformed), Refused("1,234,5", AmountStatus::kMalformed),
        Refused("1234,567", AmountStatus::kMalformed),
        Refused("12,345,6789", AmountStatus::kMalformed),
        // After a leading 0 a comma is a decimal comma, whatever follows.
        Refused("0,123", AmountStatus::kMalformed), Refused("01,234", AmountStatus::kMalformed),
        Refused(",123", AmountStatus::kMalformed), Refused("1,234,", AmountStatus::kMalformed),
        Refused("1,,234", AmountStatus::kMalformed), Refused("1,.5", AmountStatus::kMalformed),
        Refused("1,234.5,6", AmountStatus::kMalformed), Refused(",", AmountStatus::kMalformed)));

// An amount of money ends at 分: a third decimal is no amount, and most often
// a thousands separator typed as a full stop.
INSTANTIATE_TEST_SUITE_P(
    BankDecimals, ToTransBankTable,
    testing::Values(Refused("1.234", AmountStatus::kTooManyDecimals),
                    Refused("12.345", AmountStatus::kTooManyDecimals),
                    Refused("0.001", AmountStatus::kTooManyDecimals),
                    Refused("1.000", AmountStatus::kTooManyDecimals),
                    Refused("1,234.567", AmountStatus::kTooManyDecimals),
                    Refused("１．２３４", AmountStatus::kTooManyDecimals),
                    Refused("1.234\r\n", AmountStatus::kTooManyDecimals),
                    // Before the limit: the value of such a text is anyone's guess.
                    Refused("99999999999.999", AmountStatus::kTooManyDecimals),
                    Refused("99999999999.991", AmountStatus::kTooManyDecimals),
                    // Other faults are message 2 as before.
                    Refused("1.234.5", AmountStatus::kMalformed),
                    Refused("1.234x", AmountStatus::kMalformed),
                    Refused("1.234,567", AmountStatus::kMalformed)));

// Figures as they come: pasted from a spreadsheet, typed by an input method in
// full-width mode, or with the currency sign; but nothing inside the figures
// is passed over.
INSTANTIATE_TEST_SUITE_P(
    BankPasted, ToTransBankTable,
    testing::Values(
        Words("1234.50\r\n", "壹仟贰佰叁拾肆元伍角"),
        Words(" \t1234.50\n\n", "壹仟贰佰叁拾肆元伍角"),
        Words("\u3000\u00A01,234.50\u00A0\u3000", "壹仟贰佰叁拾肆元伍角"),
        Words("１２３４．５０", "壹仟贰佰叁拾肆元伍角"),
        Words("１，２３４．０５", "壹仟贰佰叁拾肆元零伍分"),
        Words("１2３", "壹佰贰拾叁元整"),  // half of it typed in full width
        Words("¥1,234.50", "壹仟贰佰叁拾肆元伍角"), Words("￥1,234.50", "壹仟贰佰叁拾肆元伍角"),
        Words(" ¥ 0.05 ", "伍分"), Words("￥１２３４", "壹仟贰佰叁拾肆元整"),
        // White space alone is no amount at all.
        Refused(" ", AmountStatus::kEmpty), Refused("\r\n", AmountStatus::kEmpty),
        Refused("\u3000\t\u00A0", AmountStatus::kEmpty), Refused("12 34", AmountStatus::kMalformed),
        Refused("1 234.50", AmountStatus::kMalformed),
        Refused("1,234 .50", AmountStatus::kMalformed),
        Refused("1234. 50", AmountStatus::kMalformed),
        Refused("12\u300034", AmountStatus::kMalformed), Refused("¥", AmountStatus::kMalformed),
        Refused(" ￥ ", AmountStatus::kMalformed), Refused("¥¥1", AmountStatus::kMalformed),
        Refused("¥￥1", AmountStatus::kMalformed), Refused("1¥", AmountStatus::kMalformed),
        Refused("1,234.50元", AmountStatus::kMalformed), Refused("$1", AmountStatus::kMalformed),
        Refused("¥-1", AmountStatus::kMalformed), Refused("RMB1", AmountStatus::kMalformed),
        // Only the white space and the punctuation named.
        Refused("\v1", AmountStatus::kMalformed), Refused("1\f", AmountStatus::kMalformed),
        Refused("1。5", AmountStatus::kMalformed), Refused("1、234", AmountStatus::kMalformed),
        Refused("\u20001", AmountStatus::kMalformed),
        // Bytes of no character, also where they would be a character read
        // here if they were well formed.
        Refused("1\xEF\xBC", AmountStatus::kMalformed),   // a full-width digit cut short
        Refused("\xE3\x80 1", AmountStatus::kMalformed),  // U+3000 cut short
        Refused("\xE0\x80\xA0"
                "1",
                AmountStatus::kMalformed),  // an overlong space
        Refused("\xC2", AmountStatus::kMalformed),
        Refused("\xFF"
                "1",
                AmountStatus::kMalformed),
        Refused(std::string("1\0", 2), AmountStatus::kMalformed)));

TEST(amount, messages_are_exact) {
    // Mixed ASCII and full-width punctuation, as the user has always seen them.
    EXPECT_EQ("转换内容不能为空!", morvane::kAmountEmptyMessage);
    EXPECT_EQ("输入有误,请输入小数点和纯数字!", morvane::kAmountMalformedMessage);
    EXPECT_EQ("对不起,你输入的数字太大了!最大数字为99999999999.99\uFF01",
              morvane::kAmountTooLargeMessage);
    // The bank style's own, in the voice of the others; the help, the manual
    // and the README quote it.
    EXPECT_EQ("输入有误,小数点后最多两位数字!", morvane::kAmountTooManyDecimalsMessage);
    EXPECT_EQ(morvane::kAmountTooManyDecimalsMessage,
              morvane::AmountMessage(AmountStatus::kTooManyDecimals));
    EXPECT_EQ("", morvane::AmountMessage(AmountStatus::kNone));
}

// What the reading step hands a writer: the integer part without leading zeros
// or commas, and the decimals kept as typed.
TEST(amount, figures_are_normalised) {
    const struct {
        const char* amount;
        const char* integer;
        const char* decimals;
    } cases[] = {
        {"1,234.5", "1234", "5"}, {"000.50", "", "50"}, {"12.345", "12", "34"}, {"0", "", ""},
        {"1.234,567", "1", "23"}, {"0,5", "5", ""},     {"1.00", "1", "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const morvane::AmountFigures figures = morvane::ParseAmount(c.amount);
        EXPECT_EQ(AmountStatus::kNone, figures.status);
        EXPECT_EQ(c.integer, figures.integer());
        EXPECT_EQ(c.decimals, figures.decimals());
    }
}

// The shape test must accept exactly what the ECMAScript pattern accepts. Every
// text up to eight characters long over digit, comma and full stop is checked
// against the pattern run by a real ECMAScript regular-expression engine.
TEST(amount, shape_matches_ecmascript_pattern_exhaustively) {
    const std::regex pattern(R"(^((\d{1,3}(,\d{3})*(.((\d{3},)*\d{1,3}))?)|(\d+(.\d+)?))$)",
                             std::regex::ECMAScript);
    const std::string alphabet = "10,.";
    std::vector<std::string> texts{""};
    std::size_t mismatches = 0;
    for (int length = 1; length <= 8; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (char c : alphabet) longer.push_back(text + c);
        }
        texts = std::move(longer);
        for (const std::string& text : texts) {
            const bool expected = std::regex_match(text, pattern);
            if (expected != IsAmountShape(text)) {
                ADD_FAILURE() << '"' << text << "\" should " << (expected ? "" : "not ") << "match";
                if (++mismatches > 20) return;
            }
        }
    }
}

// The bank style's reading against its rules written as patterns, on every
// text up to seven characters long over digit, comma, full stop, space and
// the yen sign (Y in the patterns). What it reads, the window's style reads
// the same once the white space and the sign are gone.
TEST(amount, bank_reading_matches_its_patterns_exhaustively) {
    const std::string figures = R"((([1-9]\d{0,2}(,\d{3})+)|\d+))";
    const std::regex accepted("^ *(Y *)?" + figures + R"((\.\d{1,2})? *$)", std::regex::ECMAScript);
    const std::regex too_many("^ *(Y *)?" + figures + R"(\.\d{3,} *$)", std::regex::ECMAScript);
    const std::string alphabet = "10,. Y";
    std::vector<std::string> texts{""};
    std::size_t mismatches = 0;
    for (int length = 0; length <= 7; ++length) {
        if (length > 0) {
            std::vector<std::string> longer;
            for (const std::string& text : texts) {
                for (char c : alphabet) longer.push_back(text + c);
            }
            texts = std::move(longer);
        }
        for (const std::string& text : texts) {
            AmountStatus expected = AmountStatus::kMalformed;
            if (text.find_first_not_of(' ') == std::string::npos) {
                expected = AmountStatus::kEmpty;
            } else if (std::regex_match(text, accepted)) {
                expected = AmountStatus::kNone;
            } else if (std::regex_match(text, too_many)) {
                expected = AmountStatus::kTooManyDecimals;
            }
            std::string typed;
            for (const char c : text) typed += c == 'Y' ? std::string("¥") : std::string(1, c);
            const morvane::AmountFigures read = morvane::ParseAmount(typed, AmountStyle::kBank);
            bool same = read.status == expected;
            if (same && expected == AmountStatus::kNone) {
                std::string bare;
                for (const char c : text) {
                    if (c != ' ' && c != 'Y') bare += c;
                }
                const morvane::AmountFigures plain = morvane::ParseAmount(bare);
                same = plain.status == AmountStatus::kNone && plain.integer() == read.integer() &&
                       plain.decimals() == read.decimals();
            }
            if (!same) {
                ADD_FAILURE() << '"' << text << "\" is read as " << static_cast<int>(read.status)
                              << ", not " << static_cast<int>(expected);
                if (++mismatches > 20) return;
            }
        }
    }
}

TEST(amount, long_input_is_answered_without_recursion) {
    constexpr std::size_t kLength = 10'000'000;
    const auto answer = [](const std::string& amount) {
        return std::string(AmountInWordsUtf8(amount).text());
    };
    const std::string too_large(morvane::kAmountTooLargeMessage);
    // Plain digits: shape B, far too large.
    EXPECT_EQ(too_large, answer(std::string(kLength, '7')));
    // Digits grouped by commas: shape A, far too large.
    std::string grouped = "1";
    while (grouped.size() < kLength) grouped += ",000";
    EXPECT_EQ(too_large, answer(grouped));
    // A long run of zeros ahead of the amount is no value at all.
    EXPECT_EQ("壹元整", answer(std::string(kLength, '0') + "1"));
    // Every decimal counts for the limit, however many there are.
    EXPECT_EQ(too_large, answer("99999999999.99" + std::string(kLength, '9')));
    EXPECT_EQ("玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分",
              answer("99999999999.99" + std::string(kLength, '0') + "1"));
    // Malformed at the very end.
    EXPECT_EQ(std::string(morvane::kAmountMalformedMessage),
              answer(std::string(kLength, '1') + "."));
}

TEST(amount_reader, non_ascii_bytes_are_malformed) {
    morvane::AmountReader reader;
    reader.Feed("12\xEF\xBC\x91");  // 12 and a full-width 1
    EXPECT_EQ(AmountStatus::kMalformed, reader.Answer().status);
    reader.Reset();
    reader.Feed("\xFF");
    EXPECT_EQ(AmountStatus::kMalformed, reader.Answer().status);
    reader.Reset();
    EXPECT_EQ(AmountStatus::kEmpty, reader.Answer().status);
}

// Long texts near the limit, where every decimal decides which double the text
// reads as. The limit's double lies halfway to the next at
// 99999999999.99001312255859375, and a tie rounds up (to the even neighbour).
TEST(amount_reader, long_texts_near_the_limit) {
    const std::string max_words = "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分";
    const std::string zeros(100'000, '0');
    const std::string nines(100'000, '9');
    const Row cases[] = {
        Refused("99999999999.99001312255859375", AmountStatus::kTooLarge),
        Words("99999999999.99001312255859374" + nines, max_words),
        Refused("99999999999.99001312255859375" + zeros, AmountStatus::kTooLarge),
        Refused("99999999999.99001312255859375" + zeros + "1", AmountStatus::kTooLarge),
        Words("99999999999.99001312255859374" + zeros + "1", max_words),
        Words("99999999999.99" + zeros + "1", max_words),
        Refused("99999999999.99" + nines, AmountStatus::kTooLarge),
        Words(zeros + "99999999999.99" + zeros, max_words),
        // Grouped, so at most three decimals.
        Refused("99,999,999,999.99" + zeros, AmountStatus::kMalformed),
        Refused(zeros + "1" + zeros, AmountStatus::kTooLarge),
        Words(zeros + "1.05" + zeros, "壹元伍分"),
        Refused("1," + zeros.substr(0, 3) + "," + zeros.substr(0, 4), AmountStatus::kMalformed),
        Refused(zeros + "..", AmountStatus::kMalformed),
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(testing::Message() << row.amount.size() << " characters");
        ExpectAnswer(row, AmountInWordsUtf8(row.amount));
        ExpectAnswer(row, ReadAmountInPieces(row.amount, 4096));
    }
}

}  // namespace

#include "scripts/figures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/amount.hpp"
#include "tests/figures_reference.hpp"
#include "tests/support/support.hpp"

namespace morvane {

void PrintTo(FiguresStatus status, std::ostream* os) {
    *os << static_cast<int>(status) << ' ' << FiguresMessage(status);
}

}  // namespace morvane

namespace {

using morvane::AmountInWords;
using morvane::AmountStyle;
using morvane::BankAmountInWords;
using morvane::FiguresMessage;
using morvane::FiguresReader;
using morvane::FiguresStatus;
using morvane::ReadFigures;
using namespace morvane::testing_reference;

constexpr AmountStyle kPlain = AmountStyle::kPlain;
constexpr AmountStyle kBank = AmountStyle::kBank;
using enum FiguresStatus;

struct Case {
    std::string_view words;
    AmountStyle style;
    FiguresStatus status;
    std::string_view figures;  // empty when turned down
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.words << "\" " << (c.style == kBank ? "bank" : "plain");
}

std::string Read(std::string_view words, AmountStyle style) {
    const auto result = ReadFigures(words, style);
    return std::string(result.figures());
}

class ReadTable : public testing::TestWithParam<Case> {};

TEST_P(ReadTable, reads) {
    const Case& c = GetParam();
    const auto result = ReadFigures(c.words, c.style);
    EXPECT_EQ(c.status, result.status);
    EXPECT_EQ(c.figures, result.figures());
}

// However the bytes are cut, also inside a character, the answer is the same.
TEST_P(ReadTable, reads_in_pieces) {
    const Case& c = GetParam();
    for (const std::size_t piece : {1, 2, 4, 5}) {
        FiguresReader reader(c.style);
        for (std::size_t i = 0; i < c.words.size(); i += piece)
            reader.Feed(c.words.substr(i, piece));
        const auto result = reader.Answer();
        EXPECT_EQ(c.status, result.status) << "pieces of " << piece;
        EXPECT_EQ(c.figures, result.figures()) << "pieces of " << piece;
    }
}

// The functions on UTF-16, as the window runs them, answer the figures or the
// message as one text. Bytes of no character stand for U+FFFD, which no amount
// holds either.
TEST_P(ReadTable, reads_utf16) {
    const Case& c = GetParam();
    const auto read = c.style == kBank ? morvane::FiguresFromBankWords : morvane::FiguresFromWords;
    const std::u16string expected =
        morvane::support::Utf16(c.status == kOk ? c.figures : morvane::FiguresMessage(c.status));
    const std::u16string words = morvane::support::Utf16(c.words);
    EXPECT_EQ(expected, read(words));
    for (const std::size_t piece : {1, 2}) {
        FiguresReader reader(c.style);
        for (std::size_t i = 0; i < words.size(); i += piece) {
            reader.FeedUtf16(std::u16string_view(words).substr(i, piece));
        }
        EXPECT_EQ(c.status, reader.Answer().status) << "pieces of " << piece;
        EXPECT_EQ(c.figures, reader.Answer().figures()) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ReadTable,
    testing::Values(
        Case{"壹元伍分", kPlain, kOk, "1.05"}, Case{"壹元伍角整", kPlain, kOk, "1.50"},
        Case{"零元整", kPlain, kOk, "0.00"}, Case{"零元整", kBank, kOk, "0.00"},
        Case{"壹拾亿零壹万元整", kPlain, kOk, "1000010000.00"},
        Case{"壹拾亿零壹万元整", kBank, kOk, "1000010000.00"},
        Case{"陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分", kPlain, kOk, "6543219870.12"},
        Case{"玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分", kBank, kOk, "99999999999.99"},
        Case{"壹万陆仟肆佰零玖元零贰分", kBank, kOk, "16409.02"},
        Case{"叁佰贰拾伍元零肆分", kBank, kOk, "325.04"}, Case{"壹拾元零伍分", kBank, kOk, "10.05"},
        Case{"壹元零伍分", kBank, kOk, "1.05"}, Case{"壹元零伍分", kPlain, kOk, "1.05"},
        Case{"伍角伍分", kBank, kOk, "0.55"}, Case{"伍角", kBank, kOk, "0.50"},
        Case{"伍角整", kPlain, kOk, "0.50"}, Case{"伍分", kBank, kOk, "0.05"},
        Case{"壹元整", kBank, kOk, "1.00"}, Case{"壹元", kPlain, kOk, "1.00"},
        Case{"零元", kPlain, kOk, "0.00"}, Case{"壹元伍角", kBank, kOk, "1.50"},
        Case{"壹亿零壹元整", kPlain, kOk, "100000001.00"},
        Case{"壹仟零伍万元整", kPlain, kOk, "10050000.00"},
        Case{"贰佰亿元整", kPlain, kOk, "20000000000.00"}));

// The forms that the rules and common practice allow besides what the
// writers give.
INSTANTIATE_TEST_SUITE_P(
    Variants, ReadTable,
    testing::Values(Case{"人民币壹元整", kBank, kOk, "1.00"}, Case{"壹圆整", kPlain, kOk, "1.00"},
                    Case{"壹圓正", kBank, kOk, "1.00"}, Case{"壹元伍角正", kPlain, kOk, "1.50"},
                    Case{"壹元伍角整", kBank, kOk, "1.50"},
                    Case{"壹仟陆佰捌拾元零叁角贰分", kBank, kOk, "1680.32"},
                    Case{"壹仟陆佰捌拾元叁角贰分", kBank, kOk, "1680.32"},
                    Case{"壹仟陆佰捌拾元零叁角贰分", kPlain, kOk, "1680.32"},
                    // The 万 digit and the units digit are 0: one 零, the other or none.
                    Case{"壹拾万柒仟元零伍角叁分", kBank, kOk, "107000.53"},
                    Case{"壹拾万零柒仟元伍角叁分", kBank, kOk, "107000.53"},
                    Case{"壹拾万柒仟元伍角叁分", kPlain, kOk, "107000.53"},
                    Case{"壹拾万零柒仟元零伍角叁分", kPlain, kOk, "107000.53"},
                    Case{"壹亿壹仟元整", kPlain, kOk, "100001000.00"},
                    // The 亿 digit is 0 and the thousands digit of the 万 group is
                    // not: the same 零 one group up, in both styles.
                    Case{"壹拾亿柒仟万元整", kPlain, kOk, "1070000000.00"},
                    Case{"壹拾亿柒仟万元整", kBank, kOk, "1070000000.00"},
                    Case{"壹拾亿零柒仟万元整", kBank, kOk, "1070000000.00"},
                    Case{"壹佰亿柒仟伍佰万元整", kBank, kOk, "10075000000.00"},
                    Case{"壹拾亿柒仟万柒仟元零伍分", kBank, kOk, "1070007000.05"},
                    Case{"壹拾亿零柒仟万柒仟元整", kPlain, kOk, "1070007000.00"},
                    Case{"拾亿柒仟万元", kPlain, kOk, "1070000000.00"},
                    Case{"拾伍元整", kPlain, kOk, "15.00"}, Case{"拾元整", kPlain, kOk, "10.00"},
                    Case{"人民币拾万元整", kPlain, kOk, "100000.00"},
                    Case{"人民幣壹元整", kPlain, kOk, "1.00"},
                    Case{"人民幣壹仟陆佰捌拾元零叁角贰分", kBank, kOk, "1680.32"},
                    Case{"人民幣貳億零參萬陸仟圓整", kBank, kOk, "200036000.00"},
                    Case{"貳億零參萬陸仟元整", kBank, kOk, "200036000.00"},
                    Case{"陸萬陸仟陸佰陸拾陸元陸角陸分", kPlain, kOk, "66666.66"},
                    Case{"人民币零圆正", kBank, kOk, "0.00"}));

INSTANTIATE_TEST_SUITE_P(
    TurnedDown, ReadTable,
    testing::Values(
        Case{"", kPlain, kEmpty, ""}, Case{"", kBank, kEmpty, ""},
        Case{"1.05", kPlain, kUnknownCharacter, ""}, Case{"壹元整 ", kPlain, kUnknownCharacter, ""},
        Case{"壹元整\n", kPlain, kUnknownCharacter, ""},
        Case{"壹點伍元", kPlain, kUnknownCharacter, ""},
        Case{"壹元人民币", kPlain, kUnknownCharacter, ""},
        Case{"壹元人民幣", kBank, kUnknownCharacter, ""},
        Case{"人民币人民币壹元整", kPlain, kUnknownCharacter, ""},
        Case{"人民幣人民币壹元整", kPlain, kUnknownCharacter, ""},
        Case{"人民币幣壹元整", kPlain, kUnknownCharacter, ""},
        Case{"人幣壹元整", kPlain, kUnknownCharacter, ""},
        Case{"幣壹元整", kBank, kUnknownCharacter, ""}, Case{"人民幣", kBank, kIncomplete, ""},
        Case{"人民", kPlain, kUnknownCharacter, ""},
        Case{"壹元\xE6\x95", kPlain, kUnknownCharacter, ""},  // 整 cut short
        Case{"壹\xFF元整", kPlain, kUnknownCharacter, ""}, Case{"人民币", kPlain, kIncomplete, ""},
        Case{"零", kPlain, kIncomplete, ""}, Case{"壹佰零", kPlain, kIncomplete, ""},
        Case{"壹元零", kPlain, kIncomplete, ""}, Case{"壹壹元", kPlain, kDigitWithoutUnit, ""},
        Case{"壹元伍", kPlain, kDigitWithoutUnit, ""}, Case{"伍", kPlain, kDigitWithoutUnit, ""},
        Case{"壹元伍整", kPlain, kDigitWithoutUnit, ""},
        Case{"壹零元", kPlain, kDigitWithoutUnit, ""}, Case{"元整", kPlain, kUnitWithoutDigit, ""},
        Case{"壹佰拾元", kPlain, kUnitWithoutDigit, ""},
        Case{"壹万拾元", kPlain, kUnitWithoutDigit, ""},
        Case{"佰元", kPlain, kUnitWithoutDigit, ""}, Case{"万元", kPlain, kUnitWithoutDigit, ""},
        Case{"壹亿万元", kPlain, kUnitWithoutDigit, ""},
        Case{"壹元角", kPlain, kUnitWithoutDigit, ""},
        Case{"壹拾伍拾元", kPlain, kRepeatedUnit, ""}, Case{"壹拾拾元", kPlain, kRepeatedUnit, ""},
        Case{"壹万壹万元", kPlain, kRepeatedUnit, ""}, Case{"壹万万元", kPlain, kRepeatedUnit, ""},
        Case{"壹元壹元", kPlain, kRepeatedUnit, ""}, Case{"伍角伍角", kPlain, kRepeatedUnit, ""},
        Case{"伍角角", kPlain, kRepeatedUnit, ""}, Case{"壹拾壹佰元", kPlain, kMisplacedUnit, ""},
        Case{"壹万壹亿元", kPlain, kMisplacedUnit, ""},
        Case{"壹万亿元", kPlain, kMisplacedUnit, ""}, Case{"伍分伍角", kPlain, kMisplacedUnit, ""},
        Case{"壹元伍拾", kPlain, kMisplacedUnit, ""}, Case{"伍角壹元", kPlain, kMisplacedUnit, ""},
        Case{"壹元伍万", kPlain, kMisplacedUnit, ""}, Case{"壹佰零零壹元", kPlain, kDoubleZero, ""},
        Case{"零零元", kPlain, kDoubleZero, ""}, Case{"壹佰伍元", kPlain, kMissingZero, ""},
        Case{"壹亿壹万元", kPlain, kMissingZero, ""},
        // Only the 亿, the 万 and the units digit may go without their 零, and
        // only before a thousands digit.
        Case{"壹拾亿伍佰万元整", kPlain, kMissingZero, ""},
        Case{"壹拾亿伍佰万元整", kBank, kMissingZero, ""},
        Case{"壹佰亿伍拾万元整", kBank, kMissingZero, ""},
        Case{"壹拾亿柒仟万伍佰元整", kBank, kMissingZero, ""},
        Case{"壹拾万伍佰元", kPlain, kMissingZero, ""},
        Case{"壹元零伍角", kPlain, kMisplacedZero, ""}, Case{"零伍分", kPlain, kMisplacedZero, ""},
        Case{"零壹元", kPlain, kMisplacedZero, ""}, Case{"壹拾零元", kPlain, kMisplacedZero, ""},
        Case{"壹万零柒仟元", kPlain, kMisplacedZero, ""},
        Case{"壹亿零伍仟万元", kPlain, kMisplacedZero, ""},
        Case{"壹佰零伍拾元", kPlain, kMisplacedZero, ""},
        Case{"壹亿零万元", kPlain, kMisplacedZero, ""},
        Case{"伍角零伍分", kPlain, kMisplacedZero, ""},
        Case{"零元伍角", kPlain, kMisplacedZero, ""},
        Case{"零元零伍分", kPlain, kMisplacedZero, ""}, Case{"零角", kPlain, kMisplacedZero, ""},
        Case{"零整", kPlain, kMisplacedZero, ""}, Case{"壹拾伍角", kPlain, kMissingYuan, ""},
        Case{"壹万整", kPlain, kMissingYuan, ""}, Case{"壹拾", kPlain, kMissingYuan, ""},
        Case{"壹万", kPlain, kMissingYuan, ""}, Case{"整壹元", kPlain, kMisplacedWhole, ""},
        Case{"整", kPlain, kMisplacedWhole, ""}, Case{"壹元整整", kPlain, kMisplacedWhole, ""},
        Case{"壹元整伍角", kPlain, kMisplacedWhole, ""},
        Case{"壹元伍分整", kPlain, kWholeAfterFen, ""}, Case{"伍分正", kBank, kWholeAfterFen, ""},
        Case{"壹仟亿元整", kPlain, kTooLarge, ""}, Case{"壹仟亿元整", kBank, kTooLarge, ""}));

// What the plain style writes, and what is commonly written, that banks refuse.
INSTANTIATE_TEST_SUITE_P(BankRules, ReadTable,
                         testing::Values(Case{"壹元伍分", kBank, kBankZeroBeforeFen, ""},
                                         Case{"壹拾元伍分", kBank, kBankZeroBeforeFen, ""},
                                         Case{"壹元", kBank, kBankWholeAfterYuan, ""},
                                         Case{"零元", kBank, kBankWholeAfterYuan, ""},
                                         Case{"壹元零伍分整", kBank, kWholeAfterFen, ""},
                                         Case{"壹元伍分整", kBank, kBankZeroBeforeFen,
                                              ""},  // the first fault
                                         Case{"拾元整", kBank, kBankTenWithoutOne, ""},
                                         Case{"人民币拾伍元整", kBank, kBankTenWithoutOne, ""}));

// The texts go word for word into the help, the manual and the README.
TEST(figures, messages) {
    const struct {
        FiguresStatus status;
        std::string_view text;
    } messages[] = {
        {kOk, ""},
        {kEmpty, "转换内容不能为空!"},
        {kUnknownCharacter, "输入有误,请输入大写数字和金额单位!"},
        {kIncomplete, "输入有误,金额没有写完!"},
        {kDigitWithoutUnit, "输入有误,数字后面缺少单位!"},
        {kUnitWithoutDigit, "输入有误,单位前面缺少数字!"},
        {kRepeatedUnit, "输入有误,单位重复了!"},
        {kMisplacedUnit, "输入有误,单位的顺序不对!"},
        {kDoubleZero, "输入有误,不能连写两个零!"},
        {kMissingZero, "输入有误,数字中间有0时要写零!"},
        {kMisplacedZero, "输入有误,零的位置不对!"},
        {kMissingYuan, "输入有误,整数后面要写元!"},
        {kMisplacedWhole, "输入有误,整只能写在最后!"},
        {kWholeAfterFen, "不合规范,分后面不能写整!"},
        {kTooLarge, "对不起,你输入的数字太大了!最大数字为99999999999.99\uFF01"},
        {kBankZeroBeforeFen, "不合规范,角位是0时元和分之间要写零!"},
        {kBankWholeAfterYuan, "不合规范,金额到元为止要写整!"},
        {kBankTenWithoutOne, "不合规范,拾前面要写壹!"},
    };
    for (const auto& [status, text] : messages) {
        EXPECT_EQ(text, morvane::FiguresMessage(status)) << static_cast<int>(status);
    }
    // The same sentences as the amount messages for the same faults.
    EXPECT_EQ(morvane::kAmountEmptyMessage, morvane::FiguresMessage(kEmpty));
    EXPECT_EQ(morvane::kAmountTooLargeMessage, morvane::FiguresMessage(kTooLarge));
}

// Whatever is no character of an amount in words, read from UTF-16: a lone
// surrogate, a character outside the basic plane, an embedded U+0000; and a
// long text is answered for its first fault.
TEST(figures, utf16_outside_the_words) {
    const std::u16string unknown = morvane::support::Utf16(FiguresMessage(kUnknownCharacter));
    for (const std::u16string& words :
         {std::u16string(u"壹元\xD800整"), std::u16string(u"壹元\xDC00"),
          std::u16string(u"壹元\U0001F600"), std::u16string(u"壹元\0整", 4),
          std::u16string(u"壹元整 ")}) {
        EXPECT_EQ(unknown, morvane::FiguresFromWords(words));
        EXPECT_EQ(unknown, morvane::FiguresFromBankWords(words));
    }
    EXPECT_EQ(u"1.05", morvane::FiguresFromWords(u"人民币壹圆伍分"));
    const std::u16string longer = u"壹元整" + std::u16string(100000, u'整');
    EXPECT_EQ(morvane::support::Utf16(FiguresMessage(kMisplacedWhole)),
              morvane::FiguresFromWords(longer));
}

TEST(figures, reader_starts_again_after_reset) {
    FiguresReader reader(kBank);
    reader.Feed("壹元");
    EXPECT_EQ(kBankWholeAfterYuan, reader.Answer().status);
    reader.Reset();
    EXPECT_EQ(kEmpty, reader.Answer().status);
    reader.Feed("壹元整");
    EXPECT_EQ("1.00", reader.Answer().figures());
}

// The amounts of the sweep: every pattern of zero and non-zero digits over
// the eleven integer places and both decimals, each filled with varying
// digits, then random amounts of every length, then the edges.
std::vector<Amount> SweepAmounts() {
    std::vector<Amount> amounts;
    std::mt19937_64 random(20240508);
    std::uniform_int_distribution<unsigned> nonzero(1, 9);
    for (unsigned pattern = 0; pattern < (1u << 13); ++pattern) {
        Amount a;
        for (int place = 10; place >= 0; --place) {
            a.integer = a.integer * 10 + ((pattern >> (place + 2) & 1) ? nonzero(random) : 0);
        }
        a.jiao = (pattern >> 1 & 1) ? nonzero(random) : 0;
        a.fen = (pattern & 1) ? nonzero(random) : 0;
        amounts.push_back(a);
    }
    std::uniform_int_distribution<int> digits(1, 11);
    std::uniform_int_distribution<unsigned> digit(0, 9);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t limit = 1;
        for (int d = digits(random); d > 0; --d) limit *= 10;
        amounts.push_back({std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(random),
                           digit(random), digit(random)});
    }
    for (const std::uint64_t integer :
         {0ull, 1ull, 9ull, 10ull, 11ull, 19ull, 20ull, 99ull, 100ull, 9999ull, 10000ull, 99999ull,
          100000ull, 99999999ull, 100000000ull, 9999999999ull, 10000000000ull, 99999999999ull}) {
        for (const unsigned jiao : {0u, 1u, 9u}) {
            for (const unsigned fen : {0u, 1u, 9u}) amounts.push_back({integer, jiao, fen});
        }
    }
    return amounts;
}

// The bank rule that the plain style's words for an amount break, if any:
// 1.05 typed as such gives 壹元伍分, 1.00 gives 壹元.
FiguresStatus BankVerdictOnPlain(const Amount& a, std::size_t decimals_typed) {
    if (a.integer > 0 && a.jiao == 0 && a.fen != 0) return kBankZeroBeforeFen;
    if (a.jiao == 0 && a.fen == 0 && decimals_typed == 2) return kBankWholeAfterYuan;
    return kOk;
}

// Every amount reads back from both styles' words, and the bank style's words
// are the only bank words for what they read as. The bank writer gives what
// its rules, written out one by one in the reference, give, however many
// decimals were typed.
TEST(figures, sweep_reads_back_both_styles) {
    std::size_t failures = 0;
    const auto expect = [&](bool ok, const Amount& a, std::u16string_view words) {
        if (ok) return;
        ADD_FAILURE() << Figures(a) << ": " << Utf8(words);
        ++failures;
    };
    for (const Amount& a : SweepAmounts()) {
        if (failures > 20) return;
        const std::string figures = Figures(a);
        const std::u16string reference = BankWords(a);
        // Typed with two, one or no decimals.
        std::vector<std::pair<std::string, std::size_t>> typed = {{figures, 2}};
        if (a.fen == 0) typed.emplace_back(figures.substr(0, figures.size() - 1), 1);
        if (a.fen == 0 && a.jiao == 0) typed.emplace_back(figures.substr(0, figures.size() - 3), 0);
        for (const auto& [amount, decimals] : typed) {
            const std::u16string words = AmountInWords(Widen(amount));
            expect(Read(Utf8(words), kPlain) == figures, a, words);
            expect(ReadFigures(Utf8(words), kBank).status == BankVerdictOnPlain(a, decimals), a,
                   words);
            const std::u16string bank = BankAmountInWords(Widen(amount));
            expect(bank == reference, a, bank);
            expect(Read(Utf8(bank), kBank) == figures, a, bank);
            expect(Read(Utf8(bank), kPlain) == figures, a, bank);
            // Written again from what it reads as, a bank text is itself.
            expect(BankAmountInWords(Widen(Read(Utf8(bank), kBank))) == bank, a, bank);
        }
    }
}

// A form with random variant characters, and 人民币, 人民幣 or neither.
std::u16string Dress(std::u16string_view form, std::mt19937_64& random) {
    std::u16string out;
    switch (random() % 3) {
        case 0:
            out = u"人民币";
            break;
        case 1:
            out = u"人民幣";
            break;
        default:
            break;
    }
    for (const char16_t c : form) {
        const std::size_t k = kStandsFor.find(c);
        // 元 has two variants, each of the others one.
        if (k != std::u16string_view::npos && random() % 2) {
            out += c == u'元' && random() % 2 ? kVariants[k + 1] : kVariants[k];
        } else {
            out += c;
        }
    }
    return out;
}

// Every form a style accepts for an amount reads back to it, with any of the
// variant characters.
TEST(figures, sweep_reads_every_accepted_form) {
    std::mt19937_64 random(7);
    std::size_t failures = 0;
    for (const Amount& a : SweepAmounts()) {
        for (const AmountStyle style : {kPlain, kBank}) {
            for (const std::u16string& form : AcceptedForms(a, style)) {
                const std::u16string dressed = Dress(form, random);
                const auto result = ReadFigures(Utf8(dressed), style);
                if (result.figures() == Figures(a)) continue;
                ADD_FAILURE() << Figures(a) << (style == kBank ? " bank: " : " plain: ")
                              << Utf8(dressed) << " gives "
                              << morvane::FiguresMessage(result.status);
                if (++failures > 20) return;
            }
        }
    }
}

// Nothing else is read: every text one edit away from an accepted form that
// the reader reads is itself an accepted form of what it read.
TEST(figures, near_misses_are_turned_down) {
    // Each word takes three bytes, so the edits work on the bytes.
    const std::string alphabet = Utf8(u"零壹贰叁肆伍陆柒捌玖拾佰仟万亿元角分整");
    const std::vector<Amount> all = SweepAmounts();
    std::size_t failures = 0;
    std::string edit;
    // Every zero pattern of the eight upper integer places, each with one of
    // the patterns of the three lower places and the decimals.
    for (std::size_t i = 0; i < 256 && failures <= 20; ++i) {
        const Amount& a = all[i * 32 + i * 7 % 32];
        for (const AmountStyle style : {kPlain, kBank}) {
            for (const std::u16string& form : AcceptedForms(a, style)) {
                const std::string bytes = Utf8(form);
                const auto check = [&] {
                    const auto result = ReadFigures(edit, style);
                    if (result.status != kOk ||
                        IsAcceptedForm(FromUtf8(edit), FromFigures(result.figures()), style)) {
                        return;
                    }
                    ADD_FAILURE() << edit << (style == kBank ? " bank" : " plain") << " read as "
                                  << result.figures();
                    ++failures;
                };
                for (std::size_t at = 0; at <= bytes.size(); at += 3) {
                    if (at < bytes.size()) {
                        edit.assign(bytes).erase(at, 3);  // a word left out
                        check();
                    }
                    for (std::size_t k = 0; k < alphabet.size(); k += 3) {
                        if (at < bytes.size()) {
                            edit.assign(bytes).replace(at, 3, alphabet, k, 3);  // another word
                            check();
                        }
                        edit.assign(bytes).insert(at, alphabet, k, 3);  // one word more
                        check();
                    }
                }
            }
        }
    }
}

}  // namespace

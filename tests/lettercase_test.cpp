#include "scripts/lettercase.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "scripts/case_tables.hpp"
#include "scripts/script.hpp"
#include "tests/support/support.hpp"

namespace {

using morvane::CapitalizeWords;
using morvane::ToLowerCase;
using morvane::ToUpperCase;
using morvane::support::IcuCase;
using morvane::support::IcuCaseMapping;
using morvane::support::Utf16;
using morvane::support::Utf8;

std::u16string Utf16Of(UChar32 c) {
    std::u16string text;
    if (c < 0x10000) {
        text += static_cast<char16_t>(c);
    } else {
        text += static_cast<char16_t>(U16_LEAD(c));
        text += static_cast<char16_t>(U16_TRAIL(c));
    }
    return text;
}

// The three case functions as the script table has them.
const morvane::NamedFunction& Function(std::string_view name) {
    return *morvane::CaseScript.Find(name);
}

struct Row {
    const char* name;
    std::u16string text, upper, lower, capitalized;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class LetterCaseTable : public testing::TestWithParam<Row> {};

TEST_P(LetterCaseTable, upper) {
    EXPECT_EQ(GetParam().upper, ToUpperCase(GetParam().text));
}
TEST_P(LetterCaseTable, lower) {
    EXPECT_EQ(GetParam().lower, ToLowerCase(GetParam().text));
}
TEST_P(LetterCaseTable, capitalized) {
    EXPECT_EQ(GetParam().capitalized, CapitalizeWords(GetParam().text));
}

// Feeding the text in pieces that end after white space gives the same answer
// as the whole text at once, whether a piece goes in as UTF-16 or, being pure
// ASCII, as bytes.
TEST_P(LetterCaseTable, capitalized_in_pieces) {
    const std::u16string& text = GetParam().text;
    morvane::FirstLetterCaser caser;
    std::u16string out;
    for (const std::u16string_view piece :
         morvane::support::CutAfter(std::u16string_view(text), std::u16string_view(u" \n\t"))) {
        if (!std::all_of(piece.begin(), piece.end(), [](char16_t c) { return c < 0x80; })) {
            out += caser.Feed(piece);
            continue;
        }
        const std::string bytes(piece.begin(), piece.end());
        std::string capitalized(bytes.size(), '?');
        caser.FeedAscii(bytes, capitalized.data());
        out.append(capitalized.begin(), capitalized.end());
    }
    EXPECT_EQ(GetParam().capitalized, out);
}

// The UTF-8 forms give the same texts, cut anywhere between characters.
TEST_P(LetterCaseTable, utf8_in_pieces) {
    const std::string text = Utf8(GetParam().text);
    // A lone surrogate has no UTF-8.
    if (Utf16(text) != GetParam().text) GTEST_SKIP();
    const std::pair<const char*, const std::u16string*> mappings[] = {
        {"toUpperCase", &GetParam().upper},
        {"toLowerCase", &GetParam().lower},
        {"FirstLetterCase", &GetParam().capitalized}};
    for (const auto& [name, expected] : mappings) {
        for (const std::size_t size : {0, 1, 2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << name << " in pieces of " << size);
            const std::size_t sizes[] = {size};
            EXPECT_EQ(Utf8(*expected),
                      morvane::support::MapUtf8InPieces(Function(name).case_mapping, text,
                                                        std::span(sizes, size == 0 ? 0 : 1)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, LetterCaseTable,
    testing::Values(
        Row{"plain", u"hello world", u"HELLO WORLD", u"hello world", u"Hello World"},
        Row{"inverted", u"hELLO wORLD", u"HELLO WORLD", u"hello world", u"Hello World"},
        Row{"shouting", u"the QUICK brown fox", u"THE QUICK BROWN FOX", u"the quick brown fox",
            u"The Quick Brown Fox"},
        Row{"one_leading_space", u" hello world", u" HELLO WORLD", u" hello world",
            u" hello World"},
        Row{"two_leading_spaces", u"  hello", u"  HELLO", u"  hello", u"  Hello"},
        Row{"two_inner_spaces", u"hello  world", u"HELLO  WORLD", u"hello  world", u"Hello  World"},
        Row{"trailing_space", u"hello world ", u"HELLO WORLD ", u"hello world ", u"Hello World "},
        Row{"crlf", u"hello\r\nworld", u"HELLO\r\nWORLD", u"hello\r\nworld", u"Hello\r\nworld"},
        Row{"tab", u"hello\tworld", u"HELLO\tWORLD", u"hello\tworld", u"Hello\tworld"},
        Row{"hyphen", u"hello-world", u"HELLO-WORLD", u"hello-world", u"Hello-world"},
        Row{"apostrophe", u"o'neil", u"O'NEIL", u"o'neil", u"O'neil"},
        Row{"leading_digit", u"1st place", u"1ST PLACE", u"1st place", u"1st Place"},
        Row{"chinese", u"中文 abc", u"中文 ABC", u"中文 abc", u"中文 Abc"},
        Row{"one_letter", u"a", u"A", u"a", u"A"}, Row{"single_space", u" ", u" ", u" ", u" "},
        Row{"empty", u"", u"", u"", u""},
        Row{"ideographic_space", u"a\u3000b", u"A\u3000B", u"a\u3000b", u"A\u3000b"},
        Row{"no_break_space", u"a\u00A0b c", u"A\u00A0B C", u"a\u00A0b c", u"A\u00A0b C"},
        // Full case mappings that change the length of the text.
        Row{"sharp_s", u"ß a", u"SS A", u"ß a", u"SS A"},
        Row{"sharp_s_mid_text", u"straße ßtraße x", u"STRASSE SSTRASSE X", u"straße ßtraße x",
            u"Straße SStraße X"},
        Row{"ligature", u"ﬁne ﬁsh", u"FINE FISH", u"ﬁne ﬁsh", u"FIne FIsh"},
        Row{"dotted_capital_i", u"\u0130 x", u"\u0130 X", u"i\u0307 x", u"I\u0307 X"},
        Row{"shorter_capital", u"ı ı", u"I I", u"ı ı", u"I I"},
        Row{"longer_capital", u"x ΐ ŉ", u"X \u0399\u0308\u0301 \u02BCN", u"x ΐ ŉ",
            u"X \u0399\u0308\u0301 \u02BCN"},
        // Root locale: no Turkish or Lithuanian rules.
        Row{"dotless_i", u"ı i", u"I I", u"ı i", u"I I"},
        Row{"final_sigma", u"ΟΔΟΣ ΣΑ", u"ΟΔΟΣ ΣΑ", u"οδος σα", u"Οδος Σα"},
        Row{"final_sigma_after_ascii", u"bΣ x aΣ'", u"BΣ X AΣ'", u"bς x aς'", u"Bς X Aς'"},
        // Final sigma looks past case-ignorable characters on both sides, and a
        // character both cased and case-ignorable (U+0345, ʰ) is one of those.
        Row{"final_sigma_context", u"aΣ'b a'Σ' ΣΣ aΣΣ ʰΣ a\u0345Σ a\u0345Σb",
            u"AΣ'B A'Σ' ΣΣ AΣΣ ʰΣ A\u0399Σ A\u0399ΣB", u"aσ'b a'ς' σς aσς ʰσ a\u0345ς a\u0345σb",
            u"Aσ'b A'ς' Σς Aσς ʰσ A\u0345ς A\u0345σb"},
        Row{"accents_and_cyrillic", u"éCOLE МОСКВА ｆｕｌｌ", u"ÉCOLE МОСКВА ＦＵＬＬ",
            u"école москва ｆｕｌｌ", u"École Москва Ｆｕｌｌ"},
        // A lone surrogate has no case; a capital is set per code unit, so a
        // letter outside the BMP keeps its case at the start of a word.
        Row{"lone_surrogate", u"\xD801 a", u"\xD801 A", u"\xD801 a", u"\xD801 A"},
        Row{"supplementary", u"\U00010428 \U00010400", u"\U00010400 \U00010400",
            u"\U00010428 \U00010428", u"\U00010428 \U00010428"},
        Row{"embedded_nul", std::u16string(u"ab\0 cd", 6), std::u16string(u"AB\0 CD", 6),
            std::u16string(u"ab\0 cd", 6), std::u16string(u"Ab\0 Cd", 6)}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(lettercase, long_ascii_and_mixed_text_round_trip) {
    std::u16string ascii;
    std::u16string mixed;
    for (int i = 0; i < 100'000; ++i) {
        ascii += u"The quick brown Fox ";
        mixed += u"Ärger über Σίσυφος ";
    }
    EXPECT_EQ(ToLowerCase(ascii), ToLowerCase(ToUpperCase(ascii)));
    const std::u16string lower = ToLowerCase(mixed);
    EXPECT_EQ(lower.size(), mixed.size());
    EXPECT_EQ(u"ärger über σίσυφος ", lower.substr(lower.size() - 19));
    EXPECT_EQ(u"Ärger Über Σίσυφος ", CapitalizeWords(mixed).substr(19, 19));
}

// A long text is mapped in pieces cut exactly: never inside a surrogate pair,
// and with final sigma's view across every cut.
TEST(lettercase, pieces_are_cut_exactly) {
    const std::u16string texts[] = {
        u"ΟΔΟΣ ΣΑ aΣ'b a'Σ' ΣΣ aΣΣ ʰΣ a\u0345Σ a\u0345Σb",
        u"Σ" + std::u16string(9, u'\'') + u"Σ" + std::u16string(9, u'\'') + u"a",
        u"aΣ" + std::u16string(9, u'\'') + u"Σ" + std::u16string(9, u'\'') + u"Σ",
        u"\U00010400Σ\U0001D167\U0001D167Σ\U00010400\U00010428ΣΣΣ",
        u"\U00010400\U00010400\U00010400ß\U00010428ΐ\U00010428",
    };
    for (const std::u16string& text : texts) {
        const std::u16string upper = IcuCaseMapping(text, IcuCase::kUpper);
        const std::u16string lower = IcuCaseMapping(text, IcuCase::kLower);
        for (std::size_t units = 1; units <= 9; ++units) {
            SCOPED_TRACE(testing::Message() << Utf8(text) << " in pieces of " << units);
            EXPECT_EQ(upper, ToUpperCase(text, units));
            EXPECT_EQ(lower, ToLowerCase(text, units));
        }
    }
}

// The UTF-8 forms cut anywhere between characters, in two or three pieces,
// give ICU's mapping of the whole text.
TEST(lettercase, utf8_final_sigma_at_every_cut) {
    const std::string text = Utf8(u"aΣ'Σ ʰΣ'ΣΣ'' a\u0345Σ\U0001D167Σ\U0001D167b Σ");
    const std::string lower = Utf8(IcuCaseMapping(Utf16(text), IcuCase::kLower));
    const std::string capitalized = Utf8(CapitalizeWords(Utf16(text)));
    for (std::size_t first = 1; first <= text.size(); ++first) {
        for (std::size_t second = 1; second <= text.size(); ++second) {
            SCOPED_TRACE(testing::Message() << "cut after " << first << " then every " << second);
            const std::size_t sizes[] = {first, second};
            EXPECT_EQ(lower, morvane::support::MapUtf8InPieces(Function("toLowerCase").case_mapping,
                                                               text, sizes));
            EXPECT_EQ(capitalized, morvane::support::MapUtf8InPieces(
                                       Function("FirstLetterCase").case_mapping, text, sizes));
        }
    }
}

// In the root locale a character alone maps as it does in any text but for
// final sigma: every code point alone gets exactly ICU's full mapping, in
// either form.
TEST(lettercase, mapping_of_every_code_point_is_icus) {
    if (const std::string why = morvane::support::IcuVersionMismatch(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        const std::u16string unit = Utf16Of(c);
        const std::u16string upper = IcuCaseMapping(unit, IcuCase::kUpper);
        const std::u16string lower = IcuCaseMapping(unit, IcuCase::kLower);
        ASSERT_EQ(upper, ToUpperCase(unit)) << "U+" << std::hex << c;
        ASSERT_EQ(lower, ToLowerCase(unit)) << "U+" << std::hex << c;
        const std::string text = Utf8(unit);
        std::string upper8, lower8;
        morvane::CaseContext upper_context, lower_context;
        morvane::ToUpperCaseUtf8(text, upper_context, upper8);
        morvane::ToLowerCaseUtf8(text, lower_context, lower8);
        ASSERT_EQ(Utf8(upper), upper8) << "U+" << std::hex << c;
        ASSERT_EQ(Utf8(lower), lower8) << "U+" << std::hex << c;
    }
}

// A Σ held back, and the case-ignorable characters next to it, are copied as
// they are: that is right only because no case-ignorable character changes
// in lower case.
TEST(lettercase, case_ignorable_characters_lower_case_to_themselves) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c) ||
            !(morvane::casedata::RecordOf(c).flags & morvane::casedata::kCaseIgnorable)) {
            continue;
        }
        const std::u16string unit = Utf16Of(static_cast<UChar32>(c));
        ASSERT_EQ(unit, ToLowerCase(unit)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

// Every UTF-16 code unit takes as its capital exactly ICU's full upper case of
// that unit alone, the shortcut for units that cannot grow included; and the
// UTF-8 form sets the same capitals.
TEST(lettercase, capital_of_every_unit_is_icus_upper_case) {
    if (const std::string why = morvane::support::IcuVersionMismatch(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const char16_t c = static_cast<char16_t>(unit);
        const std::u16string alone(1, c);
        ASSERT_EQ(IcuCaseMapping(alone, IcuCase::kUpper), morvane::CapitalOf(c))
            << "U+" << std::hex << unit;
        if (U16_IS_SURROGATE(c)) continue;
        const std::u16string text = u"x " + alone + u" " + alone + u"x";
        std::string capitalized;
        morvane::CaseContext context;
        morvane::CapitalizeWordsUtf8(Utf8(text), context, capitalized);
        ASSERT_EQ(Utf8(CapitalizeWords(text)), capitalized) << "U+" << std::hex << unit;
    }
}

// The cut rule of FirstLetterCaser rests on these: a mapping looks across
// white space, digits or Chinese characters never; across letters,
// apostrophes, full stops and combining marks it may.
TEST(lettercase, case_boundaries_follow_case_properties) {
    for (const char32_t c :
         {U' ', U'\n', U'\t', U'\r', U'\0', U'0', U'9', U',', U'-', U'!', U'中', U'\u3000'}) {
        EXPECT_TRUE(morvane::IsCaseBoundary(c)) << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U'a', U'Z', U'\'', U'.', U':', U'^', U'`', U'Σ', U'é', U'\u0301',
                             U'\u00AD', U'ʰ', U'\U00010400'}) {
        EXPECT_FALSE(morvane::IsCaseBoundary(c)) << static_cast<unsigned>(c);
    }
}

// What a caller that streams text asks before it maps a piece.
TEST(lettercase, waiting_sigma_and_its_context) {
    const struct {
        std::string text;
        std::size_t waiting;    // WaitingSigmaStart
        std::size_t ignorable;  // CaseIgnorablePrefix
    } cases[] = {
        {"", 0, 0},   {"abc", 3, 0},       {"aΣ", 1, 0},  {"aΣ''", 1, 0},    {"aΣ'b", 5, 0},
        {"Σ ", 3, 0}, {"''Σ\u0301", 2, 2}, {"ʰ'x", 4, 3}, {"\u0345Σ", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.waiting, morvane::WaitingSigmaStart(c.text));
        EXPECT_EQ(c.ignorable, morvane::CaseIgnorablePrefix(c.text));
    }
    EXPECT_TRUE(morvane::IsCasedAt("aΣ", 1));
    EXPECT_TRUE(morvane::IsCasedAt("\U00010400", 0));
    EXPECT_FALSE(morvane::IsCasedAt("ʰ", 0));  // cased, but case-ignorable
    EXPECT_FALSE(morvane::IsCasedAt("a中", 1));
}

}  // namespace

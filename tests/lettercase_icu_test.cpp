// Letter case against ICU's root locale, where ICU is. lettercase_test holds
// texts in pieces, the UTF-8 forms and the capitals to the UTF-16 mappings of
// whole texts and of single characters; these hold those to ICU's.
#include <gtest/gtest.h>
#include <unicode/utf16.h>

#include <string>

#include "scripts/lettercase.hpp"
#include "tests/lettercase_texts.hpp"
#include "tests/support/support.hpp"

namespace {

using morvane::ToLowerCase;
using morvane::ToUpperCase;
using morvane::support::IcuCase;
using morvane::support::IcuCaseMapping;
using morvane::support::Utf16Of;
using morvane::support::Utf8;

// The texts that are cut in pieces map whole as ICU maps them, final sigma and
// all.
TEST(lettercase_icu, sigma_texts_map_as_icus) {
    for (const std::u16string& text : morvane::testing_reference::kSigmaTexts) {
        SCOPED_TRACE(Utf8(text));
        EXPECT_EQ(IcuCaseMapping(text, IcuCase::kUpper), ToUpperCase(text));
        EXPECT_EQ(IcuCaseMapping(text, IcuCase::kLower), ToLowerCase(text));
    }
    const std::u16string& text = morvane::testing_reference::kSigmaText;
    EXPECT_EQ(IcuCaseMapping(text, IcuCase::kLower), ToLowerCase(text));
}

// In the root locale a character alone maps as it does in any text but for
// final sigma: every code point alone gets exactly ICU's full mapping.
TEST(lettercase_icu, mapping_of_every_code_point_is_icus) {
    if (const std::string why = morvane::support::IcuVersionMismatch(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        const std::u16string unit = Utf16Of(static_cast<char32_t>(c));
        ASSERT_EQ(IcuCaseMapping(unit, IcuCase::kUpper), ToUpperCase(unit))
            << "U+" << std::hex << c;
        ASSERT_EQ(IcuCaseMapping(unit, IcuCase::kLower), ToLowerCase(unit))
            << "U+" << std::hex << c;
    }
}

// Every UTF-16 code unit takes as its capital exactly ICU's full upper case of
// that unit alone, the shortcut for units that cannot grow included.
TEST(lettercase_icu, capital_of_every_unit_is_icus_upper_case) {
    if (const std::string why = morvane::support::IcuVersionMismatch(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const char16_t c = static_cast<char16_t>(unit);
        ASSERT_EQ(IcuCaseMapping(std::u16string(1, c), IcuCase::kUpper), morvane::CapitalOf(c))
            << "U+" << std::hex << unit;
    }
}

}  // namespace

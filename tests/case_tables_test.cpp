// The generated case tables against the ICU they are generated from.
#include "scripts/case_tables.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstring>
#include <string>

#include "tests/support/support.hpp"

namespace {

using morvane::support::IcuCase;
using morvane::support::IcuCaseMapping;
namespace casedata = morvane::casedata;

std::u16string Utf16Of(char32_t c) {
    std::u16string text;
    if (c < 0x10000) {
        text += static_cast<char16_t>(c);
    } else {
        text += static_cast<char16_t>(U16_LEAD(c));
        text += static_cast<char16_t>(U16_TRAIL(c));
    }
    return text;
}

// The full mapping of `c` as the tables hold it.
std::u16string TableMapping(char32_t c, bool upper) {
    const casedata::CaseRecord& record = casedata::RecordOf(c);
    if (record.flags & (upper ? casedata::kUpperExpands : casedata::kLowerExpands)) {
        const casedata::CaseExpansion& e =
            upper ? casedata::ExpansionOf(casedata::kUpperExpansions, c)
                  : casedata::ExpansionOf(casedata::kLowerExpansions, c);
        // The search lands on the first entry not below `c`: it must be c's own.
        if (e.code_point != c) return u"(no expansion)";
        std::u16string mapping;
        for (std::size_t k = 0; k < e.size; ++k) mapping += Utf16Of(e.mapping[k]);
        return mapping;
    }
    return Utf16Of(static_cast<char32_t>(static_cast<std::int32_t>(c) +
                                         (upper ? record.upper : record.lower)));
}

// Every code point, surrogates and unassigned ones included: its Cased and
// Case_Ignorable properties, and its full upper and lower case alone, are
// ICU's. Only an ICU of the same Unicode version can say so.
TEST(case_tables, hold_icus_case_data_for_every_code_point) {
    if (const std::string why = morvane::support::IcuVersionMismatch(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const auto cp = static_cast<UChar32>(c);
        const std::uint8_t flags = casedata::RecordOf(c).flags;
        ASSERT_EQ(static_cast<bool>(u_hasBinaryProperty(cp, UCHAR_CASED)),
                  (flags & casedata::kCased) != 0)
            << "U+" << std::hex << cp;
        ASSERT_EQ(static_cast<bool>(u_hasBinaryProperty(cp, UCHAR_CASE_IGNORABLE)),
                  (flags & casedata::kCaseIgnorable) != 0)
            << "U+" << std::hex << cp;
        if (U_IS_SURROGATE(cp)) {
            // A lone surrogate is text of no case: it maps to itself.
            ASSERT_EQ(Utf16Of(c), TableMapping(c, true)) << "U+" << std::hex << cp;
            ASSERT_EQ(Utf16Of(c), TableMapping(c, false)) << "U+" << std::hex << cp;
            continue;
        }
        ASSERT_EQ(IcuCaseMapping(Utf16Of(c), IcuCase::kUpper), TableMapping(c, true))
            << "U+" << std::hex << cp;
        ASSERT_EQ(IcuCaseMapping(Utf16Of(c), IcuCase::kLower), TableMapping(c, false))
            << "U+" << std::hex << cp;
    }
}

}  // namespace

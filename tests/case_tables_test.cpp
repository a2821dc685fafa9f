// The generated case tables on their own, wherever the project is built: every
// lookup stays inside them and every mapping is Unicode text. Where ICU is,
// case_tables_icu_test holds each code point's data to ICU's.
#include "scripts/case_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

namespace {

namespace casedata = morvane::casedata;

bool IsSurrogate(std::int64_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool IsScalarValue(std::int64_t c) {
    return c >= 0 && c <= 0x10FFFF && !IsSurrogate(c);
}

// The entry for `c` in `expansions`, or none.
const casedata::CaseExpansion* FindExpansion(std::span<const casedata::CaseExpansion> expansions,
                                             char32_t c) {
    const auto it =
        std::find_if(expansions.begin(), expansions.end(),
                     [c](const casedata::CaseExpansion& e) { return e.code_point == c; });
    return it == expansions.end() ? nullptr : &*it;
}

// Each stage of the lookup names a block and a record that exist, so no code
// point reads outside the tables.
TEST(case_tables, every_lookup_stays_inside_the_tables) {
    for (const std::uint8_t block : casedata::kBlockIndex) {
        ASSERT_LT(block, casedata::kBlockCount);
    }
    for (std::size_t b = 0; b < casedata::kBlockCount; ++b) {
        for (const std::uint8_t record : casedata::kBlocks[b]) {
            ASSERT_LT(record, casedata::kRecordCount) << "block " << b;
        }
    }
}

// The expansions are in the order that their search needs, each of two or
// three code points of Unicode text, and each is the expansion of a code point
// whose record says it has one.
TEST(case_tables, expansions_are_ordered_well_formed_and_claimed) {
    const struct {
        const char* name;
        std::span<const casedata::CaseExpansion> expansions;
        std::uint8_t flag;
    } lists[] = {
        {"upper", casedata::kUpperExpansions, casedata::kUpperExpands},
        {"lower", casedata::kLowerExpansions, casedata::kLowerExpands},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        EXPECT_TRUE(std::adjacent_find(list.expansions.begin(), list.expansions.end(),
                                       [](const auto& a, const auto& b) {
                                           return a.code_point >= b.code_point;
                                       }) == list.expansions.end());
        for (const casedata::CaseExpansion& e : list.expansions) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned{e.code_point});
            ASSERT_TRUE(IsScalarValue(e.code_point));
            EXPECT_TRUE(casedata::RecordOf(e.code_point).flags & list.flag);
            ASSERT_GE(e.size, 2);
            ASSERT_LE(e.size, std::size(e.mapping));
            for (std::size_t k = 0; k < e.size; ++k) EXPECT_TRUE(IsScalarValue(e.mapping[k]));
        }
    }
}

// Every code point maps to Unicode text in either case: a record that says it
// expands finds its own expansion, where the binary search lands; any other
// gives a code point that is no surrogate. A surrogate, of no case, maps to
// itself.
TEST(case_tables, every_code_point_maps_to_unicode_text) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const casedata::CaseRecord& record = casedata::RecordOf(c);
        for (const bool upper : {true, false}) {
            const std::uint8_t flag = upper ? casedata::kUpperExpands : casedata::kLowerExpands;
            const std::span<const casedata::CaseExpansion> expansions =
                upper ? std::span<const casedata::CaseExpansion>(casedata::kUpperExpansions)
                      : std::span<const casedata::CaseExpansion>(casedata::kLowerExpansions);
            const std::int64_t mapped = std::int64_t{c} + (upper ? record.upper : record.lower);
            if (IsSurrogate(c)) {
                ASSERT_FALSE(record.flags & flag) << "U+" << std::hex << unsigned{c};
                ASSERT_EQ(mapped, std::int64_t{c}) << "U+" << std::hex << unsigned{c};
            } else if (record.flags & flag) {
                const casedata::CaseExpansion* own = FindExpansion(expansions, c);
                ASSERT_NE(own, nullptr) << "U+" << std::hex << unsigned{c};
                const casedata::CaseExpansion& found =
                    upper ? casedata::ExpansionOf(casedata::kUpperExpansions, c)
                          : casedata::ExpansionOf(casedata::kLowerExpansions, c);
                ASSERT_EQ(own, &found) << "U+" << std::hex << unsigned{c};
            } else {
                ASSERT_TRUE(IsScalarValue(mapped)) << "U+" << std::hex << unsigned{c};
            }
        }
    }
}

}  // namespace

#include "cli/utf8.hpp"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using morvane::cli::IncompleteTail;
using morvane::cli::Utf8Error;
using morvane::cli::ValidateUtf8;

TEST(utf8, every_length_boundary_is_well_formed) {
    const std::string text(
        "\0\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"
        "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
        26);
    const morvane::cli::Utf8Result result = ValidateUtf8(text);
    EXPECT_EQ(Utf8Error::kNone, result.error);
    EXPECT_EQ(text.size(), result.count);
}

struct Bad {
    const char* name;
    std::string bytes;
    std::size_t offset;  // of the first byte of no well-formed character
};

void PrintTo(const Bad& bad, std::ostream* os) {
    *os << bad.name;
}

class IllFormed : public testing::TestWithParam<Bad> {};

TEST_P(IllFormed, is_found_at_its_first_byte) {
    const morvane::cli::Utf8Result result = ValidateUtf8(GetParam().bytes);
    EXPECT_EQ(Utf8Error::kIllFormed, result.error);
    EXPECT_EQ(GetParam().offset, result.count);
    // What comes before is well-formed.
    EXPECT_EQ(Utf8Error::kNone, ValidateUtf8(GetParam().bytes.substr(0, result.count)).error);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, IllFormed,
    testing::Values(
        Bad{"stray_continuation", "ab\x80", 2}, Bad{"overlong_two", "a\xC0\x80", 1},
        Bad{"overlong_two_c1", "a\xC1\xBF", 1}, Bad{"overlong_three", "a\xE0\x9F\xBF", 1},
        Bad{"overlong_four", "a\xF0\x8F\xBF\xBF", 1},
        Bad{"surrogate", "\xE4\xB8\xAD\xED\xA0\x80", 3}, Bad{"above_max", "a\xF4\x90\x80\x80", 1},
        Bad{"f5", "a\xF5\x80\x80\x80", 1}, Bad{"ff", "abcdefghij\xFF", 10},
        Bad{"after_a_long_ascii_run", "abcdefghijklmnopqrstuvwxyz0123456789\xC3(", 36},
        Bad{"cut_short_by_ascii", "a\xE4\xB8z", 1}, Bad{"cut_short_by_end", "a\xF0\x9F\x98", 1},
        Bad{"lead_after_lead", "\xC3\xC3\xA9", 0}),
    [](const auto& info) { return info.param.name; });

// Where ICU's own reading of UTF-8 first fails, or the size when it does not.
std::size_t IcuFirstBadByte(std::string_view bytes) {
    int32_t i = 0;
    const auto n = static_cast<int32_t>(bytes.size());
    while (i < n) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes.data(), i, n, c);
        if (c < 0) return static_cast<std::size_t>(start);
    }
    return bytes.size();
}

// Random texts of every length around the sixteen-byte blocks, with errors
// of every kind at every place: the checker agrees with ICU on whether and
// where.
TEST(utf8, agrees_with_icu_on_random_bytes) {
    const std::string pieces[] = {"a", "é", "中", "\U0001F600", "\x80", "\xC0\x80", "\xE0\x9F\xBF",
                                  "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5", "\xC3", "\xE4\xB8",
                                  "\xF0\x9F\x98", "\xFF", "0123456789abcdef",
                                  // Long runs of ASCII, which the checker may skip.
                                  std::string(64, 'x'), std::string(100, 'y')};
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const std::uint32_t length = next() % 400;
        const std::uint32_t errors = next() % 3;  // a third of the texts are well-formed
        while (text.size() < length) {
            const std::uint32_t pick = next() % std::size(pieces);
            if (errors == 0 && pick >= 4 && pick <= 13) continue;
            text += pieces[pick];
        }
        // The bytes after the text, which the checker must not read, are bad.
        const std::string buffer = text + "\xFF";
        const morvane::cli::Utf8Result result =
            ValidateUtf8(std::string_view(buffer).substr(0, text.size()));
        const std::size_t expected = IcuFirstBadByte(text);
        ASSERT_EQ(expected == text.size() ? Utf8Error::kNone : Utf8Error::kIllFormed, result.error)
            << testing::PrintToString(text);
        ASSERT_EQ(expected, result.count) << testing::PrintToString(text);
    }
}

TEST(utf8, incomplete_tail_counts_only_characters_that_can_still_be_completed) {
    EXPECT_EQ(0u, IncompleteTail(""));
    EXPECT_EQ(0u, IncompleteTail("abc"));
    EXPECT_EQ(0u, IncompleteTail("\xC3\xA9"));
    EXPECT_EQ(1u, IncompleteTail("a\xC3"));
    EXPECT_EQ(2u, IncompleteTail("a\xE4\xB8"));
    EXPECT_EQ(3u, IncompleteTail("\xF0\x9F\x98"));
    EXPECT_EQ(0u, IncompleteTail("\xF0\x9F\x98\x80"));
    // Already ill-formed: nothing to wait for.
    EXPECT_EQ(0u, IncompleteTail("a\xE0\x80"));
    EXPECT_EQ(0u, IncompleteTail("a\xED\xA0"));
    EXPECT_EQ(0u, IncompleteTail("\x80\x80\x80"));
}

}  // namespace

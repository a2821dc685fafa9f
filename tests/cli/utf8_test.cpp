#include "cli/utf8.hpp"

#include <gtest/gtest.h>
#if MORVANE_ICU_REFERENCE
#include <unicode/utf8.h>
#endif

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using morvane::cli::IncompleteTail;
using morvane::cli::Utf8Error;
using morvane::cli::Utf8Path;
using morvane::cli::Utf8Result;

const Utf8Path kEveryPath[] = {Utf8Path::kPlain, Utf8Path::kSsse3};

std::string NameOf(Utf8Path path) {
    return path == Utf8Path::kPlain ? "plain" : "ssse3";
}

}  // namespace

namespace morvane::cli {
void PrintTo(Utf8Path path, std::ostream* os) {
    *os << (path == Utf8Path::kPlain ? "plain" : "ssse3");
}
}  // namespace morvane::cli

namespace {

bool Available(Utf8Path path) {
    const auto paths = morvane::cli::Utf8Paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

TEST(utf8, takes_the_last_path_this_processor_has) {
    const auto paths = morvane::cli::Utf8Paths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(Utf8Path::kPlain, paths.front());
#if defined(__x86_64__)
    EXPECT_EQ(__builtin_cpu_supports("ssse3") != 0, paths.back() == Utf8Path::kSsse3);
#endif
    const std::string bad = std::string(40, 'a') + "\xC3(";
    EXPECT_EQ(40u, morvane::cli::ValidateUtf8(bad).count);
}

// Every path of the check is held to the same answers; a path that this
// processor lacks is skipped.
class Utf8Check : public testing::TestWithParam<Utf8Path> {
protected:
    void SetUp() override {
        if (!Available(GetParam())) GTEST_SKIP() << "no " << NameOf(GetParam()) << " path here";
    }
    Utf8Result ValidateUtf8(std::string_view bytes) const {
        return morvane::cli::ValidateUtf8(bytes, GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Paths, Utf8Check, testing::ValuesIn(kEveryPath),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(Utf8Check, every_length_boundary_is_well_formed) {
    const std::string text(
        "\0\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"
        "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
        26);
    // Also inside the vector path's blocks, after one byte and after three.
    for (const std::string& before : {std::string(), std::string("x"), std::string("中")}) {
        const std::string bytes = before + text + text;
        const Utf8Result result = ValidateUtf8(bytes);
        EXPECT_EQ(Utf8Error::kNone, result.error) << before.size();
        EXPECT_EQ(bytes.size(), result.count) << before.size();
    }
}

struct Bad {
    std::string name;
    std::string bytes;
    std::size_t offset;  // of the first byte of no well-formed character
};

void PrintTo(const Bad& bad, std::ostream* os) {
    *os << bad.name;
}

// The cases as they are, which are mostly shorter than one block of the
// vector path, and again with text around them so that they fall inside its
// blocks, at another place in a block each time.
std::vector<Bad> BadBytes() {
    const Bad cases[] = {
        {"stray_continuation", "ab\x80", 2},
        {"overlong_two", "a\xC0\x80", 1},
        {"overlong_two_c1", "a\xC1\xBF", 1},
        {"overlong_three", "a\xE0\x9F\xBF", 1},
        {"overlong_four", "a\xF0\x8F\xBF\xBF", 1},
        {"surrogate", "\xE4\xB8\xAD\xED\xA0\x80", 3},
        {"above_max", "a\xF4\x90\x80\x80", 1},
        {"f5", "a\xF5\x80\x80\x80", 1},
        {"ff", "abcdefghij\xFF", 10},
        {"after_a_long_ascii_run", "abcdefghijklmnopqrstuvwxyz0123456789\xC3(", 36},
        {"cut_short_by_ascii", "a\xE4\xB8z", 1},
        {"cut_short_by_end", "a\xF0\x9F\x98", 1},
        {"lead_after_lead", "\xC3\xC3\xA9", 0}};
    std::vector<Bad> all;
    for (const Bad& bad : cases) {
        all.push_back(bad);
        const std::string after(40, 'z');
        for (const std::string& before : {std::string(13, 'x'), std::string("中文中文中")}) {
            all.push_back({bad.name + "_after_" + std::to_string(before.size()),
                           before + bad.bytes + (bad.name == "cut_short_by_end" ? "" : after),
                           before.size() + bad.offset});
        }
    }
    return all;
}

class IllFormed : public testing::TestWithParam<std::tuple<Utf8Path, Bad>> {};

TEST_P(IllFormed, is_found_at_its_first_byte) {
    const auto& [path, bad] = GetParam();
    if (!Available(path)) GTEST_SKIP() << "no " << NameOf(path) << " path here";
    const Utf8Result result = morvane::cli::ValidateUtf8(bad.bytes, path);
    EXPECT_EQ(Utf8Error::kIllFormed, result.error);
    EXPECT_EQ(bad.offset, result.count);
    // What comes before is well-formed.
    EXPECT_EQ(Utf8Error::kNone,
              morvane::cli::ValidateUtf8(bad.bytes.substr(0, result.count), path).error);
}

INSTANTIATE_TEST_SUITE_P(Bytes, IllFormed,
                         testing::Combine(testing::ValuesIn(kEveryPath),
                                          testing::ValuesIn(BadBytes())),
                         [](const auto& info) {
                             return NameOf(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

#if MORVANE_ICU_REFERENCE
// Where ICU's own reading of UTF-8 first fails, or the size when it does not.
std::size_t FirstBadByte(std::string_view bytes) {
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
#else
// Without ICU the plain path, which is held to ICU where ICU is, is the
// reference of the others.
std::size_t FirstBadByte(std::string_view bytes) {
    return morvane::cli::ValidateUtf8(bytes, Utf8Path::kPlain).count;
}
#endif

// Random texts of every length around the sixteen-byte blocks, with errors
// of every kind at every place: the checker agrees with ICU on whether and
// where.
TEST_P(Utf8Check, agrees_with_icu_on_random_bytes) {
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
        const Utf8Result result = ValidateUtf8(std::string_view(buffer).substr(0, text.size()));
        const std::size_t expected = FirstBadByte(text);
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

#include "cli/utf8.hpp"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace morvane::cli {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

constexpr bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the character that `lead` begins, 0 for a byte that begins
// none (a continuation byte, C0, C1, F5 to FF).
constexpr std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// The allowed range of the byte after `lead`; it rules out overlong forms,
// surrogates and values above U+10FFFF. Later bytes are any continuation byte.
constexpr bool SecondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsContinuation(second);
    }
}

// Checks from `i`, the start of a character, on, one character at a time.
Utf8Result ValidateFrom(const unsigned char* s, std::size_t n, std::size_t i) {
    while (i < n) {
        // Runs of ASCII, the common case, sixteen and then eight bytes at a time.
        while (i + 16 <= n) {
            std::uint64_t w[2];
            std::memcpy(w, s + i, sizeof w);
            if ((w[0] | w[1]) & kHighBits) break;
            i += 16;
        }
        if (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, s + i, sizeof w);
            if ((w & kHighBits) == 0) {
                i += 8;
                continue;
            }
        }
        if (i == n) break;
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
        } else if (b >= 0xC2 && b < 0xE0 && i + 1 < n && IsContinuation(s[i + 1])) {
            i += 2;  // Latin, Greek, Cyrillic ...
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < n && SecondByteFits(b, s[i + 1]) &&
                   IsContinuation(s[i + 2])) {
            i += 3;  // the rest of the plane: Chinese, full-width forms ...
        } else if (b >= 0xF0 && b < 0xF5 && i + 3 < n && SecondByteFits(b, s[i + 1]) &&
                   IsContinuation(s[i + 2]) && IsContinuation(s[i + 3])) {
            i += 4;
        } else {
            return {Utf8Error::kIllFormed, i};
        }
    }
    return {Utf8Error::kNone, n};
}

#if defined(__x86_64__)
// Sixteen bytes at a time with SSSE3, after Keiser and Lemire, "Validating
// UTF-8 in less than one instruction per byte" (2021): each byte, with the
// three before it, is looked up in three tables of the errors its high and low
// nibbles allow; the errors that every table allows are real. Returns the
// start of the first block with an error, or the end of the whole blocks.
__attribute__((target("ssse3"))) std::size_t ValidBlocksSsse3(const unsigned char* s,
                                                              std::size_t n) {
    constexpr char kTooShort = 1 << 0;                     // lead or ASCII, then lead or ASCII
    constexpr char kTooLong = 1 << 1;                      // ASCII, then continuation
    constexpr char kOverlong3 = 1 << 2;                    // E0, then 80..9F
    constexpr char kTooLarge = 1 << 3;                     // F4..FF, then 90..BF
    constexpr char kSurrogate = 1 << 4;                    // ED, then A0..BF
    constexpr char kOverlong2 = 1 << 5;                    // C0..C1, then continuation
    constexpr char kTooLarge1000 = 1 << 6;                 // F5..FF, then 80..8F
    constexpr char kOverlong4 = 1 << 6;                    // F0, then 80..8F
    constexpr char kTwoConts = static_cast<char>(1 << 7);  // continuation, then continuation
    constexpr char kCarry = kTooShort | kTooLong | kTwoConts;
    const __m128i byte1_high = _mm_setr_epi8(
        kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts,
        kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
        kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
    const __m128i byte1_low = _mm_setr_epi8(
        kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
        kCarry | kTooLarge, kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
        kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
        kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
        kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
        kCarry | kTooLarge | kTooLarge1000 | kSurrogate, kCarry | kTooLarge | kTooLarge1000,
        kCarry | kTooLarge | kTooLarge1000);
    const __m128i byte2_high = _mm_setr_epi8(
        kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
        kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
        kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
        kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
        kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort,
        kTooShort);
    // A block that ends inside a character: a lead byte in its last three
    // bytes that needs more than are left.
    const __m128i last_leads = _mm_setr_epi8(
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
        static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i zero = _mm_setzero_si128();
    __m128i previous = zero;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(input) == 0) {
            // A block of ASCII is wrong only after a character cut short.
            const __m128i cut = _mm_subs_epu8(previous, last_leads);
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(cut, zero)) != 0xFFFF) return i;
            // What follows ASCII is most often ASCII again, which needs no
            // more than a look at the high bits, four blocks at once.
            while (i + 16 + 64 <= n) {
                const auto* next = reinterpret_cast<const __m128i*>(s + i + 16);
                const __m128i bits = _mm_or_si128(
                    _mm_or_si128(_mm_loadu_si128(next), _mm_loadu_si128(next + 1)),
                    _mm_or_si128(_mm_loadu_si128(next + 2), _mm_loadu_si128(next + 3)));
                if (_mm_movemask_epi8(bits) != 0) break;
                i += 64;
            }
            previous = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            continue;
        }
        const __m128i prev1 = _mm_alignr_epi8(input, previous, 15);
        const __m128i prev2 = _mm_alignr_epi8(input, previous, 14);
        const __m128i prev3 = _mm_alignr_epi8(input, previous, 13);
        const __m128i special = _mm_and_si128(
            _mm_and_si128(
                _mm_shuffle_epi8(byte1_high, _mm_and_si128(_mm_srli_epi16(prev1, 4), nibble)),
                _mm_shuffle_epi8(byte1_low, _mm_and_si128(prev1, nibble))),
            _mm_shuffle_epi8(byte2_high, _mm_and_si128(_mm_srli_epi16(input, 4), nibble)));
        // The third and fourth bytes of a character must be continuation
        // bytes, which the tables above cannot see.
        const __m128i must_continue = _mm_and_si128(
            _mm_or_si128(_mm_subs_epu8(prev2, _mm_set1_epi8(0xE0 - 0x80)),
                         _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80)))),
            _mm_set1_epi8(static_cast<char>(0x80)));
        const __m128i error = _mm_xor_si128(must_continue, special);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(error, zero)) != 0xFFFF) return i;
        previous = input;
    }
    return i;
}
#endif

}  // namespace

std::span<const Utf8Path> Utf8Paths() noexcept {
    static constexpr Utf8Path kAll[] = {Utf8Path::kPlain, Utf8Path::kSsse3};
#if defined(__x86_64__)
    static const bool kSsse3 = __builtin_cpu_supports("ssse3");
    if (kSsse3) return kAll;
#endif
    return std::span<const Utf8Path>(kAll, 1);
}

Utf8Result ValidateUtf8(std::string_view bytes, Utf8Path path) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t from = 0;
#if defined(__x86_64__)
    if (path == Utf8Path::kSsse3) {
        // Everything before the block that failed, or that ended the blocks,
        // is well-formed but for a character that began in its last three
        // bytes: the check goes on one character at a time from where that
        // one began.
        from = ValidBlocksSsse3(s, n);
        from = from >= 3 ? from - 3 : 0;
        while (from > 0 && IsContinuation(s[from])) --from;
    }
#else
    static_cast<void>(path);
#endif
    return ValidateFrom(s, n, from);
}

Utf8Result ValidateUtf8(std::string_view bytes) noexcept {
    static const Utf8Path kFastest = Utf8Paths().back();
    return ValidateUtf8(bytes, kFastest);
}

std::size_t IncompleteTail(std::string_view bytes) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const unsigned char b = s[n - back];
        if (IsContinuation(b)) continue;
        const std::size_t length = SequenceLength(b);
        if (length <= back) return 0;
        // Cut short, but only a character that could still be completed.
        if (back >= 2 && !SecondByteFits(b, s[n - back + 1])) return 0;
        return back;
    }
    return 0;
}

}  // namespace morvane::cli

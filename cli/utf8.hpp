// Checking the UTF-8 that morvane-convert reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace morvane::cli {

enum class Utf8Error : std::uint8_t {
    kNone,
    // A byte that belongs to no well-formed character: a stray continuation
    // byte, an overlong form, a surrogate, a value above U+10FFFF, or a
    // character cut short, also by the end of the bytes.
    kIllFormed,
};

// What checking found: with kNone, `count` is the number of bytes checked;
// otherwise it is the offset of the first bad byte, before which every
// character is well-formed.
struct Utf8Result {
    Utf8Error error = Utf8Error::kNone;
    std::size_t count = 0;
};

Utf8Result ValidateUtf8(std::string_view bytes) noexcept;

// The ways of checking, which all give the same result: one character at a
// time, which every processor can, and sixteen bytes at a time with SSSE3.
enum class Utf8Path : std::uint8_t { kPlain, kSsse3 };

// The paths this processor can take, kPlain first; ValidateUtf8 takes the
// last. The tests hold each to the same results.
std::span<const Utf8Path> Utf8Paths() noexcept;

// ValidateUtf8 by the given path, which must be one of Utf8Paths().
Utf8Result ValidateUtf8(std::string_view bytes, Utf8Path path) noexcept;

// The number of bytes at the end of `bytes` that begin a character which is
// well-formed so far but needs more bytes: 0 to 3.
std::size_t IncompleteTail(std::string_view bytes) noexcept;

}  // namespace morvane::cli

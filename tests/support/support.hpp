// Helpers for the tests and the fuzz targets: what both would otherwise write
// twice.
#pragma once

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/amount.hpp"
#include "scripts/script.hpp"

namespace morvane::support {

// UTF-8 and UTF-16 of the same text, for writing expectations in either. An
// unpaired surrogate, or a byte of no well-formed character, becomes U+FFFD.
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);

// `text` cut into pieces of the given sizes, used in turn and over again;
// no sizes gives the whole text as one piece. No piece is empty, except the
// one piece of an empty text.
template <typename Char>
std::vector<std::basic_string_view<Char>> CutInPieces(std::basic_string_view<Char> text,
                                                      std::span<const std::size_t> sizes) {
    std::vector<std::basic_string_view<Char>> pieces;
    if (sizes.empty() || text.empty()) return {text};
    for (std::size_t k = 0; !text.empty(); ++k) {
        const std::size_t size = sizes[k % sizes.size()];
        pieces.push_back(text.substr(0, size));
        text.remove_prefix(pieces.back().size());
    }
    return pieces;
}

// `text` cut right after every character of `after` (and at its end), the
// places where a case mapping never looks across.
template <typename Char>
std::vector<std::basic_string_view<Char>> CutAfter(std::basic_string_view<Char> text,
                                                   std::basic_string_view<Char> after) {
    std::vector<std::basic_string_view<Char>> pieces;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (after.find(text[i]) != std::basic_string_view<Char>::npos) {
            pieces.push_back(text.substr(from, i + 1 - from));
            from = i + 1;
        }
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// The answer of an AmountReader fed `amount` in pieces of `size` bytes.
AmountResult ReadAmountInPieces(std::string_view amount, std::size_t size);

// ICU's own full case mapping of a whole text in the root locale: what the
// conversions must give, however they get there.
enum class IcuCase { kUpper, kLower };
std::u16string IcuCaseMapping(std::u16string_view text, IcuCase which);

// Why ICU cannot check the case tables character by character: it holds
// another Unicode version than they do. Empty when it holds the same.
std::string IcuVersionMismatch();

// A UTF-8 case mapping run on `text` cut into pieces of about the given sizes
// (moved to the next character boundary), each piece with its context as
// ICU's character properties give it: what a streaming caller must get to.
std::string MapUtf8InPieces(const Utf8CaseMapping& mapping, std::string_view text,
                            std::span<const std::size_t> sizes);

// An unnamed file in the temporary folder, gone when closed: standard input
// or output for a run, or anything else a test writes and reads back.
class TempFile {
public:
    explicit TempFile(std::string_view content = {});
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const;
    // Everything the file holds, whatever its offset.
    std::string Read() const;

private:
    std::FILE* file_;
};

}  // namespace morvane::support

// Letter case of English (and any other) text, with the locale-independent
// Unicode case mappings: "ß" upper-cases to "SS", a final sigma lower-cases to
// "ς", and characters without case are left alone. Positions count UTF-16 code
// units. The mappings come from the project's own case tables
// (scripts/case_tables.hpp), which say which Unicode version they hold.
//
// Each mapping comes twice: on UTF-16 text, as the window holds it, and on
// UTF-8 text that arrives in pieces, as the command line reads it.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

std::u16string ToUpperCase(std::u16string_view text);
std::u16string ToLowerCase(std::u16string_view text);

// A text longer than this many UTF-16 units is mapped in pieces cut exactly:
// never inside a surrogate pair, and with final sigma's view of the text on
// both sides of the cut. These forms take the size of the pieces, so that a
// test can cut a short text the same way and see that no cut changes the text.
inline constexpr std::size_t kCasePieceUnits = INT32_MAX / 3;
std::u16string ToUpperCase(std::u16string_view text, std::size_t piece_units);
std::u16string ToLowerCase(std::u16string_view text, std::size_t piece_units);

// The same for pure ASCII held as bytes, which needs no UTF-16: `out`
// receives text.size() bytes.
void ToUpperCaseAscii(std::string_view text, char* out) noexcept;
void ToLowerCaseAscii(std::string_view text, char* out) noexcept;

// Lower case, with a capital at the start of the text and after every space
// (U+0020 only) that is not the first character. Each capital is the full
// upper-case form of one UTF-16 code unit.
std::u16string CapitalizeWords(std::u16string_view text);

// The capital CapitalizeWords gives one UTF-16 code unit: its full upper-case
// form, which may be longer ("ß" gives "SS"); a lone surrogate stays as it is.
std::u16string CapitalOf(char16_t unit);

// True when no case mapping looks across a cut right after `c`: it has no
// case and is not case-ignorable, so final sigma, the one mapping of the root
// locale that reads its neighbours, never looks past it. White space, digits,
// most punctuation and Chinese characters are boundaries; letters,
// apostrophes, full stops and combining marks are not.
bool IsCaseBoundary(char32_t c) noexcept;

// Where a piece of text starts, for the capitals of CapitalizeWords.
enum class CapitalPosition : std::uint8_t {
    kTextStart,   // the first character of the text: a capital, but no word break
    kInText,      // after a character other than a space
    kAfterSpace,  // right after a space that is not the first character
};

// CapitalizeWords for UTF-16 text that arrives in pieces. Feeding the pieces of
// a text in order gives exactly CapitalizeWords of the whole text, provided each
// piece ends right after a case boundary (IsCaseBoundary) or at the end of the
// text, so that no case mapping looks across a piece's end.
class FirstLetterCaser {
public:
    FirstLetterCaser() = default;
    explicit FirstLetterCaser(CapitalPosition position) : position_(position) {}

    std::u16string Feed(std::u16string_view piece);
    // The same for a piece of pure ASCII held as bytes, which needs no UTF-16:
    // `out` receives piece.size() bytes. Both kinds of piece mix in one text.
    void FeedAscii(std::string_view piece, char* out) noexcept;
    // Starts a new text.
    void Reset() noexcept { position_ = CapitalPosition::kTextStart; }

    CapitalPosition position() const noexcept { return position_; }

private:
    CapitalPosition position_ = CapitalPosition::kTextStart;
};

// What mapping one piece of a text needs to know of the text around it. Final
// sigma (Unicode's Final_Sigma: a Σ preceded by a cased letter and then any
// case-ignorable characters, and not followed by case-ignorable characters and
// then a cased letter, becomes ς) is the only context of the root locale; a
// character that is both cased and case-ignorable counts as case-ignorable.
struct CaseContext {
    // A cased letter, then only case-ignorable characters, stand right before
    // the piece. Each mapping sets it for the piece that follows.
    bool cased_before = false;
    // Only case-ignorable characters, then a cased letter, follow right after
    // the piece. Set by the caller for each piece; false at the end of a text.
    bool cased_after = false;
    // Where the piece starts, for CapitalizeWordsUtf8, which sets it for the
    // piece that follows.
    CapitalPosition capital = CapitalPosition::kTextStart;
};

// The mappings of a piece of well-formed UTF-8 text in its context, appended to
// `out`. Mapping the pieces of a text in order, each with its context, gives
// exactly the mapping of the whole text, wherever it is cut between characters.
void ToUpperCaseUtf8(std::string_view piece, CaseContext& context, std::string& out);
void ToLowerCaseUtf8(std::string_view piece, CaseContext& context, std::string& out);
void CapitalizeWordsUtf8(std::string_view piece, CaseContext& context, std::string& out);

// For a caller that learns the text after a piece only later. In well-formed
// UTF-8 text:
// - the start of a Σ that is followed by nothing but case-ignorable characters
//   up to the end of `text`, whose lower case waits for what comes next; or
//   text.size() when there is none;
std::size_t WaitingSigmaStart(std::string_view text) noexcept;
// - the number of bytes of case-ignorable characters at the start of `text`;
std::size_t CaseIgnorablePrefix(std::string_view text) noexcept;
// - whether the character at `at` is cased (and not case-ignorable).
bool IsCasedAt(std::string_view text, std::size_t at) noexcept;

}  // namespace morvane

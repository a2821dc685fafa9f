#include "scripts/lettercase.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace morvane {
namespace {

using IcuCaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// The root locale: ECMAScript's case mapping ignores the user's language, so
// Turkish dotless i and friends never come into play.
constexpr const char* kRootLocale = "";

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char16_t kSmallSigma = 0x03C3;
constexpr char16_t kFinalSigma = 0x03C2;

constexpr bool IsAscii(char16_t c) {
    return c < 0x80;
}

template <typename Char>
constexpr Char AsciiUpper(Char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 32) : c;
}
template <typename Char>
constexpr Char AsciiLower(Char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c + 32) : c;
}

// ------------------------------------------------------- final sigma's view

// How final sigma sees a character: it looks past case-ignorable characters
// to the nearest cased letter or other character on either side. ICU counts a
// character that is both cased and case-ignorable (U+0345, modifier letters)
// as case-ignorable, and so does this.
enum class SigmaView : std::uint8_t { kIgnorable, kCased, kOther };

SigmaView ViewOfNonAscii(UChar32 c) {
    if (u_hasBinaryProperty(c, UCHAR_CASE_IGNORABLE)) return SigmaView::kIgnorable;
    return u_hasBinaryProperty(c, UCHAR_CASED) ? SigmaView::kCased : SigmaView::kOther;
}

const std::array<SigmaView, 128>& AsciiViews() {
    static const std::array<SigmaView, 128> kViews = [] {
        std::array<SigmaView, 128> views{};
        for (UChar32 c = 0; c < 128; ++c) views[static_cast<std::size_t>(c)] = ViewOfNonAscii(c);
        return views;
    }();
    return kViews;
}

SigmaView ViewOf(UChar32 c) {
    if (c >= 0 && c < 0x80) return AsciiViews()[static_cast<std::size_t>(c)];
    return ViewOfNonAscii(c);
}

// --------------------------------------------------------------- UTF-16

// The first character of `text` from `from` on that final sigma does not look
// past: its index, or text.size().
std::size_t FirstNotIgnorable(std::u16string_view text, std::size_t from = 0) {
    std::size_t i = from;
    while (i < text.size()) {
        std::size_t next = i;
        UChar32 c;
        U16_NEXT(text.data(), next, text.size(), c);
        if (ViewOf(c) != SigmaView::kIgnorable) return i;
        i = next;
    }
    return text.size();
}

// The last character of `text` before `end` that final sigma does not look
// past: its index, or text.size() when there is none.
std::size_t LastNotIgnorable(std::u16string_view text, std::size_t end) {
    std::size_t i = end;
    while (i > 0) {
        UChar32 c;
        U16_PREV(text.data(), 0, i, c);
        if (ViewOf(c) != SigmaView::kIgnorable) return i;
    }
    return text.size();
}

bool IsCasedAt(std::u16string_view text, std::size_t at) {
    std::size_t next = at;
    UChar32 c;
    U16_NEXT(text.data(), next, text.size(), c);
    return ViewOf(c) == SigmaView::kCased;
}

// Appends ICU's full case mapping of `text`, which may be longer than `text`
// (at most three code units for one), as one call: `text` holds at most
// kIcuPieceUnits units.
void AppendIcu(std::u16string& out, std::u16string_view text, IcuCaseMap map) {
    if (text.empty()) return;
    const std::size_t start = out.size();
    // Text grows little if at all (a "ß" here and there); room for more is
    // made only when ICU asks for it, not three times the text on every call.
    auto run = [&](std::size_t capacity, UErrorCode& status) {
        out.resize(start + capacity);
        return map(reinterpret_cast<UChar*>(out.data() + start), static_cast<int32_t>(capacity),
                   reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                   kRootLocale, &status);
    };
    UErrorCode status = U_ZERO_ERROR;
    int32_t written = run(text.size() + text.size() / 4 + 16, status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        written = run(static_cast<std::size_t>(written), status);
    }
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    // Any other failure would be ICU's own; keep the text rather than lose it.
    if (U_FAILURE(status)) {
        out.resize(start);
        out.append(text);
        return;
    }
    out.resize(start + static_cast<std::size_t>(written));
}

// Appends the lower case of `piece` of a longer text, whose context ICU cannot
// see: only a Σ at either end of the piece (past case-ignorable characters)
// looks beyond it, so those are decided here and ICU maps what lies between,
// which reads nothing outside itself. Case-ignorable characters lower-case to
// themselves (a test checks every code point), so the ones next to such a Σ
// are copied.
void AppendLowerInContext(std::u16string& out, std::u16string_view piece, bool cased_before,
                          bool cased_after) {
    // A Σ that is the first character final sigma sees looks back past the
    // piece; its context before is cased_before.
    while (cased_before) {
        const std::size_t s = FirstNotIgnorable(piece);
        if (s == piece.size() || piece[s] != kCapitalSigma) break;
        const std::size_t next = FirstNotIgnorable(piece, s + 1);
        const bool followed = next < piece.size() ? IsCasedAt(piece, next) : cased_after;
        out.append(piece.substr(0, s));
        out += followed ? kSmallSigma : kFinalSigma;
        piece.remove_prefix(s + 1);  // what follows has a cased letter (Σ) before it
    }
    // A Σ that is the last one looks ahead past the piece; with a cased
    // letter there, it is no final sigma.
    std::size_t tail = piece.size();
    if (cased_after) {
        for (;;) {
            const std::size_t e = LastNotIgnorable(piece, tail);
            if (e == piece.size() || piece[e] != kCapitalSigma) break;
            tail = e;
        }
    }
    AppendIcu(out, piece.substr(0, tail), u_strToLower);
    for (std::size_t i = tail; i < piece.size(); ++i) {
        out += piece[i] == kCapitalSigma ? kSmallSigma : piece[i];
    }
}

// Maps `text` in pieces of at most `piece_units`, each with final sigma's view
// of the text on both sides of it.
void AppendIcuInPieces(std::u16string& out, std::u16string_view text, bool lower,
                       std::size_t piece_units) {
    piece_units = std::max<std::size_t>(piece_units, 2);
    bool cased_before = false;
    // The first character after the cut that final sigma does not look past,
    // found once for every cut before it.
    std::size_t decider = 0;
    while (!text.empty()) {
        std::size_t cut = std::min(text.size(), piece_units);
        if (cut < text.size() && U16_IS_LEAD(text[cut - 1]) && U16_IS_TRAIL(text[cut])) --cut;
        const std::u16string_view piece = text.substr(0, cut);
        if (!lower) {
            AppendIcu(out, piece, u_strToUpper);
        } else if (cut == text.size()) {
            AppendLowerInContext(out, piece, cased_before, false);
        } else {
            if (decider < cut) decider = FirstNotIgnorable(text, cut);
            const bool cased_after = decider < text.size() && IsCasedAt(text, decider);
            AppendLowerInContext(out, piece, cased_before, cased_after);
            const std::size_t last = LastNotIgnorable(piece, piece.size());
            if (last < piece.size()) cased_before = IsCasedAt(piece, last);
        }
        text.remove_prefix(cut);
        decider -= std::min(decider, cut);
    }
}

std::size_t AsciiPrefix(std::u16string_view text) {
    // Checked a block at a time: the common English text never leaves this loop.
    std::size_t i = 0;
    constexpr std::size_t kBlock = 16;
    for (; i + kBlock <= text.size(); i += kBlock) {
        char16_t bits = 0;
        for (std::size_t k = 0; k < kBlock; ++k) bits |= text[i + k];
        if (bits >= 0x80) break;
    }
    while (i < text.size() && IsAscii(text[i])) ++i;
    return i;
}

template <char16_t (*AsciiMap)(char16_t)>
std::u16string MapCase(std::u16string_view text, bool lower, std::size_t piece_units) {
    std::u16string out;
    std::size_t ascii = AsciiPrefix(text);
    if (ascii < text.size()) {
        // Final sigma also looks back past letters and case-ignorable marks
        // ("bΣ" is "bς"), so ICU is given the ASCII word before the first
        // non-ASCII unit too, back to a case boundary.
        while (ascii > 0 && !IsCaseBoundary(text[ascii - 1])) --ascii;
    }
    out.resize(ascii);
    std::transform(text.begin(), text.begin() + ascii, out.begin(), AsciiMap);
    // Mixed text goes to ICU whole from there on, in pieces only beyond what
    // ICU takes at once.
    AppendIcuInPieces(out, text.substr(ascii), lower, piece_units);
    return out;
}

// The units whose full upper case may differ from their simple one, and so
// may be longer than one unit ("ß", "ŉ", "ǰ", Greek with iota subscript,
// ligatures). Every other unit upper-cases to exactly one unit; a test checks
// both against ICU for all 65536 units.
constexpr bool MayGrowInUpperCase(char16_t c) {
    return c == 0x00DF || c == 0x0149 || c == 0x01F0 || c == 0x0390 || c == 0x03B0 || c == 0x0587 ||
           (c >= 0x1E96 && c <= 0x1E9A) || (c >= 0x1F50 && c <= 0x1FFF) ||
           (c >= 0xFB00 && c <= 0xFB17);
}

char16_t SimpleUpper(char16_t c) {
    return static_cast<char16_t>(u_toupper(c));
}

// ---------------------------------------------------------------- UTF-8

// One character's mapping in UTF-8, as a table holds it.
struct MappedChar {
    std::uint8_t size = 0;  // bytes of the mapping; 0: the character itself
    std::array<char, 7> bytes{};
};
// Sizes that are no size: a Σ in lower case, which final sigma decides, and a
// mapping too long for the table, which ICU gives.
constexpr std::uint8_t kSigmaRule = 0xFE;
constexpr std::uint8_t kAskIcu = 0xFF;

std::size_t EncodeUtf8(UChar32 c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | c >> 12);
        out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | c >> 18);
    out[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// ICU's full mapping of the one character `c` alone, in UTF-8.
std::string IcuMappingUtf8(UChar32 c, IcuCaseMap map) {
    UChar unit[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(unit, length, c);
    UChar mapped[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size = map(mapped, 8, unit, length, kRootLocale, &status);
    std::string utf8;
    if (U_FAILURE(status)) {
        utf8.resize(4);
        utf8.resize(EncodeUtf8(c, utf8.data()));
        return utf8;
    }
    for (int32_t i = 0; i < size;) {
        UChar32 m;
        U16_NEXT(mapped, i, size, m);
        char bytes[4];
        utf8.append(bytes, EncodeUtf8(m, bytes));
    }
    return utf8;
}

// The mapping of every character of the Basic Multilingual Plane, in blocks of
// 64 code points; the many blocks without any letter that changes share one
// empty block. Made from ICU's own mapping of each character alone, which in
// the root locale is the mapping in any text except for final sigma. Outside
// the plane every mapping is ICU's simple one, one character for one.
class Utf8CaseTable {
public:
    Utf8CaseTable(IcuCaseMap map, UProperty changes) : map_(map) {
        blocks_.resize(1);
        for (UChar32 c = 0x80; c < 0x10000; ++c) {
            if (U16_IS_SURROGATE(c) || !u_hasBinaryProperty(c, changes)) continue;
            const std::string mapped = IcuMappingUtf8(c, map);
            MappedChar entry;
            if (mapped.size() <= entry.bytes.size()) {
                entry.size = static_cast<std::uint8_t>(mapped.size());
                std::copy(mapped.begin(), mapped.end(), entry.bytes.begin());
            } else {
                entry.size = kAskIcu;
            }
            Set(c, entry);
        }
    }

    const MappedChar& Find(UChar32 c) const noexcept { return Lookup{*this}.Find(c); }

    // The table as plain pointers, for loops that write through char*, which
    // would otherwise make the compiler read the table's members again after
    // every byte written.
    struct Lookup {
        explicit Lookup(const Utf8CaseTable& table)
            : index(table.index_.data()), blocks(table.blocks_.data()) {}
        // The block of `c`; 0 when no character of it changes.
        std::uint16_t BlockOf(UChar32 c) const noexcept {
            return index[static_cast<std::size_t>(c) >> 6];
        }
        const MappedChar& Find(UChar32 c) const noexcept {
            return blocks[BlockOf(c)][static_cast<std::size_t>(c) & 63];
        }
        const std::uint16_t* index;
        const std::array<MappedChar, 64>* blocks;
    };

    // A block that holds a changing letter holds every character of its 64,
    // those that stay as they are too, so that the loop copies whatever the
    // entry says without asking which kind it is.
    void Set(UChar32 c, const MappedChar& entry) {
        std::uint16_t& block = index_[static_cast<std::size_t>(c) >> 6];
        if (block == 0) {
            block = static_cast<std::uint16_t>(blocks_.size());
            auto& characters = blocks_.emplace_back();
            const UChar32 first = c & ~63;
            for (UChar32 k = 0; k < 64; ++k) {
                if (first + k < 0x80 || U16_IS_SURROGATE(first + k)) continue;
                characters[static_cast<std::size_t>(k)].size = static_cast<std::uint8_t>(
                    EncodeUtf8(first + k, characters[static_cast<std::size_t>(k)].bytes.data()));
            }
        }
        blocks_[block][static_cast<std::size_t>(c) & 63] = entry;
    }

    IcuCaseMap map() const noexcept { return map_; }

private:
    IcuCaseMap map_;
    std::array<std::uint16_t, 0x10000 / 64> index_{};
    std::vector<std::array<MappedChar, 64>> blocks_;
};

const Utf8CaseTable& UpperTable() {
    static const Utf8CaseTable kTable(u_strToUpper, UCHAR_CHANGES_WHEN_UPPERCASED);
    return kTable;
}

const Utf8CaseTable& LowerTable() {
    static const Utf8CaseTable kTable = [] {
        Utf8CaseTable table(u_strToLower, UCHAR_CHANGES_WHEN_LOWERCASED);
        table.Set(static_cast<UChar32>(kCapitalSigma), MappedChar{kSigmaRule, {}});
        return table;
    }();
    return kTable;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Eight ASCII bytes at once: the letters of one case flip to the other.
std::uint64_t AsciiUpper8(std::uint64_t w) {
    const std::uint64_t letters = (w + 0x1F1F1F1F1F1F1F1Full) & ~(w + 0x0505050505050505ull);
    return w ^ ((letters & kHighBits) >> 2);
}
std::uint64_t AsciiLower8(std::uint64_t w) {
    const std::uint64_t letters = (w + 0x3F3F3F3F3F3F3F3Full) & ~(w + 0x2525252525252525ull);
    return w ^ ((letters & kHighBits) >> 2);
}

bool IsAsciiBytes(std::string_view bytes) {
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, sizeof w);
        bits |= w;
        if (bits & kHighBits) return false;
    }
    for (; i < bytes.size(); ++i) bits |= static_cast<unsigned char>(bytes[i]);
    return (bits & kHighBits) == 0;
}

// Well-formed UTF-8, read forward and back.
[[gnu::always_inline]] inline std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

[[gnu::always_inline]] inline UChar32 DecodeAt(const unsigned char* s, std::size_t length) {
    switch (length) {
        case 1:
            return s[0];
        case 2:
            return (s[0] & 0x1F) << 6 | (s[1] & 0x3F);
        case 3:
            return (s[0] & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        default:
            return (s[0] & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
    }
}

const unsigned char* LeadBefore(const unsigned char* begin, const unsigned char* at) {
    do {
        --at;
    } while (at > begin && (*at & 0xC0) == 0x80);
    return at;
}

// Final sigma's context in UTF-8: whether a cased letter stands before `at`
// past case-ignorable characters (back to `begin`, beyond which `before`
// tells), or after `at` (up to `end`, beyond which `after` tells).
bool CasedBefore(const unsigned char* begin, const unsigned char* at, bool before) {
    while (at > begin) {
        const unsigned char* lead = LeadBefore(begin, at);
        const SigmaView view = ViewOf(DecodeAt(lead, static_cast<std::size_t>(at - lead)));
        if (view != SigmaView::kIgnorable) return view == SigmaView::kCased;
        at = lead;
    }
    return before;
}

bool CasedAfter(const unsigned char* at, const unsigned char* end, bool after) {
    while (at < end) {
        const std::size_t length = SequenceLength(*at);
        const SigmaView view = ViewOf(DecodeAt(at, length));
        if (view != SigmaView::kIgnorable) return view == SigmaView::kCased;
        at += length;
    }
    return after;
}

constexpr std::ptrdiff_t kAsciiChunk = 32;  // four words

// A chunk is checked as four words, and mapped by a loop with a fixed count
// and no early exit, which compilers turn into a few vector instructions.
[[gnu::always_inline]] inline bool IsAsciiChunk(const unsigned char* p) {
    std::array<std::uint64_t, 4> words;
    static_assert(sizeof words == kAsciiChunk);
    std::memcpy(words.data(), p, kAsciiChunk);
    return ((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0;
}

template <bool kLower>
[[gnu::always_inline]] inline void MapAsciiChunk(const unsigned char* p, char* o) {
    std::array<unsigned char, kAsciiChunk> chunk;
    std::memcpy(chunk.data(), p, chunk.size());
    for (unsigned char& c : chunk) c = kLower ? AsciiLower(c) : AsciiUpper(c);
    std::memcpy(o, chunk.data(), chunk.size());
}

// Output written straight into a string, made longer only when a character
// might not fit. The loop keeps the write position in a local, and the room
// left is checked once for each character or eight ASCII bytes.
class Utf8Writer {
public:
    Utf8Writer(std::string& out, std::size_t expected) : out_(out), base_(out.size()) {
        out_.resize(base_ + expected + expected / 8 + 32);
    }
    char* begin() { return out_.data() + base_; }
    char* end() { return out_.data() + out_.size(); }
    // Doubles the room; returns where `at` is now.
    char* Grow(char* at) {
        const auto used = static_cast<std::size_t>(at - out_.data());
        out_.resize(out_.size() * 2);
        return out_.data() + used;
    }
    void Finish(char* at) { out_.resize(static_cast<std::size_t>(at - out_.data())); }

private:
    std::string& out_;
    const std::size_t base_;
};

// Maps well-formed UTF-8 through a table: ASCII eight bytes at a time where it
// can, every other character by one look-up.
template <bool kLower>
void MapUtf8(std::string_view in, const Utf8CaseTable& table, CaseContext& context,
             std::string& out) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = begin + in.size();
    const Utf8CaseTable::Lookup lookup(table);
    Utf8Writer writer(out, in.size());
    char* o = writer.begin();
    char* limit = writer.end();
    for (const auto* p = begin; p < end;) {
        if (limit - o < 16) {
            o = writer.Grow(o);
            limit = writer.end();
        }
        if (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            if ((w & kHighBits) == 0) {
                w = kLower ? AsciiLower8(w) : AsciiUpper8(w);
                std::memcpy(o, &w, sizeof w);
                o += 8;
                p += 8;
                // Eight ASCII bytes in a row are most likely English text,
                // whose long runs go a chunk at a time in vector registers.
                while (end - p >= kAsciiChunk && limit - o >= kAsciiChunk && IsAsciiChunk(p)) {
                    MapAsciiChunk<kLower>(p, o);
                    o += kAsciiChunk;
                    p += kAsciiChunk;
                }
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            *o++ = static_cast<char>(kLower ? AsciiLower(b) : AsciiUpper(b));
            ++p;
            continue;
        }
        const std::size_t length = SequenceLength(b);
        const UChar32 c = DecodeAt(p, length);
        if (length == 4) {
            // Outside the plane a mapping is one character for one.
            o += EncodeUtf8(kLower ? u_tolower(c) : u_toupper(c), o);
        } else if (const std::uint16_t block = lookup.BlockOf(c); block == 0) {
            // Chinese and the like: nothing changes in a whole block.
            o[0] = static_cast<char>(p[0]);
            o[1] = static_cast<char>(p[1]);
            if (length == 3) o[2] = static_cast<char>(p[2]);
            o += length;
        } else if (const MappedChar& mapped =
                       lookup.blocks[block][static_cast<std::size_t>(c) & 63];
                   mapped.size <= mapped.bytes.size()) {
            std::memcpy(o, mapped.bytes.data(), mapped.bytes.size());
            o += mapped.size;
        } else if (mapped.size == kSigmaRule) {
            const bool final = CasedBefore(begin, p, context.cased_before) &&
                               !CasedAfter(p + length, end, context.cased_after);
            o += EncodeUtf8(final ? kFinalSigma : kSmallSigma, o);
        } else {
            for (const char byte : IcuMappingUtf8(c, table.map())) {
                if (limit - o < 16) {
                    o = writer.Grow(o);
                    limit = writer.end();
                }
                *o++ = byte;
            }
        }
        p += length;
    }
    writer.Finish(o);
    context.cased_before = CasedBefore(begin, end, context.cased_before);
}

// Bit 7 of every byte of `w` that is a space. Only a byte that is zero after
// the exclusive or keeps its high bit through the subtraction, which borrows
// across no byte; 0xA0 would look like one, and is left out.
std::uint64_t SpacesIn(std::uint64_t w) {
    const std::uint64_t x = w ^ 0x2020202020202020ull;
    return ~((x | kHighBits) - 0x0101010101010101ull) & ~w & kHighBits;
}

// The index in memory of the first byte flagged in `bits`.
int FirstFlaggedByte(std::uint64_t bits) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(bits) / 8;
    return std::countl_zero(bits) / 8;
}

// `bits` without the flag of its first byte in memory.
std::uint64_t WithoutFirstFlag(std::uint64_t bits) {
    if constexpr (std::endian::native == std::endian::little) return bits & (bits - 1);
    return bits & ~(std::uint64_t{1} << (63 - std::countl_zero(bits)));
}

// Capitals in lower-cased UTF-8, from `base` to the end of `text`: the
// character at the start of the text and after every space, as
// FirstLetterCaser sets them, each the full upper case of its first UTF-16
// unit.
void SetCapitals(std::string& text, std::size_t base, CapitalPosition& position) {
    const std::size_t n = text.size();
    if (base == n) return;
    const Utf8CaseTable::Lookup upper(UpperTable());
    auto* const data = reinterpret_cast<unsigned char*>(text.data());
    // Capitals of another length than their letter ("ß" gives "SS") are put
    // in afterwards, in one pass.
    std::vector<std::pair<std::size_t, std::size_t>> longer;  // where, how long the letter
    auto capitalize = [&](std::size_t at) {
        const unsigned char lead = data[at];
        if (lead < 0x80) {
            data[at] = AsciiUpper(lead);
            return std::size_t{1};
        }
        const std::size_t length = SequenceLength(lead);
        if (length == 4) return length;  // a letter outside the plane keeps its case
        const MappedChar& mapped = upper.Find(DecodeAt(data + at, length));
        if (mapped.size == length) {
            std::memcpy(data + at, mapped.bytes.data(), length);
        } else if (mapped.size != 0) {
            longer.emplace_back(at, length);
        }
        return length;
    };

    std::size_t i = base;
    const bool text_start = position == CapitalPosition::kTextStart;
    if (position != CapitalPosition::kInText) {
        const std::size_t first = capitalize(i);
        // A space at the very start of the text is no word break.
        if (text_start) i += first;
    }
    // Spaces found eight bytes at a time. A capital never holds a space,
    // nor changes the length here, so the bytes read stay right.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        for (std::uint64_t spaces = SpacesIn(w); spaces != 0; spaces = WithoutFirstFlag(spaces)) {
            const std::size_t next = i + static_cast<std::size_t>(FirstFlaggedByte(spaces)) + 1;
            if (next < n) capitalize(next);
        }
    }
    for (; i < n; ++i) {
        if (data[i] == ' ' && i + 1 < n) capitalize(i + 1);
    }
    position = data[n - 1] == ' ' && !(text_start && n - 1 == base) ? CapitalPosition::kAfterSpace
                                                                    : CapitalPosition::kInText;
    if (longer.empty()) return;

    std::string rebuilt(text, 0, base);
    std::size_t from = base;
    for (const auto& [at, length] : longer) {
        rebuilt.append(text, from, at - from);
        const UChar32 c = DecodeAt(data + at, length);
        const MappedChar& mapped = upper.Find(c);
        if (mapped.size <= mapped.bytes.size()) {
            rebuilt.append(mapped.bytes.data(), mapped.size);
        } else {
            rebuilt += IcuMappingUtf8(c, u_strToUpper);
        }
        from = at + length;
    }
    rebuilt.append(text, from);
    text = std::move(rebuilt);
}

}  // namespace

bool IsCaseBoundary(char32_t c) noexcept {
    return ViewOf(static_cast<UChar32>(c)) == SigmaView::kOther;
}

std::u16string ToUpperCase(std::u16string_view text, std::size_t piece_units) {
    return MapCase<AsciiUpper<char16_t>>(text, false, piece_units);
}

std::u16string ToLowerCase(std::u16string_view text, std::size_t piece_units) {
    return MapCase<AsciiLower<char16_t>>(text, true, piece_units);
}

std::u16string ToUpperCase(std::u16string_view text) {
    return ToUpperCase(text, kIcuPieceUnits);
}

std::u16string ToLowerCase(std::u16string_view text) {
    return ToLowerCase(text, kIcuPieceUnits);
}

void ToUpperCaseAscii(std::string_view text, char* out) noexcept {
    std::transform(text.begin(), text.end(), out, AsciiUpper<char>);
}

void ToLowerCaseAscii(std::string_view text, char* out) noexcept {
    std::transform(text.begin(), text.end(), out, AsciiLower<char>);
}

std::u16string CapitalOf(char16_t unit) {
    if (IsAscii(unit)) return std::u16string(1, AsciiUpper(unit));
    if (!MayGrowInUpperCase(unit)) return std::u16string(1, SimpleUpper(unit));
    std::u16string capital;
    AppendIcu(capital, std::u16string_view(&unit, 1), u_strToUpper);
    return capital;
}

std::u16string FirstLetterCaser::Feed(std::u16string_view piece) {
    std::u16string text = ToLowerCase(piece);
    const std::size_t n = text.size();
    if (n == 0) return text;

    // Capitals are set in place; the rare one longer than its unit ("ß"
    // becomes "SS") is noted and spliced in at the end.
    std::vector<std::pair<std::size_t, std::u16string>> longer;
    auto capitalize = [&](std::size_t i) {
        const char16_t c = text[i];
        if (IsAscii(c)) {
            text[i] = AsciiUpper(c);
        } else if (!MayGrowInUpperCase(c)) {
            text[i] = SimpleUpper(c);
        } else if (std::u16string capital = CapitalOf(c); capital.size() == 1) {
            text[i] = capital[0];
        } else {
            longer.emplace_back(i, std::move(capital));
        }
    };

    std::size_t from = 0;
    if (position_ != CapitalPosition::kInText) {
        capitalize(0);
        // A space at the very start of the text is no word break.
        if (position_ == CapitalPosition::kTextStart) from = 1;
    }
    position_ = CapitalPosition::kInText;
    for (;;) {
        const std::size_t space = text.find(u' ', from);
        if (space == std::u16string::npos) break;
        if (space + 1 == n) {
            position_ = CapitalPosition::kAfterSpace;
            break;
        }
        capitalize(space + 1);
        from = space + 1;
    }
    if (longer.empty()) return text;

    // The text grows in place from its end, each stretch moved once, so that
    // positions stay those of the lower-cased text.
    std::size_t grown = n;
    for (const auto& [at, capital] : longer) grown += capital.size() - 1;
    text.resize(grown);
    std::size_t write = grown;
    std::size_t read = n;
    for (auto it = longer.rbegin(); it != longer.rend(); ++it) {
        const auto& [at, capital] = *it;
        const std::size_t stretch = read - at - 1;
        write -= stretch;
        std::char_traits<char16_t>::move(&text[write], &text[at + 1], stretch);
        write -= capital.size();
        std::char_traits<char16_t>::copy(&text[write], capital.data(), capital.size());
        read = at;
    }
    return text;
}

void FirstLetterCaser::FeedAscii(std::string_view piece, char* out) noexcept {
    const std::size_t n = piece.size();
    if (n == 0) return;
    const char* in = piece.data();
    // One branch-free pass that the compiler vectorises: a unit after a space
    // takes its capital, every other unit its small letter.
    out[0] = AsciiLower(in[0]);
    for (std::size_t i = 1; i < n; ++i) {
        out[i] = in[i - 1] == ' ' ? AsciiUpper(in[i]) : AsciiLower(in[i]);
    }
    if (position_ != CapitalPosition::kInText) out[0] = AsciiUpper(in[0]);
    // A space at the very start of the text is no word break.
    if (position_ == CapitalPosition::kTextStart && n > 1 && in[0] == ' ') {
        out[1] = AsciiLower(in[1]);
    }
    const bool first_only = position_ == CapitalPosition::kTextStart && n == 1;
    position_ =
        (in[n - 1] == ' ' && !first_only) ? CapitalPosition::kAfterSpace : CapitalPosition::kInText;
}

std::u16string CapitalizeWords(std::u16string_view text) {
    FirstLetterCaser caser;
    return caser.Feed(text);
}

void ToUpperCaseUtf8(std::string_view piece, CaseContext& context, std::string& out) {
    MapUtf8<false>(piece, UpperTable(), context, out);
}

void ToLowerCaseUtf8(std::string_view piece, CaseContext& context, std::string& out) {
    MapUtf8<true>(piece, LowerTable(), context, out);
}

void CapitalizeWordsUtf8(std::string_view piece, CaseContext& context, std::string& out) {
    if (piece.empty()) return;
    const std::size_t base = out.size();
    if (IsAsciiBytes(piece)) {
        // English text: one vectorised pass, no table.
        out.resize(base + piece.size());
        FirstLetterCaser caser(context.capital);
        caser.FeedAscii(piece, out.data() + base);
        context.capital = caser.position();
        const auto* begin = reinterpret_cast<const unsigned char*>(piece.data());
        context.cased_before = CasedBefore(begin, begin + piece.size(), context.cased_before);
        return;
    }
    MapUtf8<true>(piece, LowerTable(), context, out);
    SetCapitals(out, base, context.capital);
}

std::size_t WaitingSigmaStart(std::string_view text) noexcept {
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* at = begin + text.size();
    while (at > begin) {
        const unsigned char* lead = LeadBefore(begin, at);
        const UChar32 c = DecodeAt(lead, static_cast<std::size_t>(at - lead));
        if (ViewOf(c) != SigmaView::kIgnorable) {
            return c == static_cast<UChar32>(kCapitalSigma) ? static_cast<std::size_t>(lead - begin)
                                                            : text.size();
        }
        at = lead;
    }
    return text.size();
}

std::size_t CaseIgnorablePrefix(std::string_view text) noexcept {
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = begin + text.size();
    const unsigned char* at = begin;
    while (at < end) {
        const std::size_t length = SequenceLength(*at);
        if (ViewOf(DecodeAt(at, length)) != SigmaView::kIgnorable) break;
        at += length;
    }
    return static_cast<std::size_t>(at - begin);
}

bool IsCasedAt(std::string_view text, std::size_t at) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + at;
    return ViewOf(DecodeAt(s, SequenceLength(*s))) == SigmaView::kCased;
}

}  // namespace morvane

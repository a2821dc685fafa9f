#include "scripts/lettercase.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "scripts/case_tables.hpp"

namespace morvane {
namespace {

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kFinalSigma = 0x03C2;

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

constexpr bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// ------------------------------------------------------------ the tables

// The record of `c`; anything beyond Unicode, which only text that is not
// well-formed could hold, has no case.
const casedata::CaseRecord& RecordOf(char32_t c) noexcept {
    return c < 0x110000 ? casedata::RecordOf(c) : casedata::kRecords[0];
}

// The full mapping of the character `c` alone, which in the root locale is its
// mapping in any text except for final sigma.
struct FullMapping {
    std::uint8_t size = 1;
    std::array<char32_t, 3> code_points{};
};

FullMapping MappingOf(char32_t c, bool upper) noexcept {
    const casedata::CaseRecord& record = RecordOf(c);
    if (record.flags & (upper ? casedata::kUpperExpands : casedata::kLowerExpands)) {
        const casedata::CaseExpansion& e =
            upper ? casedata::ExpansionOf(casedata::kUpperExpansions, c)
                  : casedata::ExpansionOf(casedata::kLowerExpansions, c);
        FullMapping mapping{e.size, {}};
        std::copy_n(e.mapping, e.size, mapping.code_points.begin());
        return mapping;
    }
    const std::int32_t delta = upper ? record.upper : record.lower;
    return FullMapping{1, {static_cast<char32_t>(static_cast<std::int32_t>(c) + delta)}};
}

// How final sigma sees a character: it looks past case-ignorable characters
// to the nearest cased letter or other character on either side. A character
// that is both cased and case-ignorable (U+0345, modifier letters) counts as
// case-ignorable, as ICU counts it.
enum class SigmaView : std::uint8_t { kIgnorable, kCased, kOther };

SigmaView ViewOf(char32_t c) noexcept {
    const std::uint8_t flags = RecordOf(c).flags;
    if (flags & casedata::kCaseIgnorable) return SigmaView::kIgnorable;
    return (flags & casedata::kCased) ? SigmaView::kCased : SigmaView::kOther;
}

// ------------------------------------------------------ UTF-8 and UTF-16

// Reading and writing text in either form. UTF-8 is well-formed; UTF-16 may
// hold a surrogate without its partner, which is a character of no case.
template <typename Unit>
struct Utf;

template <>
struct Utf<char> {
    using Raw = unsigned char;
    static constexpr std::size_t kLongest = 4;  // units of one character

    [[gnu::always_inline]] static std::size_t Length(const Raw* s, const Raw* /*end*/) {
        const Raw lead = *s;
        return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    [[gnu::always_inline]] static char32_t Decode(const Raw* s, std::size_t length) {
        switch (length) {
            case 1:
                return s[0];
            case 2:
                return static_cast<char32_t>((s[0] & 0x1F) << 6 | (s[1] & 0x3F));
            case 3:
                return static_cast<char32_t>((s[0] & 0x0F) << 12 | (s[1] & 0x3F) << 6 |
                                             (s[2] & 0x3F));
            default:
                return static_cast<char32_t>((s[0] & 0x07) << 18 | (s[1] & 0x3F) << 12 |
                                             (s[2] & 0x3F) << 6 | (s[3] & 0x3F));
        }
    }
    static const Raw* LeadBefore(const Raw* begin, const Raw* at) {
        do {
            --at;
        } while (at > begin && (*at & 0xC0) == 0x80);
        return at;
    }
    static std::size_t Encode(char32_t c, char* out) {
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
};

template <>
struct Utf<char16_t> {
    using Raw = char16_t;
    static constexpr std::size_t kLongest = 2;

    static constexpr bool IsLead(char16_t u) { return (u & 0xFC00) == 0xD800; }
    static constexpr bool IsTrail(char16_t u) { return (u & 0xFC00) == 0xDC00; }

    [[gnu::always_inline]] static std::size_t Length(const Raw* s, const Raw* end) {
        return IsLead(s[0]) && end - s >= 2 && IsTrail(s[1]) ? 2 : 1;
    }
    [[gnu::always_inline]] static char32_t Decode(const Raw* s, std::size_t length) {
        if (length == 1) return s[0];
        return 0x10000 + ((static_cast<char32_t>(s[0]) - 0xD800) << 10) +
               (static_cast<char32_t>(s[1]) - 0xDC00);
    }
    static const Raw* LeadBefore(const Raw* begin, const Raw* at) {
        --at;
        if (at > begin && IsTrail(at[0]) && IsLead(at[-1])) --at;
        return at;
    }
    static std::size_t Encode(char32_t c, char16_t* out) {
        if (c < 0x10000) {
            out[0] = static_cast<char16_t>(c);
            return 1;
        }
        out[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        return 2;
    }
};

template <typename Unit>
using RawOf = typename Utf<Unit>::Raw;

// Appends the full mapping of `c` at `out`; returns the units written.
template <typename Unit>
std::size_t EncodeMapping(char32_t c, bool upper, Unit* out) {
    const FullMapping mapping = MappingOf(c, upper);
    std::size_t written = 0;
    for (std::size_t k = 0; k < mapping.size; ++k) {
        written += Utf<Unit>::Encode(mapping.code_points[k], out + written);
    }
    return written;
}

// Final sigma's context: whether a cased letter stands before `at` past
// case-ignorable characters (back to `begin`, beyond which `before` tells),
// or after `at` (up to `end`, beyond which `after` tells).
template <typename Raw>
bool CasedBefore(const Raw* begin, const Raw* at, bool before) {
    using Text = Utf<std::conditional_t<std::is_same_v<Raw, char16_t>, char16_t, char>>;
    while (at > begin) {
        const Raw* lead = Text::LeadBefore(begin, at);
        const SigmaView view = ViewOf(Text::Decode(lead, static_cast<std::size_t>(at - lead)));
        if (view != SigmaView::kIgnorable) return view == SigmaView::kCased;
        at = lead;
    }
    return before;
}

template <typename Raw>
bool CasedAfter(const Raw* at, const Raw* end, bool after) {
    using Text = Utf<std::conditional_t<std::is_same_v<Raw, char16_t>, char16_t, char>>;
    while (at < end) {
        const std::size_t length = Text::Length(at, end);
        const SigmaView view = ViewOf(Text::Decode(at, length));
        if (view != SigmaView::kIgnorable) return view == SigmaView::kCased;
        at += length;
    }
    return after;
}

// One character's mapping as a table of the Basic Multilingual Plane holds it,
// in the units of the text.
template <typename Unit>
struct MappedChar {
    std::uint8_t size = 0;  // units of the mapping; 0: the character itself
    std::array<Unit, 8 / sizeof(Unit) - 1> units{};
};
// Sizes that are no size: a Σ in lower case, which final sigma decides, and a
// mapping too long for the table, which is made when it is met.
constexpr std::uint8_t kSigmaRule = 0xFE;
constexpr std::uint8_t kLonger = 0xFF;

// The mapping of every character of the Basic Multilingual Plane, ready to
// copy, in blocks of 64 code points; the many blocks without any letter that
// changes share one empty block. Made once from the case tables, so that a
// character costs one look-up and one copy. Outside the plane a character is
// looked up in the case tables themselves.
template <typename Unit>
class CaseTable {
public:
    explicit CaseTable(bool upper) : upper_(upper) {
        blocks_.resize(1);
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (IsSurrogate(c)) continue;
            const FullMapping mapping = MappingOf(c, upper);
            if (mapping.size == 1 && mapping.code_points[0] == c) continue;
            std::array<Unit, 3 * Utf<Unit>::kLongest> units;
            const std::size_t size = EncodeMapping(c, upper, units.data());
            MappedChar<Unit> entry;
            if (size <= entry.units.size()) {
                entry.size = static_cast<std::uint8_t>(size);
                std::copy_n(units.begin(), size, entry.units.begin());
            } else {
                entry.size = kLonger;
            }
            Set(c, entry);
        }
    }

    bool upper() const noexcept { return upper_; }

    // The table as plain pointers, for loops that write through char*, which
    // would otherwise make the compiler read the table's members again after
    // every unit written.
    struct Lookup {
        explicit Lookup(const CaseTable& table)
            : index(table.index_.data()), blocks(table.blocks_.data()) {}
        // The block of `c`; 0 when no character of it changes.
        std::uint16_t BlockOf(char32_t c) const noexcept { return index[c >> 6]; }
        const MappedChar<Unit>& Find(char32_t c) const noexcept {
            return blocks[BlockOf(c)][c & 63];
        }
        const std::uint16_t* index;
        const std::array<MappedChar<Unit>, 64>* blocks;
    };

    // A block that holds a changing letter holds every character of its 64,
    // those that stay as they are too, so that the loop copies whatever the
    // entry says without asking which kind it is.
    void Set(char32_t c, const MappedChar<Unit>& entry) {
        std::uint16_t& block = index_[c >> 6];
        if (block == 0) {
            block = static_cast<std::uint16_t>(blocks_.size());
            auto& characters = blocks_.emplace_back();
            const char32_t first = c & ~char32_t{63};
            for (char32_t k = 0; k < 64; ++k) {
                if (first + k < 0x80 || IsSurrogate(first + k)) continue;
                characters[k].size = static_cast<std::uint8_t>(
                    Utf<Unit>::Encode(first + k, characters[k].units.data()));
            }
        }
        blocks_[block][c & 63] = entry;
    }

private:
    bool upper_;
    std::array<std::uint16_t, 0x10000 / 64> index_{};
    std::vector<std::array<MappedChar<Unit>, 64>> blocks_;
};

template <typename Unit>
const CaseTable<Unit>& UpperTable() {
    static const CaseTable<Unit> kTable(true);
    return kTable;
}

template <typename Unit>
const CaseTable<Unit>& LowerTable() {
    static const CaseTable<Unit> kTable = [] {
        CaseTable<Unit> table(false);
        table.Set(kCapitalSigma, MappedChar<Unit>{kSigmaRule, {}});
        return table;
    }();
    return kTable;
}

// ASCII a machine word at a time: eight UTF-8 bytes or four UTF-16 units. A
// lane under 0x80 keeps its sums under the next lane, so no carry crosses.
template <typename Unit>
struct AsciiWord {
    static constexpr std::uint64_t kLanes =
        sizeof(Unit) == 1 ? 0x0101010101010101ull : 0x0001000100010001ull;
    static constexpr std::uint64_t kNotAscii = (sizeof(Unit) == 1 ? 0x80 : 0xFF80) * kLanes;
    static constexpr std::uint64_t kBit7 = 0x80 * kLanes;

    // The letters of one case flip to the other.
    static std::uint64_t Upper(std::uint64_t w) {
        const std::uint64_t letters = (w + 0x1F * kLanes) & ~(w + 0x05 * kLanes);
        return w ^ ((letters & kBit7) >> 2);
    }
    static std::uint64_t Lower(std::uint64_t w) {
        const std::uint64_t letters = (w + 0x3F * kLanes) & ~(w + 0x25 * kLanes);
        return w ^ ((letters & kBit7) >> 2);
    }
};

constexpr std::uint64_t kHighBits = AsciiWord<char>::kNotAscii;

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

constexpr std::size_t kAsciiChunkBytes = 32;  // four words

// A chunk is checked as four words, and mapped by a loop with a fixed count
// and no early exit, which compilers turn into a few vector instructions.
template <typename Raw>
[[gnu::always_inline]] inline bool IsAsciiChunk(const Raw* p) {
    std::array<std::uint64_t, 4> words;
    static_assert(sizeof words == kAsciiChunkBytes);
    std::memcpy(words.data(), p, kAsciiChunkBytes);
    return ((words[0] | words[1] | words[2] | words[3]) & AsciiWord<Raw>::kNotAscii) == 0;
}

template <bool kLower, typename Raw, typename Unit>
[[gnu::always_inline]] inline void MapAsciiChunk(const Raw* p, Unit* o) {
    std::array<Raw, kAsciiChunkBytes / sizeof(Raw)> chunk;
    std::memcpy(chunk.data(), p, kAsciiChunkBytes);
    for (Raw& c : chunk) c = kLower ? AsciiLower(c) : AsciiUpper(c);
    std::memcpy(o, chunk.data(), kAsciiChunkBytes);
}

// Output written straight into a string, made longer only when a character
// might not fit. The loop keeps the write position in a local, and the room
// left is checked once for each character or word of ASCII.
template <typename Unit>
class Writer {
public:
    Writer(std::basic_string<Unit>& out, std::size_t expected) : out_(out), base_(out.size()) {
        out_.resize(base_ + expected + expected / 8 + 32);
    }
    Unit* begin() { return out_.data() + base_; }
    Unit* end() { return out_.data() + out_.size(); }
    // Doubles the room; returns where `at` is now.
    Unit* Grow(Unit* at) {
        const auto used = static_cast<std::size_t>(at - out_.data());
        out_.resize(out_.size() * 2);
        return out_.data() + used;
    }
    void Finish(Unit* at) { out_.resize(static_cast<std::size_t>(at - out_.data())); }

private:
    std::basic_string<Unit>& out_;
    const std::size_t base_;
};

// The one engine of both forms: maps `in` in its context through a table,
// ASCII a word at a time where it can, every other character of the Basic
// Multilingual Plane by one look-up, and appends the mapping to `out`.
template <bool kLower, typename Unit>
void MapText(std::basic_string_view<Unit> in, const CaseTable<Unit>& table, CaseContext& context,
             std::basic_string<Unit>& out) {
    using Raw = RawOf<Unit>;
    using Word = AsciiWord<Unit>;
    constexpr std::ptrdiff_t kWordUnits = 8 / sizeof(Unit);
    constexpr std::ptrdiff_t kChunkUnits = kAsciiChunkBytes / sizeof(Unit);
    const auto* const begin = reinterpret_cast<const Raw*>(in.data());
    const auto* const end = begin + in.size();
    const typename CaseTable<Unit>::Lookup lookup(table);
    Writer<Unit> writer(out, in.size());
    Unit* o = writer.begin();
    Unit* limit = writer.end();
    for (const Raw* p = begin; p < end;) {
        if (limit - o < 16) {
            o = writer.Grow(o);
            limit = writer.end();
        }
        if (end - p >= kWordUnits) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            if ((w & Word::kNotAscii) == 0) {
                w = kLower ? Word::Lower(w) : Word::Upper(w);
                std::memcpy(o, &w, sizeof w);
                o += kWordUnits;
                p += kWordUnits;
                // A word of ASCII is most likely English text, whose long
                // runs go a chunk at a time in vector registers.
                while (end - p >= kChunkUnits && limit - o >= kChunkUnits && IsAsciiChunk(p)) {
                    MapAsciiChunk<kLower>(p, o);
                    o += kChunkUnits;
                    p += kChunkUnits;
                }
                continue;
            }
        }
        const Raw b = *p;
        if (b < 0x80) {
            *o++ = static_cast<Unit>(kLower ? AsciiLower(b) : AsciiUpper(b));
            ++p;
            continue;
        }
        const std::size_t length = Utf<Unit>::Length(p, end);
        const char32_t c = Utf<Unit>::Decode(p, length);
        if (length == Utf<Unit>::kLongest) {
            // Outside the plane a mapping is one character for one.
            o += EncodeMapping(c, !kLower, o);
        } else if (const std::uint16_t block = lookup.BlockOf(c); block == 0) {
            // Chinese and the like: nothing changes in a whole block.
            if constexpr (sizeof(Unit) == 1) {
                o[0] = static_cast<Unit>(p[0]);
                o[1] = static_cast<Unit>(p[1]);
                if (length == 3) o[2] = static_cast<Unit>(p[2]);
            } else {
                o[0] = static_cast<Unit>(p[0]);
            }
            o += length;
        } else if (const MappedChar<Unit>& mapped = lookup.blocks[block][c & 63];
                   mapped.size <= mapped.units.size()) {
            std::memcpy(o, mapped.units.data(), sizeof mapped.units);
            o += mapped.size;
        } else if (mapped.size == kSigmaRule) {
            const bool final = CasedBefore(begin, p, context.cased_before) &&
                               !CasedAfter(p + length, end, context.cased_after);
            o += Utf<Unit>::Encode(final ? kFinalSigma : kSmallSigma, o);
        } else {
            o += EncodeMapping(c, !kLower, o);
        }
        p += length;
    }
    writer.Finish(o);
    context.cased_before = CasedBefore(begin, end, context.cased_before);
}

// --------------------------------------------------------------- UTF-16

// The first character of `text` from `from` on that final sigma does not look
// past: its index, or text.size().
std::size_t FirstNotIgnorable(std::u16string_view text, std::size_t from) {
    const char16_t* const end = text.data() + text.size();
    const char16_t* p = text.data() + from;
    while (p < end) {
        const std::size_t length = Utf<char16_t>::Length(p, end);
        if (ViewOf(Utf<char16_t>::Decode(p, length)) != SigmaView::kIgnorable) break;
        p += length;
    }
    return static_cast<std::size_t>(p - text.data());
}

bool IsCasedAt(std::u16string_view text, std::size_t at) {
    const char16_t* p = text.data() + at;
    const char16_t* const end = text.data() + text.size();
    return ViewOf(Utf<char16_t>::Decode(p, Utf<char16_t>::Length(p, end))) == SigmaView::kCased;
}

// Maps `text` in pieces of at most `piece_units`, each with final sigma's view
// of the text on both sides of it.
template <bool kLower>
void MapInPieces(std::u16string& out, std::u16string_view text, std::size_t piece_units) {
    const CaseTable<char16_t>& table = kLower ? LowerTable<char16_t>() : UpperTable<char16_t>();
    piece_units = std::max<std::size_t>(piece_units, 2);
    CaseContext context;
    // The first character after the cut that final sigma does not look past,
    // found once for every cut before it.
    std::size_t decider = 0;
    while (!text.empty()) {
        std::size_t cut = std::min(text.size(), piece_units);
        if (cut < text.size() && Utf<char16_t>::IsLead(text[cut - 1]) &&
            Utf<char16_t>::IsTrail(text[cut])) {
            --cut;
        }
        if (kLower && cut < text.size()) {
            if (decider < cut) decider = FirstNotIgnorable(text, cut);
            context.cased_after = decider < text.size() && IsCasedAt(text, decider);
        } else {
            context.cased_after = false;
        }
        MapText<kLower>(text.substr(0, cut), table, context, out);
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

template <bool kLower>
std::u16string MapCase(std::u16string_view text, std::size_t piece_units) {
    std::u16string out;
    std::size_t ascii = AsciiPrefix(text);
    if (ascii < text.size()) {
        // Final sigma also looks back past letters and case-ignorable marks
        // ("bΣ" is "bς"), so the rest starts after the ASCII word before the
        // first other unit, at a case boundary.
        while (ascii > 0 && !IsCaseBoundary(text[ascii - 1])) --ascii;
    }
    out.resize(ascii);
    std::transform(text.begin(), text.begin() + ascii, out.begin(),
                   [](char16_t c) { return kLower ? AsciiLower(c) : AsciiUpper(c); });
    MapInPieces<kLower>(out, text.substr(ascii), piece_units);
    return out;
}

// ---------------------------------------------------------------- UTF-8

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
    const CaseTable<char>::Lookup upper(UpperTable<char>());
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
        const std::size_t length = Utf<char>::Length(data + at, data + n);
        if (length == 4) return length;  // a letter outside the plane keeps its case
        const MappedChar<char>& mapped = upper.Find(Utf<char>::Decode(data + at, length));
        if (mapped.size == length) {
            std::memcpy(data + at, mapped.units.data(), length);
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
        const char32_t c = Utf<char>::Decode(data + at, length);
        const MappedChar<char>& mapped = upper.Find(c);
        if (mapped.size <= mapped.units.size()) {
            rebuilt.append(mapped.units.data(), mapped.size);
        } else {
            std::array<char, 3 * Utf<char>::kLongest> capital;
            rebuilt.append(capital.data(), EncodeMapping(c, true, capital.data()));
        }
        from = at + length;
    }
    rebuilt.append(text, from);
    text = std::move(rebuilt);
}

}  // namespace

bool IsCaseBoundary(char32_t c) noexcept {
    return ViewOf(c) == SigmaView::kOther;
}

std::u16string ToUpperCase(std::u16string_view text, std::size_t piece_units) {
    return MapCase<false>(text, piece_units);
}

std::u16string ToLowerCase(std::u16string_view text, std::size_t piece_units) {
    return MapCase<true>(text, piece_units);
}

std::u16string ToUpperCase(std::u16string_view text) {
    return ToUpperCase(text, kCasePieceUnits);
}

std::u16string ToLowerCase(std::u16string_view text) {
    return ToLowerCase(text, kCasePieceUnits);
}

void ToUpperCaseAscii(std::string_view text, char* out) noexcept {
    std::transform(text.begin(), text.end(), out, AsciiUpper<char>);
}

void ToLowerCaseAscii(std::string_view text, char* out) noexcept {
    std::transform(text.begin(), text.end(), out, AsciiLower<char>);
}

std::u16string CapitalOf(char16_t unit) {
    if (IsAscii(unit)) return std::u16string(1, AsciiUpper(unit));
    const MappedChar<char16_t>& mapped =
        CaseTable<char16_t>::Lookup(UpperTable<char16_t>()).Find(unit);
    if (mapped.size == 0) return std::u16string(1, unit);
    if (mapped.size <= mapped.units.size()) return std::u16string(mapped.units.data(), mapped.size);
    std::array<char16_t, 3 * Utf<char16_t>::kLongest> capital;
    return std::u16string(capital.data(), EncodeMapping(unit, true, capital.data()));
}

std::u16string FirstLetterCaser::Feed(std::u16string_view piece) {
    std::u16string text = ToLowerCase(piece);
    const std::size_t n = text.size();
    if (n == 0) return text;

    // Capitals are set in place; the rare one longer than its unit ("ß"
    // becomes "SS") is noted and spliced in at the end.
    std::vector<std::pair<std::size_t, std::u16string>> longer;
    const CaseTable<char16_t>::Lookup upper(UpperTable<char16_t>());
    auto capitalize = [&](std::size_t i) {
        const char16_t c = text[i];
        if (IsAscii(c)) {
            text[i] = AsciiUpper(c);
        } else if (const MappedChar<char16_t>& mapped = upper.Find(c); mapped.size == 1) {
            text[i] = mapped.units[0];
        } else if (mapped.size != 0) {
            longer.emplace_back(i, CapitalOf(c));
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
    MapText<false>(piece, UpperTable<char>(), context, out);
}

void ToLowerCaseUtf8(std::string_view piece, CaseContext& context, std::string& out) {
    MapText<true>(piece, LowerTable<char>(), context, out);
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
    MapText<true>(piece, LowerTable<char>(), context, out);
    SetCapitals(out, base, context.capital);
}

std::size_t WaitingSigmaStart(std::string_view text) noexcept {
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* at = begin + text.size();
    while (at > begin) {
        const unsigned char* lead = Utf<char>::LeadBefore(begin, at);
        const char32_t c = Utf<char>::Decode(lead, static_cast<std::size_t>(at - lead));
        if (ViewOf(c) != SigmaView::kIgnorable) {
            return c == kCapitalSigma ? static_cast<std::size_t>(lead - begin) : text.size();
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
        const std::size_t length = Utf<char>::Length(at, end);
        if (ViewOf(Utf<char>::Decode(at, length)) != SigmaView::kIgnorable) break;
        at += length;
    }
    return static_cast<std::size_t>(at - begin);
}

bool IsCasedAt(std::string_view text, std::size_t at) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + at;
    return ViewOf(Utf<char>::Decode(s, Utf<char>::Length(s, s + 1))) == SigmaView::kCased;
}

}  // namespace morvane

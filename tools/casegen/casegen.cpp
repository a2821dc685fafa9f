// Writes scripts/case_tables.hpp and scripts/case_tables.cpp: the letter case
// data Morvane maps text with, taken from the ICU this program is built with.
// ICU is the source and nothing more; the programs read only these tables.
//
//   casegen OUTPUT_DIRECTORY
//
// What the tables hold for every code point, exactly as ICU's root locale has
// it: the full upper and lower case of the character alone (several code
// points where the text grows, "ß" to "SS"), and whether it is Cased and
// Case_Ignorable. Final sigma is no table entry: it is the one mapping of the
// root locale that reads the text around it, and the engine applies it.
//
// Layout: code points in blocks of 2^kBlockShift; kBlockIndex gives each block
// its row of kBlocks, rows that are alike being stored once; a row gives each
// code point its record in kRecords. A record holds the case properties and,
// for each mapping, either the distance to the one code point it maps to, or
// where its expansion starts in kExpansions (a length, then code points).
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char32_t kCodePoints = 0x110000;
constexpr int kBlockShift = 8;
constexpr char32_t kBlockSize = char32_t{1} << kBlockShift;
constexpr std::size_t kLongestExpansion = 3;

enum Flag : unsigned {
    kCased = 1,
    kCaseIgnorable = 2,
    kUpperExpands = 4,
    kLowerExpands = 8,
};

std::u32string FullMapping(char32_t c, bool upper) {
    UChar unit[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(unit, length, static_cast<UChar32>(c));
    UChar mapped[16];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size =
        (upper ? u_strToUpper : u_strToLower)(mapped, 16, unit, length, "", &status);
    if (U_FAILURE(status)) {
        std::cerr << "casegen: ICU failed to map U+" << std::hex << static_cast<unsigned>(c)
                  << '\n';
        std::exit(1);
    }
    std::u32string out;
    for (int32_t i = 0; i < size;) {
        UChar32 m;
        U16_NEXT(mapped, i, size, m);
        out += static_cast<char32_t>(m);
    }
    return out;
}

struct Record {
    unsigned flags = 0;
    std::int32_t upper = 0;
    std::int32_t lower = 0;
    auto operator<=>(const Record&) const = default;
};

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// Writes numbers in lines of at most 100 columns.
template <typename Range, typename Format>
void WriteList(std::ostream& out, const Range& values, Format format, const std::string& indent) {
    std::string line = indent;
    for (const auto& value : values) {
        const std::string item = format(value) + ",";
        if (line.size() + 1 + item.size() > 100) {
            out << line << '\n';
            line = indent;
        }
        if (line.size() > indent.size()) line += ' ';
        line += item;
    }
    if (line.size() > indent.size()) out << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: casegen OUTPUT_DIRECTORY\n";
        return 2;
    }
    const std::string directory = argv[1];

    UVersionInfo unicode;
    u_getUnicodeVersion(unicode);
    const std::string version = std::to_string(unicode[0]) + "." + std::to_string(unicode[1]);
    UVersionInfo icu;
    u_getVersion(icu);
    char icu_version[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(icu, icu_version);

    // Expansions are listed apart, so that the few characters that have one
    // share their records with the rest.
    struct Expansion {
        char32_t code_point;
        std::u32string mapping;
    };
    std::vector<Expansion> upper_expansions, lower_expansions;

    std::vector<Record> records(1);  // record 0: no case at all
    std::map<Record, unsigned> record_at{{Record{}, 0}};
    std::vector<unsigned> record_of(kCodePoints);
    for (char32_t c = 0; c < kCodePoints; ++c) {
        Record record;
        const auto cp = static_cast<UChar32>(c);
        if (u_hasBinaryProperty(cp, UCHAR_CASED)) record.flags |= kCased;
        if (u_hasBinaryProperty(cp, UCHAR_CASE_IGNORABLE)) record.flags |= kCaseIgnorable;
        // A surrogate code point has no text to map; it stays as it is.
        if (!U_IS_SURROGATE(cp)) {
            for (const bool upper : {true, false}) {
                const std::u32string mapping = FullMapping(c, upper);
                std::int32_t& value = upper ? record.upper : record.lower;
                if (mapping.size() == 1) {
                    value = static_cast<std::int32_t>(mapping[0]) - static_cast<std::int32_t>(c);
                } else if (mapping.size() <= kLongestExpansion) {
                    record.flags |= upper ? kUpperExpands : kLowerExpands;
                    (upper ? upper_expansions : lower_expansions).push_back({c, mapping});
                } else {
                    std::cerr << "casegen: U+" << std::hex << static_cast<unsigned>(c)
                              << " expands to more than " << kLongestExpansion << '\n';
                    return 1;
                }
            }
        }
        auto [it, added] = record_at.try_emplace(record, static_cast<unsigned>(records.size()));
        if (added) records.push_back(record);
        record_of[c] = it->second;
    }
    if (records.size() > 256) {
        std::cerr << "casegen: " << records.size() << " records do not fit a byte\n";
        return 1;
    }

    std::vector<std::array<unsigned, kBlockSize>> blocks;
    std::map<std::array<unsigned, kBlockSize>, unsigned> block_at;
    std::vector<unsigned> block_index;
    for (char32_t first = 0; first < kCodePoints; first += kBlockSize) {
        std::array<unsigned, kBlockSize> block;
        for (char32_t k = 0; k < kBlockSize; ++k) block[k] = record_of[first + k];
        auto [it, added] = block_at.try_emplace(block, static_cast<unsigned>(blocks.size()));
        if (added) blocks.push_back(block);
        block_index.push_back(it->second);
    }
    if (blocks.size() > 256) {
        std::cerr << "casegen: " << blocks.size() << " blocks do not fit a byte\n";
        return 1;
    }

    // The size in memory: a record takes 12 bytes, an expansion 20.
    const std::size_t bytes = block_index.size() + blocks.size() * kBlockSize +
                              records.size() * 12 +
                              (upper_expansions.size() + lower_expansions.size()) * 20;
    const std::string banner =
        "// Generated by tools/casegen from ICU " + std::string(icu_version) + " (Unicode " +
        version + "): " + std::to_string(bytes) +
        " bytes of tables.\n// Do not edit; regenerate with `cmake --build BUILD --target "
        "regenerate-case-tables`.\n";

    std::ofstream header(directory + "/case_tables.hpp");
    header << banner << R"(#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace morvane::casedata {

// The Unicode version whose case data these tables hold.
inline constexpr char kUnicodeVersion[] = ")"
           << version << R"(";

inline constexpr int kBlockShift = )"
           << kBlockShift << R"(;
inline constexpr std::size_t kBlockCount = )"
           << blocks.size() << R"(;
inline constexpr std::size_t kRecordCount = )"
           << records.size() << R"(;
inline constexpr std::size_t kUpperExpansionCount = )"
           << upper_expansions.size() << R"(;
inline constexpr std::size_t kLowerExpansionCount = )"
           << lower_expansions.size() << R"(;

enum CaseFlag : std::uint8_t {
    kCased = 1,
    kCaseIgnorable = 2,
    kUpperExpands = 4,  // the upper case is in kUpperExpansions
    kLowerExpands = 8,  // the lower case is in kLowerExpansions
};

// How one code point maps where it does not expand: to itself plus upper or
// lower.
struct CaseRecord {
    std::int32_t upper;
    std::int32_t lower;
    std::uint8_t flags;
};

// A mapping to more than one code point.
struct CaseExpansion {
    char32_t code_point;
    std::uint8_t size;
    char32_t mapping[)"
           << kLongestExpansion << R"(];
};

extern const std::uint8_t kBlockIndex[0x110000 >> kBlockShift];
extern const std::uint8_t kBlocks[kBlockCount][std::size_t{1} << kBlockShift];
extern const CaseRecord kRecords[kRecordCount];
// Both in the order of their code points.
extern const CaseExpansion kUpperExpansions[kUpperExpansionCount];
extern const CaseExpansion kLowerExpansions[kLowerExpansionCount];

// The record of any code point below 0x110000.
inline const CaseRecord& RecordOf(char32_t c) noexcept {
    return kRecords[kBlocks[kBlockIndex[c >> kBlockShift]][c & ((char32_t{1} << kBlockShift) - 1)]];
}

// The expansion of `c`, whose record says it has one.
template <std::size_t kCount>
const CaseExpansion& ExpansionOf(const CaseExpansion (&expansions)[kCount], char32_t c) noexcept {
    return *std::lower_bound(std::begin(expansions), std::end(expansions), c,
                             [](const CaseExpansion& e, char32_t v) { return e.code_point < v; });
}

}  // namespace morvane::casedata
)";

    std::ofstream source(directory + "/case_tables.cpp");
    source << banner << R"(#include "scripts/case_tables.hpp"

namespace morvane::casedata {

const std::uint8_t kBlockIndex[0x110000 >> kBlockShift] = {
)";
    auto number = [](unsigned v) { return std::to_string(v); };
    WriteList(source, block_index, number, "    ");
    source << "};\n\nconst std::uint8_t kBlocks[kBlockCount][std::size_t{1} << kBlockShift] = {\n";
    for (const auto& block : blocks) {
        source << "    {\n";
        WriteList(source, block, number, "        ");
        source << "    },\n";
    }
    source << "};\n\n// upper, lower, flags\nconst CaseRecord kRecords[kRecordCount] = {\n";
    WriteList(
        source, records,
        [](const Record& r) {
            std::ostringstream item;
            item << '{' << r.upper << ", " << r.lower << ", " << r.flags << '}';
            return item.str();
        },
        "    ");
    for (const bool upper : {true, false}) {
        source << "};\n\nconst CaseExpansion k" << (upper ? "Upper" : "Lower") << "Expansions[k"
               << (upper ? "Upper" : "Lower") << "ExpansionCount] = {\n";
        for (const Expansion& e : upper ? upper_expansions : lower_expansions) {
            std::string mapping;
            for (const char32_t m : e.mapping) {
                if (!mapping.empty()) mapping += ", ";
                mapping += Hex(static_cast<unsigned>(m), 4);
            }
            source << "    {" << Hex(static_cast<unsigned>(e.code_point), 4) << ", "
                   << e.mapping.size() << ", {" << mapping << "}},\n";
        }
    }
    source << "};\n\n}  // namespace morvane::casedata\n";

    if (!header || !source) {
        std::cerr << "casegen: cannot write to " << directory << '\n';
        return 1;
    }
    std::cout << "casegen: Unicode " << version << " from ICU " << icu_version << ": "
              << records.size() << " records, " << blocks.size() << " blocks, " << bytes
              << " bytes\n";
    return 0;
}

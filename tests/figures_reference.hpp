// What the tests and the fuzz target know about amounts in words, written
// independently of the reader: the bank style's words, written straight from
// its rules, and every form that each style accepts for an amount.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/amount.hpp"
#include "scripts/amount_style.hpp"

namespace morvane::testing_reference {

struct Amount {
    std::uint64_t integer = 0;  // at most 99999999999
    unsigned jiao = 0;          // tenths
    unsigned fen = 0;           // hundredths

    bool operator==(const Amount&) const = default;
};

constexpr std::u16string_view kDigitWords = u"零壹贰叁肆伍陆柒捌玖";

// "1680.32": two decimals, no grouping.
inline std::string Figures(const Amount& a) {
    return std::to_string(a.integer) + '.' + static_cast<char>('0' + a.jiao) +
           static_cast<char>('0' + a.fen);
}

// The inverse of Figures, for texts of that shape.
inline Amount FromFigures(std::string_view figures) {
    Amount a;
    const std::size_t stop = figures.find('.');
    for (const char c : figures.substr(0, stop)) a.integer = a.integer * 10 + (c - '0');
    a.jiao = static_cast<unsigned>(figures[stop + 1] - '0');
    a.fen = static_cast<unsigned>(figures[stop + 2] - '0');
    return a;
}

inline std::u16string Widen(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Every character of an amount in words is in the basic plane.
inline std::string Utf8(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// For well-formed UTF-8 of the basic plane, which every text the reader
// accepts is.
inline std::u16string FromUtf8(std::string_view bytes) {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            i += 1;
        } else if (b < 0xE0) {
            out += static_cast<char16_t>((b & 0x1F) << 6 | (at(1) & 0x3F));
            i += 2;
        } else {
            out += static_cast<char16_t>((b & 0x0F) << 12 | (at(1) & 0x3F) << 6 | (at(2) & 0x3F));
            i += 3;
        }
    }
    return out;
}

// The integer part as the plain style writes it, up to and with 元.
inline std::u16string IntegerWords(std::uint64_t integer) {
    std::u16string words = AmountInWords(Widen(std::to_string(integer)));
    words.pop_back();  // 整
    return words;
}

// The bank style, rule by rule:
// - the integer part as the plain style writes it;
// - after 元, 零 when the tenths digit is 0 and the hundredths digit is not;
// - 整 exactly when the amount ends at 元, never after 角 or 分;
// - below one yuan no 元 and no leading 零.
inline std::u16string BankWords(const Amount& a) {
    std::u16string out;
    if (a.integer > 0) out = IntegerWords(a.integer);
    if (a.jiao == 0 && a.fen == 0) return (a.integer > 0 ? out : u"零元") + u"整";
    if (a.integer > 0 && a.jiao == 0) out += u'零';
    if (a.jiao != 0) out += {kDigitWords[a.jiao], u'角'};
    if (a.fen != 0) out += {kDigitWords[a.fen], u'分'};
    return out;
}

// Every form a style accepts for an amount, without 人民币 and written with the
// characters the writers use (元, 整, 万, 亿, 贰, 叁, 陆); Canonical maps a
// text onto those.
inline std::vector<std::u16string> AcceptedForms(const Amount& a, AmountStyle style) {
    const bool plain = style == AmountStyle::kPlain;
    std::vector<std::u16string> integers;
    if (a.integer == 0) {
        integers.push_back(a.jiao == 0 && a.fen == 0 ? u"零元" : u"");
    } else {
        integers.push_back(IntegerWords(a.integer));
        // The 万 digit is 0 and the thousands digit is not: the 零 before the
        // thousands (the last 仟) may be left out.
        const std::uint64_t wan = a.integer / 10000 % 10;
        const std::uint64_t thousands = a.integer / 1000 % 10;
        if (a.integer >= 100000 && wan == 0 && thousands != 0) {
            std::u16string shorter = integers.front();
            shorter.erase(shorter.rfind(u'仟') - 2, 1);
            integers.push_back(shorter);
        }
        // One group up: the 亿 digit is 0 and the thousands digit of the 万
        // group is not: the 零 before the first 仟 after 亿 may be left out,
        // with or without the one above.
        const std::uint64_t yi = a.integer / 100000000 % 10;
        const std::uint64_t wan_thousands = a.integer / 10000000 % 10;
        if (a.integer >= 1000000000 && yi == 0 && wan_thousands != 0) {
            const std::size_t n = integers.size();
            for (std::size_t i = 0; i < n; ++i) {
                std::u16string shorter = integers[i];
                shorter.erase(shorter.find(u'仟', shorter.find(u'亿')) - 2, 1);
                integers.push_back(shorter);
            }
        }
        // 拾 without its 壹 at the start.
        if (plain && integers.front().starts_with(u"壹拾")) {
            const std::size_t n = integers.size();
            for (std::size_t i = 0; i < n; ++i) integers.push_back(integers[i].substr(1));
        }
    }

    std::vector<std::u16string> decimals;
    if (a.jiao != 0) {
        std::u16string words{kDigitWords[a.jiao], u'角'};
        if (a.fen != 0) words += {kDigitWords[a.fen], u'分'};
        decimals.push_back(words);
        // A units digit of 0 may be written as 零 after 元.
        if (a.integer > 0 && a.integer % 10 == 0) decimals.push_back(u'零' + words);
    } else if (a.fen != 0) {
        const std::u16string words{kDigitWords[a.fen], u'分'};
        if (a.integer == 0) {
            decimals.push_back(words);
        } else {
            decimals.push_back(u'零' + words);
            if (plain) decimals.push_back(words);
        }
    } else {
        decimals.emplace_back();
    }

    std::vector<std::u16string> endings;
    if (a.fen != 0) {
        endings.emplace_back();
    } else {
        endings.emplace_back(u"整");
        if (a.jiao != 0 || plain) endings.emplace_back();
    }

    std::vector<std::u16string> forms;
    for (const auto& i : integers) {
        for (const auto& d : decimals) {
            for (const auto& e : endings) forms.push_back(i + d + e);
        }
    }
    return forms;
}

// The characters that stand for one another: each variant and what it stands for.
constexpr std::u16string_view kVariants = u"圆圓正萬億貳參陸";
constexpr std::u16string_view kStandsFor = u"元元整万亿贰叁陆";

// A text with one leading 人民币 (or 人民幣) dropped and every variant character
// replaced.
inline std::u16string Canonical(std::u16string_view text) {
    if (text.starts_with(u"人民币") || text.starts_with(u"人民幣")) text.remove_prefix(3);
    std::u16string out(text);
    for (char16_t& c : out) {
        const std::size_t k = kVariants.find(c);
        if (k != std::u16string_view::npos) c = kStandsFor[k];
    }
    return out;
}

inline bool IsAcceptedForm(std::u16string_view text, const Amount& a, AmountStyle style) {
    const std::u16string canonical = Canonical(text);
    for (const auto& form : AcceptedForms(a, style)) {
        if (form == canonical) return true;
    }
    return false;
}

}  // namespace morvane::testing_reference

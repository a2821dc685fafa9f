#include "scripts/figures.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "scripts/answer_utf16.hpp"

namespace morvane {
namespace {

// The kinds of word, each with its own say in what may follow.
enum class Kind : std::uint8_t {
    kUnknown,
    kDigit,  // 壹 to 玖
    kZero,
    kTen,  // 拾, 佰, 仟: places 1 to 3, in this order
    kHundred,
    kThousand,
    kYuan,  // 元, 万, 亿: groups 0 to 2, in this order
    kWan,
    kYi,
    kJiao,
    kFen,
    kWhole,
    kRen,  // 人民币 or 人民幣, only as the first three characters
    kMin,
    kBi,
};
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::kBi) + 1;
static_assert(kKinds <= 16);

constexpr int PlaceOf(Kind kind) noexcept {
    return static_cast<int>(kind) - static_cast<int>(Kind::kTen) + 1;
}
constexpr int GroupOf(Kind kind) noexcept {
    return static_cast<int>(kind) - static_cast<int>(Kind::kYuan);
}
constexpr bool IsPlace(Kind kind) noexcept {
    return kind >= Kind::kTen && kind <= Kind::kThousand;
}
constexpr bool IsGroup(Kind kind) noexcept {
    return kind >= Kind::kWan && kind <= Kind::kYi;
}

struct Word {
    Kind kind;
    std::uint8_t digit;  // of 壹 to 玖
};

struct Entry {
    char32_t code;
    Word word;
};

// Every character of an amount in words lies in the basic plane and takes
// three bytes in UTF-8.
// clang-format off
constexpr std::array<Entry, 31> kWords = {{
    {U'零', {Kind::kZero, 0}},     {U'壹', {Kind::kDigit, 1}},   {U'贰', {Kind::kDigit, 2}},
    {U'貳', {Kind::kDigit, 2}},    {U'叁', {Kind::kDigit, 3}},   {U'參', {Kind::kDigit, 3}},
    {U'肆', {Kind::kDigit, 4}},    {U'伍', {Kind::kDigit, 5}},   {U'陆', {Kind::kDigit, 6}},
    {U'陸', {Kind::kDigit, 6}},    {U'柒', {Kind::kDigit, 7}},   {U'捌', {Kind::kDigit, 8}},
    {U'玖', {Kind::kDigit, 9}},    {U'拾', {Kind::kTen, 0}},     {U'佰', {Kind::kHundred, 0}},
    {U'仟', {Kind::kThousand, 0}}, {U'万', {Kind::kWan, 0}},     {U'萬', {Kind::kWan, 0}},
    {U'亿', {Kind::kYi, 0}},       {U'億', {Kind::kYi, 0}},      {U'元', {Kind::kYuan, 0}},
    {U'圆', {Kind::kYuan, 0}},     {U'圓', {Kind::kYuan, 0}},    {U'角', {Kind::kJiao, 0}},
    {U'分', {Kind::kFen, 0}},      {U'整', {Kind::kWhole, 0}},   {U'正', {Kind::kWhole, 0}},
    {U'人', {Kind::kRen, 0}},      {U'民', {Kind::kMin, 0}},     {U'币', {Kind::kBi, 0}},
    {U'幣', {Kind::kBi, 0}},
}};
// clang-format on

constexpr std::array<std::uint64_t, 12> kTens = {1,         10,         100,         1000,
                                                 10000,     100000,     1000000,     10000000,
                                                 100000000, 1000000000, 10000000000, 100000000000};

// A character as the reader takes it: its kind, and what it does to the
// numbers, as factors rather than cases, for a word's kind cannot be guessed
// from the last one's.
struct Character {
    std::uint32_t key = 0;  // KeyOf its code
    Kind kind = Kind::kUnknown;
    std::uint8_t digit = 0;          // of 壹 to 玖; every other word leaves none waiting
    std::uint16_t place_weight = 0;  // of 拾, 佰, 仟: what the waiting digit counts for
    std::uint32_t group_weight = 0;  // of 元, 万, 亿: what the section counts for
    std::uint8_t keeps_section = 1;  // 0 for 元, 万, 亿, which close it
    std::uint8_t cents = 0;          // of 角 and 分: what the waiting digit counts for
};
static_assert(sizeof(Character) == 16, "a slot is found with a shift");

// A character of the basic plane by its three bytes of UTF-8, the first the
// lowest. Every word is such a character, so UTF-8 is read three bytes at a
// time without being decoded or checked: three bytes that are no word's,
// well-formed or not, are the one fault there can be at that place.
constexpr std::uint32_t KeyOf(char32_t c) noexcept {
    return (0xE0 | c >> 12) | (0x80 | (c >> 6 & 0x3F)) << 8 | (0x80 | (c & 0x3F)) << 16;
}

// The characters are looked up in a table of 128 slots, one character a slot:
// a multiplicative hash that happens to put each of the 31 in a slot of
// its own, which saves the branches of a search on every character.
constexpr std::uint32_t kHashMultiplier = 11365;

constexpr std::size_t Slot(std::uint32_t key) noexcept {
    return key * kHashMultiplier >> 25;
}

constexpr Character Describe(const Entry& entry) noexcept {
    const Kind kind = entry.word.kind;
    const bool place = IsPlace(kind);
    const bool group = kind == Kind::kYuan || IsGroup(kind);
    return {
        KeyOf(entry.code),
        kind,
        entry.word.digit,
        static_cast<std::uint16_t>(place ? kTens[static_cast<std::size_t>(PlaceOf(kind))] : 0),
        static_cast<std::uint32_t>(group ? kTens[static_cast<std::size_t>(4 * GroupOf(kind))] : 0),
        static_cast<std::uint8_t>(group ? 0 : 1),
        static_cast<std::uint8_t>(kind == Kind::kJiao  ? 10
                                  : kind == Kind::kFen ? 1
                                                       : 0),
    };
}

constexpr std::array<Character, 128> kTable = [] {
    std::array<Character, 128> table{};
    for (const Entry& entry : kWords) table[Slot(KeyOf(entry.code))] = Describe(entry);
    return table;
}();

static_assert(
    [] {
        for (const Entry& entry : kWords) {
            const std::uint32_t key = KeyOf(entry.code);
            if (kTable[Slot(key)].key != key) return false;
        }
        return true;
    }(),
    "every character needs a slot of its own");

// One message a status, in the order of FiguresStatus. The ASCII comma and "!"
// follow the amount messages that users already know; the first and the
// largest amount are those messages word for word.
constexpr std::array<std::string_view, 18> kMessages = {
    "",
    "转换内容不能为空!",
    "输入有误,请输入大写数字和金额单位!",
    "输入有误,金额没有写完!",
    "输入有误,数字后面缺少单位!",
    "输入有误,单位前面缺少数字!",
    "输入有误,单位重复了!",
    "输入有误,单位的顺序不对!",
    "输入有误,不能连写两个零!",
    "输入有误,数字中间有0时要写零!",
    "输入有误,零的位置不对!",
    "输入有误,整数后面要写元!",
    "输入有误,整只能写在最后!",
    "不合规范,分后面不能写整!",
    "对不起,你输入的数字太大了!最大数字为99999999999.99！",
    "不合规范,角位是0时元和分之间要写零!",
    "不合规范,金额到元为止要写整!",
    "不合规范,拾前面要写壹!",
};
static_assert(kMessages.size() == static_cast<std::size_t>(FiguresStatus::kBankTenWithoutOne) + 1);

// The rules of amounts in words, one word at a time, over all that the words
// so far tell about the next word: which word came last, the places and
// groups filled, where zeros stand. The value itself has no say (only its
// digits' places do), so there are few of these states, and the automaton
// below is built from them before the program runs.
struct Syntax {
    // What the previous word was; it decides what may follow.
    enum class Last : std::uint8_t {
        kStart,  // nothing of the amount yet (人民币 may have been read)
        kDigit,  // a digit waiting for its unit
        kZero,
        kPlace,  // 拾, 佰, 仟
        kGroup,  // 万, 亿
        kYuan,
        kJiao,
        kFen,
        kWhole,
    };

    AmountStyle style = AmountStyle::kPlain;
    FiguresStatus status = FiguresStatus::kOk;  // the first fault

    std::uint8_t prefix = 0;  // characters of 人民币 read
    Last last = Last::kStart;
    bool after_zero = false;    // 零 came right before the waiting digit
    bool leading_zero = false;  // the amount began with 零: only 零元 may follow
    bool zero_amount = false;   // 零元

    // The integer part, a section (the digits before one 亿, 万 or 元) at a
    // time. Places count from the right within a section, positions within
    // the whole integer.
    std::int8_t place = 4;  // of the open section's last digit; 4 while it has none
    std::int8_t first_place = 0;
    bool first_after_zero = false;
    std::int8_t group = 3;           // of the last section closed: 2 for 亿, 1 for 万, 0 for 元
    std::int8_t last_position = -1;  // of the last non-zero digit in a closed section
    bool yuan = false;

    std::uint8_t decimal_unit = 0;  // the last of 角 (1) and 分 (2) read, 0 for none

    // Everything above in one number, to tell states apart.
    constexpr std::uint64_t Key() const noexcept {
        std::uint64_t key = prefix;
        for (const unsigned part :
             {static_cast<unsigned>(last), unsigned{after_zero}, unsigned{leading_zero},
              unsigned{zero_amount}, static_cast<unsigned>(place),
              static_cast<unsigned>(first_place), unsigned{first_after_zero},
              static_cast<unsigned>(group), static_cast<unsigned>(last_position + 1),
              unsigned{yuan}, unsigned{decimal_unit}}) {
            key = key * 16 + part;
        }
        return key;
    }

    constexpr void Fail(FiguresStatus fault) noexcept { status = fault; }

    constexpr void Take(Kind kind) noexcept {
        if (prefix == 1 || prefix == 2) {
            if (kind != (prefix == 1 ? Kind::kMin : Kind::kBi)) {
                return Fail(FiguresStatus::kUnknownCharacter);
            }
            ++prefix;
            return;
        }
        switch (kind) {
            case Kind::kDigit:
                return TakeDigit();
            case Kind::kZero:
                return TakeZero();
            case Kind::kTen:
            case Kind::kHundred:
            case Kind::kThousand:
                return TakePlace(PlaceOf(kind));
            case Kind::kWan:
            case Kind::kYi:
                return TakeGroup(GroupOf(kind));
            case Kind::kYuan:
                return TakeYuan();
            case Kind::kJiao:
                return TakeDecimal(1);
            case Kind::kFen:
                return TakeDecimal(2);
            case Kind::kWhole:
                return TakeWhole();
            case Kind::kRen:
                if (last == Last::kStart && prefix == 0) {
                    prefix = 1;
                    return;
                }
                return Fail(FiguresStatus::kUnknownCharacter);
            case Kind::kMin:
            case Kind::kBi:
            case Kind::kUnknown:
                return Fail(FiguresStatus::kUnknownCharacter);
        }
    }

    constexpr void TakeDigit() noexcept {
        switch (last) {
            case Last::kDigit:
                return Fail(FiguresStatus::kDigitWithoutUnit);
            case Last::kWhole:
                return Fail(FiguresStatus::kMisplacedWhole);
            case Last::kZero:
                // An amount never starts with 零 unless it is 零元.
                if (leading_zero) return Fail(FiguresStatus::kMisplacedZero);
                break;
            case Last::kYuan:
                if (zero_amount) return Fail(FiguresStatus::kMisplacedZero);
                break;
            default:
                break;
        }
        after_zero = last == Last::kZero;
        last = Last::kDigit;
    }

    constexpr void TakeZero() noexcept {
        switch (last) {
            case Last::kZero:
                return Fail(FiguresStatus::kDoubleZero);
            case Last::kDigit:
                return Fail(FiguresStatus::kDigitWithoutUnit);
            case Last::kWhole:
                return Fail(FiguresStatus::kMisplacedWhole);
            // After 角 only 分 may follow, which is the very next digit: no
            // zero between; after 分 nothing may follow.
            case Last::kJiao:
            case Last::kFen:
                return Fail(FiguresStatus::kMisplacedZero);
            case Last::kYuan:
                if (zero_amount) return Fail(FiguresStatus::kMisplacedZero);
                break;
            case Last::kStart:
                leading_zero = true;
                break;
            default:
                break;
        }
        // Only a digit reads it.
        after_zero = false;
        last = Last::kZero;
    }

    constexpr void TakePlace(int new_place) noexcept {
        if (yuan || decimal_unit != 0) return Fail(FiguresStatus::kMisplacedUnit);
        switch (last) {
            case Last::kDigit:
                if (new_place == place) return Fail(FiguresStatus::kRepeatedUnit);
                if (new_place > place) return Fail(FiguresStatus::kMisplacedUnit);
                if (!AddDigit(new_place, after_zero)) return;
                break;
            case Last::kStart:
                // 拾伍元 for 壹拾伍元, as commonly written; banks want the 壹.
                if (new_place != 1) return Fail(FiguresStatus::kUnitWithoutDigit);
                if (style == AmountStyle::kBank) return Fail(FiguresStatus::kBankTenWithoutOne);
                AddDigit(1, false);
                break;
            case Last::kPlace:
                return Fail(new_place == place ? FiguresStatus::kRepeatedUnit
                                               : FiguresStatus::kUnitWithoutDigit);
            case Last::kZero:
                return Fail(FiguresStatus::kMisplacedZero);
            case Last::kWhole:
                return Fail(FiguresStatus::kMisplacedWhole);
            default:
                return Fail(FiguresStatus::kUnitWithoutDigit);
        }
        after_zero = false;
        last = Last::kPlace;
    }

    constexpr void TakeGroup(int new_group) noexcept {
        if (yuan || decimal_unit != 0) return Fail(FiguresStatus::kMisplacedUnit);
        switch (last) {
            case Last::kDigit:
                if (!AddDigit(0, after_zero)) return;
                break;
            case Last::kPlace:
                break;
            case Last::kGroup:
                if (new_group < group) return Fail(FiguresStatus::kUnitWithoutDigit);  // 壹亿万
                break;
            case Last::kZero:
                return Fail(FiguresStatus::kMisplacedZero);
            case Last::kWhole:
                return Fail(FiguresStatus::kMisplacedWhole);
            default:
                return Fail(FiguresStatus::kUnitWithoutDigit);
        }
        if (new_group == group) return Fail(FiguresStatus::kRepeatedUnit);
        if (new_group > group) return Fail(FiguresStatus::kMisplacedUnit);
        if (!CloseSection(new_group)) return;
        after_zero = false;
        last = Last::kGroup;
    }

    constexpr void TakeYuan() noexcept {
        if (last == Last::kWhole) return Fail(FiguresStatus::kMisplacedWhole);
        if (yuan) return Fail(FiguresStatus::kRepeatedUnit);
        if (decimal_unit != 0) return Fail(FiguresStatus::kMisplacedUnit);
        switch (last) {
            case Last::kDigit:
                if (!AddDigit(0, after_zero)) return;
                break;
            case Last::kPlace:
            case Last::kGroup:
                break;
            case Last::kZero:
                if (!leading_zero) return Fail(FiguresStatus::kMisplacedZero);
                zero_amount = true;
                break;
            default:
                return Fail(FiguresStatus::kUnitWithoutDigit);
        }
        if (!CloseSection(0)) return;
        yuan = true;
        after_zero = false;
        last = Last::kYuan;
    }

    constexpr void TakeDecimal(int unit) noexcept {
        switch (last) {
            case Last::kDigit:
                break;
            case Last::kZero:
                return Fail(FiguresStatus::kMisplacedZero);
            case Last::kWhole:
                return Fail(FiguresStatus::kMisplacedWhole);
            case Last::kJiao:
            case Last::kFen:
                return Fail(unit == decimal_unit ? FiguresStatus::kRepeatedUnit
                                                 : FiguresStatus::kUnitWithoutDigit);
            default:
                return Fail(FiguresStatus::kUnitWithoutDigit);
        }
        // An integer part needs its 元 before the decimals; an amount below
        // one yuan has neither.
        if (!yuan && decimal_unit == 0 && (group != 3 || place != 4)) {
            return Fail(FiguresStatus::kMissingYuan);
        }
        if (unit == decimal_unit) return Fail(FiguresStatus::kRepeatedUnit);
        if (unit < decimal_unit) return Fail(FiguresStatus::kMisplacedUnit);
        if (after_zero) {
            // 零 can only have come right after 元 of a non-zero integer part
            // (any other 零 before a decimal digit is refused as it is read).
            // Before 角 it stands for a units digit of 0, and before a lone 分
            // for the 角.
            if (unit == 1 && last_position == 0) return Fail(FiguresStatus::kMisplacedZero);
        } else if (unit == 2 && decimal_unit == 0 && yuan && style == AmountStyle::kBank) {
            return Fail(FiguresStatus::kBankZeroBeforeFen);
        }
        decimal_unit = static_cast<std::uint8_t>(unit);
        after_zero = false;
        last = unit == 1 ? Last::kJiao : Last::kFen;
    }

    constexpr void TakeWhole() noexcept {
        switch (last) {
            case Last::kYuan:
            case Last::kJiao:
                break;
            case Last::kFen:
                return Fail(FiguresStatus::kWholeAfterFen);
            case Last::kDigit:
                return Fail(FiguresStatus::kDigitWithoutUnit);
            case Last::kZero:
                return Fail(FiguresStatus::kMisplacedZero);
            case Last::kPlace:
            case Last::kGroup:
                return Fail(FiguresStatus::kMissingYuan);
            case Last::kStart:
            case Last::kWhole:
                return Fail(FiguresStatus::kMisplacedWhole);
        }
        last = Last::kWhole;
    }

    // A digit with its place in the open section. Its zeros are checked
    // against the section's previous digit here; the section's first digit
    // is checked when the section closes, once its group, and so its
    // position, is known.
    constexpr bool AddDigit(int new_place, bool zero_before) noexcept {
        if (place == 4) {
            first_place = static_cast<std::int8_t>(new_place);
            first_after_zero = zero_before;
        } else {
            const int gap = place - new_place;
            if (zero_before && gap == 1) {
                Fail(FiguresStatus::kMisplacedZero);
                return false;
            }
            if (!zero_before && gap > 1) {
                Fail(FiguresStatus::kMissingZero);
                return false;
            }
        }
        place = static_cast<std::int8_t>(new_place);
        return true;
    }

    constexpr bool CloseSection(int new_group) noexcept {
        if (place != 4) {
            // Digits go from the highest place down, so a thousands digit
            // before 亿 is the first of its section.
            if (new_group == 2 && first_place == 3) {
                Fail(FiguresStatus::kTooLarge);
                return false;
            }
            const int first = 4 * new_group + first_place;
            if (last_position >= 0) {
                const int gap = last_position - first;
                if (first_after_zero && gap == 1) {
                    Fail(FiguresStatus::kMisplacedZero);
                    return false;
                }
                // The 零 that may be left out inside the integer part: where
                // the 万 digit is 0 and the thousands digit is not, and one
                // group up, where the 亿 digit is 0 and the thousands digit of
                // the 万 group is not (壹拾亿柒仟万元整).
                if (!first_after_zero && gap > 1 && first_place != 3) {
                    Fail(FiguresStatus::kMissingZero);
                    return false;
                }
            }
            last_position = static_cast<std::int8_t>(4 * new_group + place);
        }
        // What only the next section's digits read.
        place = 4;
        first_place = 0;
        first_after_zero = false;
        group = static_cast<std::int8_t>(new_group);
        return true;
    }

    // The answer for a text that ends here.
    constexpr FiguresStatus End() const noexcept {
        if (prefix == 1 || prefix == 2) return FiguresStatus::kUnknownCharacter;
        switch (last) {
            case Last::kStart:
            case Last::kZero:
                return FiguresStatus::kIncomplete;
            case Last::kDigit:
                return FiguresStatus::kDigitWithoutUnit;
            case Last::kPlace:
            case Last::kGroup:
                return FiguresStatus::kMissingYuan;
            case Last::kYuan:
                return style == AmountStyle::kBank ? FiguresStatus::kBankWholeAfterYuan
                                                   : FiguresStatus::kOk;
            case Last::kJiao:
            case Last::kFen:
            case Last::kWhole:
                break;
        }
        return FiguresStatus::kOk;
    }
};

// Either style has 1018 states; a change of the rules that needs more than
// this fails to compile.
constexpr std::size_t kMaxStates = 1200;

// The rules as a table: for each state and each kind of word, the next state,
// or the fault (as minus its status); and for each state the answer for a
// text that ends there.
struct Automaton {
    // Rows of 16, room for every kind, so that a state's row is found by a
    // shift: finding the row is the one step each character waits for.
    std::array<std::array<std::int16_t, 16>, kMaxStates> next{};
    std::array<FiguresStatus, kMaxStates> end{};
    std::size_t states = 0;
    bool overflow = false;  // kMaxStates was too few
};

constexpr Automaton Build(AmountStyle style) {
    Automaton automaton;
    std::array<Syntax, kMaxStates> syntax{};
    // The states' keys in an open-addressed table, for their numbers.
    constexpr std::size_t kSlots = 4096;
    std::array<std::uint64_t, kSlots> keys{};
    std::array<std::int16_t, kSlots> numbers{};
    const auto number_of = [&](const Syntax& s) -> std::int16_t {
        const std::uint64_t key = s.Key() + 1;  // 0 marks a free slot
        std::size_t slot = key * 0x9E3779B97F4A7C15u >> 52;
        while (keys[slot] != 0 && keys[slot] != key) slot = (slot + 1) % kSlots;
        if (keys[slot] == 0) {
            if (automaton.states == kMaxStates) {
                automaton.overflow = true;
                return 0;
            }
            keys[slot] = key;
            numbers[slot] = static_cast<std::int16_t>(automaton.states);
            syntax[automaton.states++] = s;
        }
        return numbers[slot];
    };
    Syntax start;
    start.style = style;
    number_of(start);
    for (std::size_t state = 0; state < automaton.states; ++state) {
        automaton.end[state] = syntax[state].End();
        for (std::size_t kind = 0; kind < kKinds; ++kind) {
            Syntax next = syntax[state];
            next.Take(static_cast<Kind>(kind));
            automaton.next[state][kind] =
                next.status == FiguresStatus::kOk
                    ? number_of(next)
                    : static_cast<std::int16_t>(-static_cast<int>(next.status));
        }
    }
    return automaton;
}

constexpr Automaton kPlainRules = Build(AmountStyle::kPlain);
constexpr Automaton kBankRules = Build(AmountStyle::kBank);

static_assert(!kPlainRules.overflow && !kBankRules.overflow, "kMaxStates is too small");

constexpr const Automaton& RulesOf(AmountStyle style) noexcept {
    return style == AmountStyle::kBank ? kBankRules : kPlainRules;
}

}  // namespace

std::string_view FiguresMessage(FiguresStatus status) noexcept {
    const auto index = static_cast<std::size_t>(status);
    return index < kMessages.size() ? kMessages[index] : std::string_view();
}

// Inlined into the loops over the characters, where all the time goes.
inline void FiguresReader::Take(Reading& reading, std::uint32_t key, AmountStyle style) noexcept {
    const Character& character = kTable[Slot(key)];
    const Kind kind = character.key == key ? character.kind : Kind::kUnknown;
    const std::int16_t next = RulesOf(style).next[reading.state][static_cast<std::size_t>(kind)];
    if (next < 0) {
        reading.status = static_cast<FiguresStatus>(-next);
        return;
    }
    reading.state = static_cast<std::uint16_t>(next);
    // The rules have let the word through, so it stands where a word of its
    // kind may: a place or a group follows its digit, or is the leading 拾
    // (no digit waiting: one), and a zero follows no digit.
    const unsigned digit = reading.digit;
    reading.section = static_cast<std::uint16_t>(reading.section +
                                                 (digit + (digit == 0)) * character.place_weight);
    reading.integer += std::uint64_t{reading.section + digit} * character.group_weight;
    reading.section = static_cast<std::uint16_t>(reading.section * character.keeps_section);
    reading.cents = static_cast<std::uint8_t>(reading.cents + digit * character.cents);
    reading.digit = character.digit;
}

void FiguresReader::Feed(std::string_view piece) noexcept {
    if (piece.empty()) return;
    fed_ = true;
    // Read into copies, which the compiler can keep in registers: the bytes
    // could otherwise alias the members.
    const AmountStyle style = style_;
    Reading reading = reading_;
    std::uint32_t cut = cut_;
    unsigned cut_bytes = cut_bytes_;
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* const end = p + piece.size();
    while (p != end && reading.status == FiguresStatus::kOk) {
        if (cut_bytes == 0) {
            while (end - p >= 3) {
                Take(reading,
                     std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16,
                     style);
                p += 3;
                if (reading.status != FiguresStatus::kOk) break;
            }
            if (p == end || reading.status != FiguresStatus::kOk) break;
        }
        // A character cut by the end of this piece, or the rest of one cut
        // by the end of the last.
        cut |= std::uint32_t{*p++} << (8 * cut_bytes);
        if (++cut_bytes == 3) {
            Take(reading, cut, style);
            cut = 0;
            cut_bytes = 0;
        }
    }
    reading_ = reading;
    cut_ = cut;
    cut_bytes_ = static_cast<std::uint8_t>(cut_bytes);
}

void FiguresReader::FeedUtf16(std::u16string_view piece) noexcept {
    if (piece.empty()) return;
    fed_ = true;
    // A surrogate has a key of its own like any unit, which is no word's.
    for (const char16_t c : piece) {
        if (reading_.status != FiguresStatus::kOk) return;
        Take(reading_, KeyOf(c), style_);
    }
}

FiguresResult FiguresReader::Answer() const noexcept {
    FiguresResult result;
    result.status = reading_.status;
    if (result.status != FiguresStatus::kOk) return result;
    if (!fed_) {
        result.status = FiguresStatus::kEmpty;
        return result;
    }
    result.status =
        cut_bytes_ > 0 ? FiguresStatus::kUnknownCharacter : RulesOf(style_).end[reading_.state];
    if (result.status != FiguresStatus::kOk) return result;

    std::array<char, 16>& text = result.text_;
    // At most eleven digits, which always fit.
    std::size_t size = static_cast<std::size_t>(
        std::to_chars(text.data(), text.data() + text.size(), reading_.integer).ptr - text.data());
    text[size++] = '.';
    text[size++] = static_cast<char>('0' + reading_.cents / 10);
    text[size++] = static_cast<char>('0' + reading_.cents % 10);
    result.size_ = static_cast<std::uint8_t>(size);
    return result;
}

FiguresResult ReadFigures(std::string_view words, AmountStyle style) noexcept {
    FiguresReader reader(style);
    reader.Feed(words);
    return reader.Answer();
}

namespace {

std::u16string FiguresFromUtf16(std::u16string_view words, AmountStyle style) {
    FiguresReader reader(style);
    reader.FeedUtf16(words);
    const FiguresResult result = reader.Answer();
    return AnswerUtf16(result.status == FiguresStatus::kOk ? result.figures()
                                                           : FiguresMessage(result.status));
}

}  // namespace

std::u16string FiguresFromWords(std::u16string_view words) {
    return FiguresFromUtf16(words, AmountStyle::kPlain);
}

std::u16string FiguresFromBankWords(std::u16string_view words) {
    return FiguresFromUtf16(words, AmountStyle::kBank);
}

}  // namespace morvane

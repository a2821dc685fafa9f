#include "scripts/figures.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "scripts/answer_utf16.hpp"

namespace morvane {
namespace {

enum class Kind : std::uint8_t {
    kUnknown,
    kDigit,  // value 1 to 9
    kZero,
    kPlace,  // value 1 (拾) to 3 (仟)
    kGroup,  // value 1 (万) or 2 (亿)
    kYuan,
    kDecimal,  // value 1 (角) or 2 (分)
    kWhole,
    kRen,  // 人民币, only as the first three characters
    kMin,
    kBi,
};

struct Word {
    Kind kind;
    std::uint8_t value;
};

struct Entry {
    char32_t code;
    Word word;
};

// Every character of an amount in words lies in the basic plane and takes
// three bytes in UTF-8.
constexpr std::array<Entry, 30> kWords = {{
    {U'零', {Kind::kZero, 0}},    {U'壹', {Kind::kDigit, 1}}, {U'贰', {Kind::kDigit, 2}},
    {U'貳', {Kind::kDigit, 2}},   {U'叁', {Kind::kDigit, 3}}, {U'參', {Kind::kDigit, 3}},
    {U'肆', {Kind::kDigit, 4}},   {U'伍', {Kind::kDigit, 5}}, {U'陆', {Kind::kDigit, 6}},
    {U'陸', {Kind::kDigit, 6}},   {U'柒', {Kind::kDigit, 7}}, {U'捌', {Kind::kDigit, 8}},
    {U'玖', {Kind::kDigit, 9}},   {U'拾', {Kind::kPlace, 1}}, {U'佰', {Kind::kPlace, 2}},
    {U'仟', {Kind::kPlace, 3}},   {U'万', {Kind::kGroup, 1}}, {U'萬', {Kind::kGroup, 1}},
    {U'亿', {Kind::kGroup, 2}},   {U'億', {Kind::kGroup, 2}}, {U'元', {Kind::kYuan, 0}},
    {U'圆', {Kind::kYuan, 0}},    {U'圓', {Kind::kYuan, 0}},  {U'角', {Kind::kDecimal, 1}},
    {U'分', {Kind::kDecimal, 2}}, {U'整', {Kind::kWhole, 0}}, {U'正', {Kind::kWhole, 0}},
    {U'人', {Kind::kRen, 0}},     {U'民', {Kind::kMin, 0}},   {U'币', {Kind::kBi, 0}},
}};

// The characters are looked up in a table of 128 slots, one character a slot:
// a multiplicative hash that happens to put each of the thirty in a slot of
// its own, which saves the branches of a search on every character.
constexpr std::uint32_t kHashMultiplier = 1043735;

constexpr std::size_t Slot(char32_t c) noexcept {
    return static_cast<std::uint32_t>(c) * kHashMultiplier >> 25;
}

constexpr std::array<Entry, 128> kTable = [] {
    std::array<Entry, 128> table{};
    for (const Entry& entry : kWords) table[Slot(entry.code)] = entry;
    return table;
}();

static_assert(
    [] {
        for (const Entry& entry : kWords) {
            if (kTable[Slot(entry.code)].code != entry.code) return false;
        }
        return true;
    }(),
    "every character needs a slot of its own");

constexpr Word Classify(char32_t c) noexcept {
    const Entry& entry = kTable[Slot(c)];
    return entry.code == c ? entry.word : Word{Kind::kUnknown, 0};
}

constexpr std::array<std::uint64_t, 12> kTens = {1,         10,         100,         1000,
                                                 10000,     100000,     1000000,     10000000,
                                                 100000000, 1000000000, 10000000000, 100000000000};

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

}  // namespace

std::string_view FiguresMessage(FiguresStatus status) noexcept {
    const auto index = static_cast<std::size_t>(status);
    return index < kMessages.size() ? kMessages[index] : std::string_view();
}

void FiguresReader::Feed(std::string_view piece) noexcept {
    if (!piece.empty()) fed_ = true;
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* const end = p + piece.size();
    while (p != end && !failed()) {
        // A whole three-byte character at once, the common case.
        if (need_ == 0 && end - p >= 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 &&
            (p[2] & 0xC0) == 0x80) {
            Take(static_cast<char32_t>((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F)));
            p += 3;
            continue;
        }
        const unsigned char b = *p++;
        if (need_ > 0) {
            if ((b & 0xC0) != 0x80) return Fail(FiguresStatus::kUnknownCharacter);
            code_ = code_ << 6 | (b & 0x3F);
            if (--need_ == 0) Take(code_);
        } else if ((b & 0xF0) == 0xE0) {
            code_ = b & 0x0F;
            need_ = 2;
        } else {
            // ASCII, and every character outside the basic plane's three-byte
            // range, is nothing an amount in words holds.
            return Fail(FiguresStatus::kUnknownCharacter);
        }
    }
}

void FiguresReader::FeedUtf16(std::u16string_view piece) noexcept {
    if (!piece.empty()) fed_ = true;
    for (const char16_t c : piece) {
        if (failed()) return;
        if (c >= 0xD800 && c < 0xE000) return Fail(FiguresStatus::kUnknownCharacter);
        Take(c);
    }
}

void FiguresReader::Take(char32_t c) noexcept {
    const Word word = Classify(c);
    if (prefix_ == 1 || prefix_ == 2) {
        if (word.kind != (prefix_ == 1 ? Kind::kMin : Kind::kBi)) {
            return Fail(FiguresStatus::kUnknownCharacter);
        }
        ++prefix_;
        return;
    }
    switch (word.kind) {
        case Kind::kDigit:
            return TakeDigit(word.value);
        case Kind::kZero:
            return TakeZero();
        case Kind::kPlace:
            return TakePlace(word.value);
        case Kind::kGroup:
            return TakeGroup(word.value);
        case Kind::kYuan:
            return TakeYuan();
        case Kind::kDecimal:
            return TakeDecimal(word.value);
        case Kind::kWhole:
            return TakeWhole();
        case Kind::kRen:
            if (last_ == Last::kStart && prefix_ == 0) {
                prefix_ = 1;
                return;
            }
            return Fail(FiguresStatus::kUnknownCharacter);
        case Kind::kMin:
        case Kind::kBi:
        case Kind::kUnknown:
            return Fail(FiguresStatus::kUnknownCharacter);
    }
}

void FiguresReader::TakeDigit(unsigned digit) noexcept {
    switch (last_) {
        case Last::kDigit:
            return Fail(FiguresStatus::kDigitWithoutUnit);
        case Last::kWhole:
            return Fail(FiguresStatus::kMisplacedWhole);
        case Last::kZero:
            // An amount never starts with 零 unless it is 零元.
            if (leading_zero_) return Fail(FiguresStatus::kMisplacedZero);
            break;
        case Last::kYuan:
            if (zero_amount_) return Fail(FiguresStatus::kMisplacedZero);
            break;
        default:
            break;
    }
    after_zero_ = last_ == Last::kZero;
    digit_ = static_cast<std::uint8_t>(digit);
    last_ = Last::kDigit;
}

void FiguresReader::TakeZero() noexcept {
    switch (last_) {
        case Last::kZero:
            return Fail(FiguresStatus::kDoubleZero);
        case Last::kDigit:
            return Fail(FiguresStatus::kDigitWithoutUnit);
        case Last::kWhole:
            return Fail(FiguresStatus::kMisplacedWhole);
        // After 角 only 分 may follow, which is the very next digit: no zero
        // between; after 分 nothing may follow.
        case Last::kJiao:
        case Last::kFen:
            return Fail(FiguresStatus::kMisplacedZero);
        case Last::kYuan:
            if (zero_amount_) return Fail(FiguresStatus::kMisplacedZero);
            break;
        case Last::kStart:
            leading_zero_ = true;
            break;
        default:
            break;
    }
    last_ = Last::kZero;
}

void FiguresReader::TakePlace(int place) noexcept {
    if (yuan_ || decimal_unit_ != 0) return Fail(FiguresStatus::kMisplacedUnit);
    switch (last_) {
        case Last::kDigit:
            if (place == place_) return Fail(FiguresStatus::kRepeatedUnit);
            if (place > place_) return Fail(FiguresStatus::kMisplacedUnit);
            if (!AddDigit(digit_, place, after_zero_)) return;
            break;
        case Last::kStart:
            // 拾伍元 for 壹拾伍元, as commonly written; banks want the 壹.
            if (place != 1) return Fail(FiguresStatus::kUnitWithoutDigit);
            if (style_ == AmountStyle::kBank) return Fail(FiguresStatus::kBankTenWithoutOne);
            AddDigit(1, 1, false);
            break;
        case Last::kPlace:
            return Fail(place == place_ ? FiguresStatus::kRepeatedUnit
                                        : FiguresStatus::kUnitWithoutDigit);
        case Last::kZero:
            return Fail(FiguresStatus::kMisplacedZero);
        case Last::kWhole:
            return Fail(FiguresStatus::kMisplacedWhole);
        default:
            return Fail(FiguresStatus::kUnitWithoutDigit);
    }
    last_ = Last::kPlace;
}

void FiguresReader::TakeGroup(int group) noexcept {
    if (yuan_ || decimal_unit_ != 0) return Fail(FiguresStatus::kMisplacedUnit);
    switch (last_) {
        case Last::kDigit:
            if (!AddDigit(digit_, 0, after_zero_)) return;
            break;
        case Last::kPlace:
            break;
        case Last::kGroup:
            if (group < group_) return Fail(FiguresStatus::kUnitWithoutDigit);  // 壹亿万
            break;
        case Last::kZero:
            return Fail(FiguresStatus::kMisplacedZero);
        case Last::kWhole:
            return Fail(FiguresStatus::kMisplacedWhole);
        default:
            return Fail(FiguresStatus::kUnitWithoutDigit);
    }
    if (group == group_) return Fail(FiguresStatus::kRepeatedUnit);
    if (group > group_) return Fail(FiguresStatus::kMisplacedUnit);
    if (!CloseSection(group)) return;
    last_ = Last::kGroup;
}

void FiguresReader::TakeYuan() noexcept {
    if (last_ == Last::kWhole) return Fail(FiguresStatus::kMisplacedWhole);
    if (yuan_) return Fail(FiguresStatus::kRepeatedUnit);
    if (decimal_unit_ != 0) return Fail(FiguresStatus::kMisplacedUnit);
    switch (last_) {
        case Last::kDigit:
            if (!AddDigit(digit_, 0, after_zero_)) return;
            break;
        case Last::kPlace:
        case Last::kGroup:
            break;
        case Last::kZero:
            if (!leading_zero_) return Fail(FiguresStatus::kMisplacedZero);
            zero_amount_ = true;
            break;
        default:
            return Fail(FiguresStatus::kUnitWithoutDigit);
    }
    if (!CloseSection(0)) return;
    yuan_ = true;
    last_ = Last::kYuan;
}

void FiguresReader::TakeDecimal(int unit) noexcept {
    switch (last_) {
        case Last::kDigit:
            break;
        case Last::kZero:
            return Fail(FiguresStatus::kMisplacedZero);
        case Last::kWhole:
            return Fail(FiguresStatus::kMisplacedWhole);
        case Last::kJiao:
        case Last::kFen:
            return Fail(unit == decimal_unit_ ? FiguresStatus::kRepeatedUnit
                                              : FiguresStatus::kUnitWithoutDigit);
        default:
            return Fail(FiguresStatus::kUnitWithoutDigit);
    }
    // An integer part needs its 元 before the decimals; an amount below one
    // yuan has neither.
    if (!yuan_ && decimal_unit_ == 0 && (group_ != 3 || place_ != 4)) {
        return Fail(FiguresStatus::kMissingYuan);
    }
    if (unit == decimal_unit_) return Fail(FiguresStatus::kRepeatedUnit);
    if (unit < decimal_unit_) return Fail(FiguresStatus::kMisplacedUnit);
    if (after_zero_) {
        // 零 can only have come right after 元 of a non-zero integer part (any
        // other 零 before a decimal digit is refused as it is read). Before 角
        // it stands for a units digit of 0, and before a lone 分 for the 角.
        if (unit == 1 && last_position_ == 0) return Fail(FiguresStatus::kMisplacedZero);
    } else if (unit == 2 && decimal_unit_ == 0 && yuan_ && style_ == AmountStyle::kBank) {
        return Fail(FiguresStatus::kBankZeroBeforeFen);
    }
    decimals_[static_cast<std::size_t>(unit - 1)] = digit_;
    decimal_unit_ = static_cast<std::uint8_t>(unit);
    last_ = unit == 1 ? Last::kJiao : Last::kFen;
}

void FiguresReader::TakeWhole() noexcept {
    switch (last_) {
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
    last_ = Last::kWhole;
}

// A digit with its place in the open section. Its zeros are checked against
// the section's previous digit here; the section's first digit is checked
// when the section closes, once its group, and so its position, is known.
bool FiguresReader::AddDigit(unsigned digit, int place, bool after_zero) noexcept {
    if (place_ == 4) {
        first_place_ = static_cast<std::int8_t>(place);
        first_after_zero_ = after_zero;
    } else {
        const int gap = place_ - place;
        if (after_zero && gap == 1) {
            Fail(FiguresStatus::kMisplacedZero);
            return false;
        }
        if (!after_zero && gap > 1) {
            Fail(FiguresStatus::kMissingZero);
            return false;
        }
    }
    section_ =
        static_cast<std::uint16_t>(section_ + digit * kTens[static_cast<std::size_t>(place)]);
    place_ = static_cast<std::int8_t>(place);
    return true;
}

bool FiguresReader::CloseSection(int group) noexcept {
    if (place_ != 4) {
        if (group == 2 && section_ >= 1000) {
            Fail(FiguresStatus::kTooLarge);
            return false;
        }
        const int first = 4 * group + first_place_;
        if (last_position_ >= 0) {
            const int gap = last_position_ - first;
            if (first_after_zero_ && gap == 1) {
                Fail(FiguresStatus::kMisplacedZero);
                return false;
            }
            // The one 零 that may be left out inside the integer part: the
            // 万 digit is 0 and the thousands digit is not.
            if (!first_after_zero_ && gap > 1 && first != 3) {
                Fail(FiguresStatus::kMissingZero);
                return false;
            }
        }
        last_position_ = static_cast<std::int8_t>(4 * group + place_);
        integer_ += section_ * kTens[static_cast<std::size_t>(4 * group)];
    }
    section_ = 0;
    place_ = 4;
    group_ = static_cast<std::int8_t>(group);
    return true;
}

FiguresResult FiguresReader::Answer() const noexcept {
    FiguresResult result;
    result.status = status_;
    if (failed()) return result;
    if (!fed_) {
        result.status = FiguresStatus::kEmpty;
        return result;
    }
    if (need_ > 0 || prefix_ == 1 || prefix_ == 2) {
        result.status = FiguresStatus::kUnknownCharacter;
        return result;
    }
    switch (last_) {
        case Last::kStart:
        case Last::kZero:
            result.status = FiguresStatus::kIncomplete;
            break;
        case Last::kDigit:
            result.status = FiguresStatus::kDigitWithoutUnit;
            break;
        case Last::kPlace:
        case Last::kGroup:
            result.status = FiguresStatus::kMissingYuan;
            break;
        case Last::kYuan:
            if (style_ == AmountStyle::kBank) result.status = FiguresStatus::kBankWholeAfterYuan;
            break;
        case Last::kJiao:
        case Last::kFen:
        case Last::kWhole:
            break;
    }
    if (result.status != FiguresStatus::kOk) return result;

    // The integer's digits from the right, then turned round.
    std::array<char, 16>& text = result.text_;
    std::size_t size = 0;
    std::uint64_t rest = integer_;
    do {
        text[size++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    for (std::size_t i = 0, j = size - 1; i < j; ++i, --j) {
        const char c = text[i];
        text[i] = text[j];
        text[j] = c;
    }
    text[size++] = '.';
    text[size++] = static_cast<char>('0' + decimals_[0]);
    text[size++] = static_cast<char>('0' + decimals_[1]);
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

#include "scripts/amount.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "scripts/answer_utf16.hpp"

namespace morvane {
namespace {

// ------------------------------------------------------------------ reading

// The accepted shapes as a small nondeterministic automaton:
//   A: d{1,3} (,ddd)* ( X (ddd,)* d{1,3} )?
//   B: d+ ( X d+ )?
// where X is any one of the three allowed characters (digit, comma, full
// stop). It is turned into a deterministic one at compile time, so that a
// byte costs one table look-up, long input linear time and no stack.
enum NfaState : unsigned {
    kStart,
    // A: one to three leading digits,
    kHead1,
    kHead2,
    kHead3,
    // then ",ddd" blocks,
    kGroup0,
    kGroup1,
    kGroup2,
    kGroup3,
    // then, after X, "ddd," blocks and one to three digits.
    kTail0,
    kTail1,
    kTail2,
    kTail3,
    // B: digits, X, digits.
    kRun,
    kRunSep,
    kRun2,
};

enum CharClass : std::uint8_t { kDigit, kComma, kFullStop, kOther, kClassCount };

constexpr std::uint32_t Bit(unsigned s) {
    return 1u << s;
}

constexpr std::uint32_t kAccepting = Bit(kHead1) | Bit(kHead2) | Bit(kHead3) | Bit(kGroup3) |
                                     Bit(kTail1) | Bit(kTail2) | Bit(kTail3) | Bit(kRun) |
                                     Bit(kRun2);
// States after which the head of shape A is complete, so X or ",ddd" may follow.
constexpr std::uint32_t kHeadDone = Bit(kHead1) | Bit(kHead2) | Bit(kHead3) | Bit(kGroup3);

constexpr std::uint32_t StepNfa(std::uint32_t live, CharClass c) {
    if (c == kOther) return 0;
    std::uint32_t next = 0;
    if (live & kHeadDone) next |= Bit(kTail0);  // X matches any allowed character
    if (live & Bit(kRun)) next |= Bit(kRunSep);
    if (c == kDigit) {
        if (live & Bit(kStart)) next |= Bit(kHead1) | Bit(kRun);
        if (live & Bit(kHead1)) next |= Bit(kHead2);
        if (live & Bit(kHead2)) next |= Bit(kHead3);
        if (live & Bit(kGroup0)) next |= Bit(kGroup1);
        if (live & Bit(kGroup1)) next |= Bit(kGroup2);
        if (live & Bit(kGroup2)) next |= Bit(kGroup3);
        if (live & Bit(kTail0)) next |= Bit(kTail1);
        if (live & Bit(kTail1)) next |= Bit(kTail2);
        if (live & Bit(kTail2)) next |= Bit(kTail3);
        if (live & Bit(kRun)) next |= Bit(kRun);
        if (live & (Bit(kRunSep) | Bit(kRun2))) next |= Bit(kRun2);
    } else if (c == kComma) {
        if (live & kHeadDone) next |= Bit(kGroup0);
        if (live & Bit(kTail3)) next |= Bit(kTail0);
    }
    return next;
}

// The deterministic automaton: state 0 refuses for good, state 1 is the start.
struct ShapeAutomaton {
    static constexpr std::size_t kMaxStates = 64;
    std::array<std::array<std::uint8_t, kClassCount>, kMaxStates> next{};
    std::array<bool, kMaxStates> accepting{};
    std::size_t size = 0;
};

constexpr ShapeAutomaton BuildShapeAutomaton() {
    ShapeAutomaton automaton;
    std::array<std::uint32_t, ShapeAutomaton::kMaxStates> sets{};
    sets[0] = 0;
    sets[1] = Bit(kStart);
    automaton.size = 2;
    for (std::size_t s = 0; s < automaton.size; ++s) {
        for (std::uint8_t c = 0; c < kClassCount; ++c) {
            const std::uint32_t next = StepNfa(sets[s], static_cast<CharClass>(c));
            std::size_t t = 0;
            while (t < automaton.size && sets[t] != next) ++t;
            if (t == automaton.size) {
                if (t == ShapeAutomaton::kMaxStates) return {};  // fails the check below
                sets[automaton.size++] = next;
            }
            automaton.next[s][c] = static_cast<std::uint8_t>(t);
        }
        automaton.accepting[s] = (sets[s] & kAccepting) != 0;
    }
    return automaton;
}

constexpr ShapeAutomaton kShape = BuildShapeAutomaton();
static_assert(kShape.size > 2, "the shape automaton fits its table");

constexpr std::array<CharClass, 256> BuildClasses() {
    std::array<CharClass, 256> classes{};
    for (auto& c : classes) c = kOther;
    for (int d = '0'; d <= '9'; ++d) classes[d] = kDigit;
    classes[','] = kComma;
    classes['.'] = kFullStop;
    return classes;
}

constexpr std::array<CharClass, 256> kClasses = BuildClasses();

// The largest amount that can be written, 9.999999999999E10. Everything above
// it is refused, compared as doubles so that every decimal given counts.
constexpr double kLimit = 9.999999999999E10;

// ------------------------------------------------------------ bank reading

// Where the bank style's reading stands in a text: its shape, one state for
// each thing that decides what may follow.
enum BankState : std::uint8_t {
    kBankLead,  // white space at most: nothing yet
    kBankSign,  // ¥, and white space around it
    // The first group of a number that may be grouped: it starts with 1 to 9.
    kBankHead1,
    kBankHead2,
    kBankHead3,
    kBankRun,  // digits that take no comma: four or more, or starting with 0
    kBankComma,
    kBankGroup1,
    kBankGroup2,
    kBankGroup3,
    kBankStop,
    kBankDecimal1,
    kBankDecimal2,
    kBankDecimals,       // three or more
    kBankAfter,          // white space after the figures
    kBankAfterDecimals,  // white space after three or more decimals
    kBankRefused,        // for good
    kBankStates,
};

enum BankClass : std::uint8_t {
    kBankZero,
    kBankDigit,  // 1 to 9
    kBankCommaClass,
    kBankStopClass,
    kBankSpace,
    kBankYen,
    kBankOther,
    kBankClasses,
};

// What a character of class `c` leads to from `state`.
constexpr BankState StepBank(BankState state, BankClass c) {
    const bool digit = c == kBankZero || c == kBankDigit;
    // Where the integer part may end: a full stop, or white space to the end.
    const auto integer_end = [c] {
        if (c == kBankStopClass) return kBankStop;
        return c == kBankSpace ? kBankAfter : kBankRefused;
    };
    switch (state) {
        case kBankLead:
        case kBankSign:
            if (c == kBankSpace) return state;
            if (c == kBankYen && state == kBankLead) return kBankSign;
            // A comma after a leading 0 would be a decimal comma (0,123).
            if (c == kBankZero) return kBankRun;
            return c == kBankDigit ? kBankHead1 : kBankRefused;
        case kBankHead1:
        case kBankHead2:
        case kBankHead3:
            if (digit) return state == kBankHead3 ? kBankRun : static_cast<BankState>(state + 1);
            return c == kBankCommaClass ? kBankComma : integer_end();
        case kBankGroup3:
            if (digit) return kBankRefused;
            return c == kBankCommaClass ? kBankComma : integer_end();
        case kBankRun:
            return digit ? kBankRun : integer_end();
        case kBankComma:
        case kBankGroup1:
        case kBankGroup2:
            return digit ? static_cast<BankState>(state + 1) : kBankRefused;
        case kBankStop:
            return digit ? kBankDecimal1 : kBankRefused;
        case kBankDecimal1:
        case kBankDecimal2:
        case kBankDecimals:
            if (digit) return state == kBankDecimal1 ? kBankDecimal2 : kBankDecimals;
            if (c != kBankSpace) return kBankRefused;
            return state == kBankDecimals ? kBankAfterDecimals : kBankAfter;
        case kBankAfter:
        case kBankAfterDecimals:
            return c == kBankSpace ? state : kBankRefused;
        case kBankRefused:
        case kBankStates:
            break;
    }
    return kBankRefused;
}

constexpr auto kBankNext = [] {
    std::array<std::array<BankState, kBankClasses>, kBankStates> next{};
    for (std::uint8_t s = 0; s < kBankStates; ++s) {
        for (std::uint8_t c = 0; c < kBankClasses; ++c) {
            next[s][c] = StepBank(static_cast<BankState>(s), static_cast<BankClass>(c));
        }
    }
    return next;
}();

// The class of a character as NarrowForBank gives it.
constexpr BankClass ClassifyNarrowed(char narrowed) {
    switch (narrowed) {
        case '0':
            return kBankZero;
        case ',':
            return kBankCommaClass;
        case '.':
            return kBankStopClass;
        case ' ':
            return kBankSpace;
        case '\1':
            return kBankYen;
        default:
            return narrowed >= '1' && narrowed <= '9' ? kBankDigit : kBankOther;
    }
}

// A character as the bank style reads it: the ASCII figure that it stands
// for, ' ' for white space, '\1' for the yen sign, '\0' for anything else.
constexpr char NarrowForBank(char32_t c) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '.') return static_cast<char>(c);
    if (c >= U'０' && c <= U'９') return static_cast<char>('0' + (c - U'０'));
    switch (c) {
        case U'，':
            return ',';
        case U'．':
            return '.';
        case U' ':
        case U'\t':
        case U'\r':
        case U'\n':
        case U'\u3000':  // ideographic space
        case U'\u00A0':  // no-break space
            return ' ';
        case U'\u00A5':  // ¥
        case U'\uFFE5':  // ￥
            return '\1';
        default:
            return '\0';
    }
}

// Stands for the bytes of no well-formed character.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The two steps above as tables, for the bytes that most texts are made of.
constexpr auto kNarrowedAscii = [] {
    std::array<char, 128> narrowed{};
    for (char32_t c = 0; c < narrowed.size(); ++c) narrowed[c] = NarrowForBank(c);
    return narrowed;
}();

constexpr auto kClassOfNarrowed = [] {
    std::array<BankClass, 256> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c) {
        classes[c] = ClassifyNarrowed(static_cast<char>(c));
    }
    return classes;
}();

// Figures on their way to the window's reading, handed on a block at a time.
template <typename Reader>
class FigureBlock {
public:
    explicit FigureBlock(Reader reader) : reader_(reader) {}
    ~FigureBlock() { Flush(); }
    FigureBlock(const FigureBlock&) = delete;
    FigureBlock& operator=(const FigureBlock&) = delete;

    void Add(char figure) noexcept {
        if (figure == '\0') return;
        bytes_[size_++] = figure;
        if (size_ == bytes_.size()) Flush();
    }
    void Flush() noexcept {
        if (size_ > 0) reader_(std::string_view(bytes_.data(), size_));
        size_ = 0;
    }

private:
    Reader reader_;
    std::array<char, 64> bytes_;
    std::size_t size_ = 0;
};

// ------------------------------------------------------------------ writing

// Every word is one character of three bytes in UTF-8.
using Word = std::array<char, 3>;

constexpr Word MakeWord(std::string_view utf8) {
    return {utf8[0], utf8[1], utf8[2]};
}

constexpr std::array<Word, 10> kDigitWords = {
    MakeWord("零"), MakeWord("壹"), MakeWord("贰"), MakeWord("叁"), MakeWord("肆"),
    MakeWord("伍"), MakeWord("陆"), MakeWord("柒"), MakeWord("捌"), MakeWord("玖")};
// Place within a group of four; place 0 writes nothing.
constexpr std::array<Word, 4> kPlaceWords = {Word{}, MakeWord("拾"), MakeWord("佰"),
                                             MakeWord("仟")};
// Group of four digits counted from the right; group 0 writes nothing.
constexpr std::array<Word, 3> kGroupWords = {Word{}, MakeWord("万"), MakeWord("亿")};
constexpr std::array<Word, 2> kDecimalWords = {MakeWord("角"), MakeWord("分")};
constexpr Word kYuan = MakeWord("元");
constexpr Word kWhole = MakeWord("整");

// Writes words one after the other into a result's buffer.
class WordWriter {
public:
    explicit WordWriter(char* at) : at_(at) {}
    void Append(const Word& word) noexcept {
        std::memcpy(at_, word.data(), word.size());
        at_ += word.size();
    }
    char* at() const { return at_; }

private:
    char* at_;
};

void AppendIntegerWords(WordWriter& out, std::string_view digits) noexcept {
    const std::size_t length = digits.size();
    unsigned zeros = 0;  // zeros in a row; one 零 stands for the whole run
    for (std::size_t d = 0; d < length; ++d) {
        const std::size_t p = length - d - 1;
        const auto digit = static_cast<unsigned>(digits[d] - '0');
        const std::size_t place = p % 4;
        if (digit == 0) {
            ++zeros;
        } else {
            if (zeros > 0) out.Append(kDigitWords[0]);
            zeros = 0;
            out.Append(kDigitWords[digit]);
            if (place != 0) out.Append(kPlaceWords[place]);
        }
        // A group word is written once its group holds a non-zero digit.
        if (place == 0 && zeros < 4 && p != 0) out.Append(kGroupWords[p / 4]);
    }
    out.Append(kYuan);
}

// An amount in UTF-16, read and written in `style`.
std::u16string InWordsUtf16(std::u16string_view text, AmountStyle style) {
    AmountReader reader(style);
    reader.FeedUtf16(text);
    return AnswerUtf16(reader.Answer().text());
}

}  // namespace

std::string_view AmountMessage(AmountStatus status) noexcept {
    switch (status) {
        case AmountStatus::kNone:
            return {};
        case AmountStatus::kEmpty:
            return kAmountEmptyMessage;
        case AmountStatus::kMalformed:
            return kAmountMalformedMessage;
        case AmountStatus::kTooLarge:
            return kAmountTooLargeMessage;
        case AmountStatus::kTooManyDecimals:
            return kAmountTooManyDecimalsMessage;
    }
    return {};
}

bool IsAmountShape(std::string_view text) noexcept {
    std::uint8_t state = 1;
    for (const char byte : text) {
        state = kShape.next[state][kClasses[static_cast<unsigned char>(byte)]];
    }
    return kShape.accepting[state];
}

void AmountReader::Feed(std::string_view piece) noexcept {
    if (style_ == AmountStyle::kPlain) return FeedFigures(piece);
    FigureBlock block([this](std::string_view figures) { FeedFigures(figures); });
    for (const char byte : piece) {
        if (bank_ == kBankRefused) break;
        const auto b = static_cast<unsigned char>(byte);
        if (cut_needs_ == 0 && b < 0x80) {
            block.Add(TakeBank(kNarrowedAscii[b]));
            continue;
        }
        char32_t c = kNoCharacter;
        if (cut_needs_ > 0) {
            if ((b & 0xC0) == 0x80) {
                cut_ = cut_ << 6 | (b & 0x3F);
                if (--cut_needs_ > 0) continue;
                // An overlong form is no character, even of a character read here.
                if (!cut_three_ || cut_ >= 0x800) c = cut_;
            }
        } else if (b >= 0xC2 && b <= 0xEF) {
            // Everything read here lies in the basic plane: two or three bytes.
            cut_three_ = b >= 0xE0;
            cut_needs_ = cut_three_ ? 2 : 1;
            cut_ = b & (cut_three_ ? 0x0F : 0x1F);
            continue;
        }
        block.Add(TakeBank(NarrowForBank(c)));
    }
}

void AmountReader::FeedUtf16(std::u16string_view piece) noexcept {
    if (style_ == AmountStyle::kPlain) {
        // Every unit outside ASCII is outside the alphabet, as a byte from
        // 0x80 up is.
        std::array<char, 64> bytes;
        while (!piece.empty()) {
            const std::size_t size = std::min(piece.size(), bytes.size());
            for (std::size_t i = 0; i < size; ++i) {
                bytes[i] = piece[i] < 0x80 ? static_cast<char>(piece[i]) : '\x80';
            }
            FeedFigures({bytes.data(), size});
            piece.remove_prefix(size);
        }
        return;
    }
    FigureBlock block([this](std::string_view figures) { FeedFigures(figures); });
    for (const char16_t unit : piece) {
        if (bank_ == kBankRefused) break;
        block.Add(TakeBank(NarrowForBank(unit)));
    }
}

char AmountReader::TakeBank(char narrowed) noexcept {
    const BankClass c = kClassOfNarrowed[static_cast<unsigned char>(narrowed)];
    bank_ = kBankNext[bank_][c];
    const bool figure = c <= kBankStopClass;
    return figure && bank_ != kBankRefused ? narrowed : '\0';
}

void AmountReader::FeedFigures(std::string_view piece) noexcept {
    if (piece.empty()) return;
    empty_ = false;
    // The state lives in locals for the loop: the digits written below could
    // alias every member, which would keep the compiler reloading them.
    std::uint8_t shape = shape_;
    bool leading = leading_;
    bool stop = stop_;
    std::uint8_t integer_size = integer_size_;
    std::uint8_t decimal_size = decimal_size_;
    bool sticky = sticky_;
    for (const char byte : piece) {
        shape = kShape.next[shape][kClasses[static_cast<unsigned char>(byte)]];
        if (shape == 0) break;  // refused for good
        // The number as it is read: no commas, no leading zeros.
        if (byte == ',' || (byte == '0' && leading)) continue;
        leading = false;
        if (byte == '.') {
            stop = true;
        } else if (!stop) {
            if (integer_size < kIntegerKept) integer_[integer_size++] = byte;
        } else if (decimal_size < kDecimalsKept) {
            decimals_[decimal_size++] = byte;
        } else if (byte != '0') {
            sticky = true;
        }
    }
    shape_ = shape;
    leading_ = leading;
    stop_ = stop;
    integer_size_ = integer_size;
    decimal_size_ = decimal_size;
    sticky_ = sticky;
}

void AmountReader::Reset() noexcept {
    // The digits need no clearing: only the counted ones are ever read.
    bank_ = kBankLead;
    cut_needs_ = 0;
    empty_ = true;
    shape_ = 1;
    leading_ = true;
    stop_ = false;
    integer_size_ = 0;
    decimal_size_ = 0;
    sticky_ = false;
}

AmountFigures AmountReader::Figures() const noexcept {
    AmountFigures figures;
    if (style_ == AmountStyle::kBank) {
        // A character cut short by the end of the text is no character.
        const BankState state = cut_needs_ > 0 ? kBankRefused : static_cast<BankState>(bank_);
        switch (state) {
            case kBankLead:
                return figures;
            case kBankHead1:
            case kBankHead2:
            case kBankHead3:
            case kBankRun:
            case kBankGroup3:
            case kBankDecimal1:
            case kBankDecimal2:
            case kBankAfter:
                break;  // figures the window's style reads the same
            case kBankDecimals:
            case kBankAfterDecimals:
                figures.status = AmountStatus::kTooManyDecimals;
                return figures;
            default:
                figures.status = AmountStatus::kMalformed;
                return figures;
        }
    }
    if (empty_) return figures;
    figures.status = AmountStatus::kMalformed;
    if (!kShape.accepting[shape_]) return figures;

    // Fewer than eleven integer digits stay below the limit and more than eleven
    // exceed it whatever the decimals; only eleven needs the exact reading, of
    // every decimal given: the kept ones, and one non-zero digit standing for
    // any that were dropped, which reads as the same double.
    figures.status = AmountStatus::kTooLarge;
    if (integer_size_ > AmountFigures::kIntegerDigits) return figures;
    if (integer_size_ == AmountFigures::kIntegerDigits) {
        std::array<char, kIntegerKept + 1 + kDecimalsKept + 1> number;
        char* end = std::copy_n(integer_.data(), integer_size_, number.data());
        *end++ = '.';
        end = std::copy_n(decimals_.data(), decimal_size_, end);
        if (sticky_) *end++ = '1';
        double value = 0;
        const auto [last, ec] =
            std::from_chars(number.data(), end, value, std::chars_format::fixed);
        if (ec == std::errc::result_out_of_range || value > kLimit) return figures;
    }

    figures.status = AmountStatus::kNone;
    std::copy_n(integer_.data(), integer_size_, figures.integer_digits.data());
    figures.integer_size = integer_size_;
    figures.decimal_size = std::min<std::uint8_t>(decimal_size_, AmountFigures::kDecimalDigits);
    std::copy_n(decimals_.data(), figures.decimal_size, figures.decimal_digits.data());
    return figures;
}

AmountResult AmountReader::Answer() const noexcept {
    return style_ == AmountStyle::kBank ? WriteBankAmountWords(Figures())
                                        : WriteAmountWords(Figures());
}

AmountFigures ParseAmount(std::string_view bytes, AmountStyle style) noexcept {
    AmountReader reader(style);
    reader.Feed(bytes);
    return reader.Figures();
}

AmountResult WriteAmountWords(const AmountFigures& figures) noexcept {
    AmountResult result;
    result.status = figures.status;
    if (figures.status != AmountStatus::kNone) return result;
    WordWriter out(result.buffer());
    if (!figures.integer().empty()) AppendIntegerWords(out, figures.integer());
    const std::string_view decimals = figures.decimals();
    for (std::size_t d = 0; d < decimals.size(); ++d) {
        const auto digit = static_cast<unsigned>(decimals[d] - '0');
        if (digit == 0) continue;  // a zero decimal writes nothing, not even 零
        out.Append(kDigitWords[digit]);
        out.Append(kDecimalWords[d]);
    }
    if (out.at() == result.buffer()) {
        out.Append(kDigitWords[0]);
        out.Append(kYuan);
    }
    // 整 when fewer than two decimals were typed, whatever their values.
    if (decimals.size() < AmountFigures::kDecimalDigits) out.Append(kWhole);
    result.set_size(static_cast<std::size_t>(out.at() - result.buffer()));
    return result;
}

AmountResult WriteBankAmountWords(const AmountFigures& figures) noexcept {
    AmountResult result;
    result.status = figures.status;
    if (figures.status != AmountStatus::kNone) return result;
    WordWriter out(result.buffer());
    const bool yuan = !figures.integer().empty();
    if (yuan) AppendIntegerWords(out, figures.integer());
    // What was typed after the full stop counts by value alone: 1, 1.0 and
    // 1.00 are one amount, and so are 1.5 and 1.50.
    const std::string_view decimals = figures.decimals();
    const auto jiao = static_cast<unsigned>(decimals.size() > 0 ? decimals[0] - '0' : 0);
    const auto fen = static_cast<unsigned>(decimals.size() > 1 ? decimals[1] - '0' : 0);
    if (jiao == 0 && fen == 0) {
        // The amount ends at 元, so nothing can be added after it.
        if (!yuan) {
            out.Append(kDigitWords[0]);
            out.Append(kYuan);
        }
        out.Append(kWhole);
    } else {
        // 元 and a lone 分 are never written side by side, so that no 角 can be
        // slipped in between them.
        if (yuan && jiao == 0) out.Append(kDigitWords[0]);
        if (jiao != 0) {
            out.Append(kDigitWords[jiao]);
            out.Append(kDecimalWords[0]);
        }
        if (fen != 0) {
            out.Append(kDigitWords[fen]);
            out.Append(kDecimalWords[1]);
        }
    }
    result.set_size(static_cast<std::size_t>(out.at() - result.buffer()));
    return result;
}

AmountResult AmountInWordsUtf8(std::string_view bytes) noexcept {
    return WriteAmountWords(ParseAmount(bytes));
}

AmountResult BankAmountInWordsUtf8(std::string_view bytes) noexcept {
    return WriteBankAmountWords(ParseAmount(bytes, AmountStyle::kBank));
}

std::u16string AmountInWords(std::u16string_view text) {
    return InWordsUtf16(text, AmountStyle::kPlain);
}

std::u16string BankAmountInWords(std::u16string_view text) {
    return InWordsUtf16(text, AmountStyle::kBank);
}

}  // namespace morvane

/*
 * Tests a streaming converter by checking that it answers the same whether its input arrives in
 * one read or in many. Convert builds a Converter from Settings and a StringSink, feeds it the
 * input cut by one of kSplits, and then calls Finish; ConvertEverySplit repeats this for every
 * split and requires the same output, failure kind, failure offset and message flag each time. The
 * amount and figures modes answer line or NUL records with values or messages. The case modes must
 * match WholeText, which runs the table's script function over the whole text, for any window
 * size. Invalid UTF-8 stops a run at its first bad byte, and the last test checks every mode in
 * the table against its script function.
 */
#include "cli/convert.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/amount.hpp"
#include "scripts/figures.hpp"
#include "tests/support/support.hpp"

namespace {

using morvane::cli::Converter;
using morvane::cli::Failure;
using morvane::cli::ModeRow;
using morvane::cli::Settings;
using morvane::cli::StringSink;
using morvane::support::Utf16;
using morvane::support::Utf8;

using namespace std::string_literals;

// Looks up a mode row by name; an unknown name is recorded as a test failure that shows the name.
const ModeRow* Mode(std::string_view name) {
    const ModeRow* mode = morvane::cli::FindMode(name);
    EXPECT_NE(nullptr, mode) << name;
    return mode;
}

// Short names for the two amount styles, used as row fields and as arguments to FunctionOf.
constexpr morvane::AmountStyle kPlain = morvane::AmountStyle::kPlain;
constexpr morvane::AmountStyle kBank = morvane::AmountStyle::kBank;

// The library's own messages, held as std::string so that rows can join them with "\n" or "\0"s
// without fixing their wording here.
const std::string kEmpty(morvane::kAmountEmptyMessage);
const std::string kMalformed(morvane::kAmountMalformedMessage);
const std::string kTooLarge(morvane::kAmountTooLargeMessage);

// One run's outcome: the sink's text, the converter's failure, and whether any record was answered
// with a message instead of a value.
struct Converted {
    std::string output;
    Failure failure;
    bool message = false;
};

// Reads of these sizes, repeated; none means one read of everything.
struct Split {
    const char* name;
    std::vector<std::size_t> sizes;
};

// The first split, one read, is the reference for ConvertEverySplit, so it must stay first. Odd
// sizes cut inside characters and line ends: with reads of 3, "12\r\n" arrives as "12\r" and "\n",
// so a CR must wait to learn whether an LF follows it.
const std::vector<Split> kSplits = {
    {"one_read", {}},
    {"bytes", {1}},
    {"pairs", {2}},
    {"threes", {3}},
    {"sevens", {7}},
    {"uneven", {5, 1, 11, 2, 64}},
    {"large_then_small", {4096, 1}},
};

// Feeding stops at the first piece for which Feed returns false. Finish is called only when every
// piece was taken, but the failure and the message flag are read in both cases.
Converted Convert(const Settings& settings, std::string_view input,
                  const std::vector<std::size_t>& sizes) {
    StringSink sink;
    const auto converter = Converter::Create(settings, sink);
    bool running = true;
    for (const std::string_view piece : morvane::support::CutInPieces(input, std::span(sizes))) {
        if (!running) break;
        running = converter->Feed(piece);
    }
    // Finish marks the end of input, and rows such as last_line_without_lf and held_to_the_end
    // depend on it to answer what was still pending.
    if (running) converter->Finish();
    return {sink.text, converter->failure(), converter->answered_with_message()};
}

// Every split gives the same outcome, which is returned.
Converted ConvertEverySplit(const Settings& settings, std::string_view input) {
    // The loop also runs kSplits[0] again, so the reference is compared with a second one-read run
    // of itself.
    const Converted first = Convert(settings, input, kSplits[0].sizes);
    for (const Split& split : kSplits) {
        SCOPED_TRACE(split.name);
        const Converted other = Convert(settings, input, split.sizes);
        EXPECT_EQ(first.output, other.output);
        EXPECT_EQ(first.failure.kind, other.failure.kind);
        EXPECT_EQ(first.failure.offset, other.failure.offset);
        EXPECT_EQ(first.message, other.message);
    }
    return first;
}

// The answer of a mode's function in the script table for one whole text.
std::string WholeText(const ModeRow& mode, std::string_view text) {
    // The oracle for the case modes: UTF-8 is turned into UTF-16, passed through the mode's
    // function, and turned back.
    return Utf8(morvane::cli::FunctionOf(mode).function(Utf16(text)));
}

// ---------------------------------------------------------------- amounts

struct AmountRow {
    const char* name;
    std::string input;
    std::string answers;
    // True when some record's answer is a message; empty_line_between has a single message among
    // values and is still true.
    bool message;
    // With NUL records, each record ends at a NUL and each answer is followed by one. LF and CR
    // are then plain characters, which is why null_keeps_lf_and_cr gets two messages.
    bool null_records = false;
    morvane::AmountStyle style = morvane::AmountStyle::kPlain;
};

// Lets gtest name a failing row by its name instead of printing its bytes.
void PrintTo(const AmountRow& row, std::ostream* os) {
    *os << row.name;
}

class AmountLines : public testing::TestWithParam<AmountRow> {};

// Messages are answers and not failures, so the failure kind must be kNone even for rows whose
// message flag is true.
TEST_P(AmountLines, every_record_gets_one_answer_in_order) {
    const AmountRow& row = GetParam();
    const Converted outcome = ConvertEverySplit(
        {.mode = Mode("amount"), .style = row.style, .null_records = row.null_records}, row.input);
    EXPECT_EQ(row.answers, outcome.output);
    EXPECT_EQ(row.message, outcome.message);
    EXPECT_EQ(Failure::Kind::kNone, outcome.failure.kind);
}

// Row names become test-name suffixes, so each must be unique and contain only letters, digits and
// underscores. For example, "1.05" is 壹元伍分 in the plain style and 壹元零伍分 in the bank style, and "0"
// in bank is 零元整.
INSTANTIATE_TEST_SUITE_P(
    Records, AmountLines,
    testing::Values(
        AmountRow{"in_order", "1\n0.5\n1.05\n", "壹元整\n伍角整\n壹元伍分\n", false},
        AmountRow{"crlf", "12\r\n1.5\r\n", "壹拾贰元整\n壹元伍角整\n", false},
        AmountRow{"last_line_without_lf", "1\n2", "壹元整\n贰元整\n", false},
        AmountRow{"no_bytes_no_line", "", "", false},
        AmountRow{"empty_line", "\n", kEmpty + "\n", true},
        AmountRow{"empty_line_between", "1\n\n2\n", "壹元整\n" + kEmpty + "\n贰元整\n", true},
        AmountRow{"crlf_alone_is_empty", "\r\n", kEmpty + "\n", true},
        // Only a CR right before LF belongs to the line end.
        AmountRow{"cr_at_end_of_input", "12\r", kMalformed + "\n", true},
        AmountRow{"cr_inside", "1\r2\n", kMalformed + "\n", true},
        AmountRow{"two_crs", "12\r\r\n", kMalformed + "\n", true},
        AmountRow{"nul_is_a_character_in_lines", "1\0\n"s, kMalformed + "\n", true},
        AmountRow{"full_width_digits", "１２\n", kMalformed + "\n", true},
        AmountRow{"invalid_utf8_then_amount", "\xFF\xFE\n5\n", kMalformed + "\n伍元整\n", true},
        AmountRow{"too_large", "100000000000\n", kTooLarge + "\n", true},
        AmountRow{"sign", "-5\n", kMalformed + "\n", true},
        AmountRow{"null_records",
                  "1\0"
                  "2"s,
                  "壹元整\0贰元整\0"s, false, true},
        AmountRow{"null_trailing", "5\0"s, "伍元整\0"s, false, true},
        AmountRow{"null_empty_record", "\0"s, kEmpty + "\0"s, true, true},
        AmountRow{"null_keeps_lf_and_cr",
                  "1\n\0"
                  "2\r\0"s,
                  kMalformed + "\0"s + kMalformed + "\0"s, true, true},
        AmountRow{"null_no_bytes", "", "", false, true},
        // Records of any length go through the one reader, cut wherever the
        // reads cut them.
        AmountRow{"eight_digits", "12345678\n", "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元整\n", false},
        AmountRow{"letter_at_end", "123456789a\n5\n", kMalformed + "\n伍元整\n", true},
        AmountRow{"letter_at_start", "a123456789\n5", kMalformed + "\n伍元整\n", true},
        AmountRow{"cr_inside_long", "12345\r6789\n", kMalformed + "\n", true},
        AmountRow{"cr_at_end_of_long_input", "123456789\r", kMalformed + "\n", true},
        AmountRow{"grouped", "5\n1,234,567.89\n6\n",
                  "伍元整\n壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分\n陆元整\n", false},
        AmountRow{"too_large_before_crlf", "123456789012\r\n", kTooLarge + "\n", true},
        AmountRow{"leading_zeros_at_end_of_input", "5\n0000000001.05", "伍元整\n壹元伍分\n", false},
        AmountRow{"null_cr_is_a_character", "123456789\r\0"s, kMalformed + "\0"s, true, true},
        AmountRow{"null_digits",
                  "1\0"
                  "0000000000.5\0"s,
                  "壹元整\0伍角整\0"s, false, true},
        // The bank style reads the same records and writes other words.
        AmountRow{"bank", "1.05\r\n880.00\n1.5\n0", "壹元零伍分\n捌佰捌拾元整\n壹元伍角\n零元整\n",
                  false, false, kBank},
        AmountRow{"bank_messages", "\n1.\n100000000000\n",
                  kEmpty + "\n" + kMalformed + "\n" + kTooLarge + "\n", true, false, kBank},
        AmountRow{"bank_null_records",
                  "10.05\0"
                  "1,000\0"s,
                  "壹拾元零伍分\0壹仟元整\0"s, false, true, kBank}),
    [](const auto& info) { return info.param.name; });

// Words read back, a record at a time, by the same rules of records.
class FiguresLines : public testing::TestWithParam<AmountRow> {};

// Figures mode turns amounts in words into figures with two decimals and reports the first fault
// of a record as a message.
TEST_P(FiguresLines, every_record_gets_one_answer_in_order) {
    const AmountRow& row = GetParam();
    const Converted outcome = ConvertEverySplit(
        {.mode = Mode("figures"), .style = row.style, .null_records = row.null_records}, row.input);
    EXPECT_EQ(row.answers, outcome.output);
    EXPECT_EQ(row.message, outcome.message);
    EXPECT_EQ(Failure::Kind::kNone, outcome.failure.kind);
}

using Status = morvane::FiguresStatus;

// The message of figures mode for `status`.
std::string Said(Status status) {
    // Expected texts are built from the library's messages, so only the choice of status is pinned
    // by the rows.
    return std::string(morvane::FiguresMessage(status));
}

// Worked example: 人民币壹拾亿零壹万圆正 is 壹拾亿 (10 × 10^8 = 1000000000) plus 零壹万 (10000), which gives
// 1000010000.00; the plain style also accepts the 人民币 prefix and 圆正.
INSTANTIATE_TEST_SUITE_P(
    Records, FiguresLines,
    testing::Values(
        AmountRow{"in_order", "壹元伍分\n壹元伍角整\n零元整\n人民币壹拾亿零壹万圆正\n",
                  "1.05\n1.50\n0.00\n1000010000.00\n", false},
        AmountRow{"crlf", "壹元整\r\n伍角\r\n", "1.00\n0.50\n", false},
        AmountRow{"last_line_without_lf", "壹元\n拾伍元整", "1.00\n15.00\n", false},
        AmountRow{"no_bytes_no_line", "", "", false},
        AmountRow{"empty_line", "壹元\n\n", "1.00\n" + Said(Status::kEmpty) + "\n", true},
        AmountRow{"crlf_alone_is_empty", "\r\n", Said(Status::kEmpty) + "\n", true},
        // Only a CR right before LF belongs to the line end.
        AmountRow{"cr_at_end_of_input", "壹元整\r", Said(Status::kUnknownCharacter) + "\n", true},
        AmountRow{"cr_inside", "壹元\r整\n", Said(Status::kUnknownCharacter) + "\n", true},
        AmountRow{"space", "壹元整 \n", Said(Status::kUnknownCharacter) + "\n", true},
        AmountRow{"invalid_utf8_then_words", "壹\xE5\x85\n壹元\n",
                  Said(Status::kUnknownCharacter) + "\n1.00\n", true},
        AmountRow{"figures_are_no_words", "1.05\n", Said(Status::kUnknownCharacter) + "\n", true},
        AmountRow{"each_fault_its_message", "壹元伍\n壹佰伍元\n壹仟亿元整\n",
                  Said(Status::kDigitWithoutUnit) + "\n" + Said(Status::kMissingZero) + "\n" +
                      Said(Status::kTooLarge) + "\n",
                  true},
        // However long a record, it is read in bounded memory, and what
        // follows its first fault costs nothing.
        AmountRow{"long_record",
                  "壹元整" +
                      [] {
                          std::string wholes;
                          // 100000 extra 整 of three bytes each make a record of about 300 KB; it
                          // still gets one message, and the next record 伍分 is answered 0.05.
                          for (int i = 0; i < 100000; ++i) wholes += "整";
                          return wholes;
                      }() +
                      "\n伍分\n",
                  Said(Status::kMisplacedWhole) + "\n0.05\n", true},
        AmountRow{"null_records",
                  "壹元\0"
                  "伍角\0"s,
                  "1.00\0"
                  "0.50\0"s,
                  false, true},
        AmountRow{"null_keeps_lf_and_cr",
                  "壹元\n\0"
                  "壹元\r\0"s,
                  Said(Status::kUnknownCharacter) + "\0"s + Said(Status::kUnknownCharacter) + "\0"s,
                  true, true},
        AmountRow{"null_last_record_without_nul", "壹元\0伍分"s,
                  "1.00\0"
                  "0.05\0"s,
                  false, true},
        // The bank style reads what banks accept and names the rule for the rest.
        AmountRow{"bank", "壹元零伍分\n壹元整\n壹元伍角\n壹仟陆佰捌拾元叁角贰分\n",
                  "1.05\n1.00\n1.50\n1680.32\n", false, false, kBank},
        AmountRow{"bank_rules", "壹元伍分\n壹元\n拾元整\n壹元零伍分整\n",
                  Said(Status::kBankZeroBeforeFen) + "\n" + Said(Status::kBankWholeAfterYuan) +
                      "\n" + Said(Status::kBankTenWithoutOne) + "\n" +
                      Said(Status::kWholeAfterFen) + "\n",
                  true, false, kBank},
        AmountRow{"plain_reads_what_bank_refuses", "壹元伍分\n壹元\n拾元整\n",
                  "1.05\n1.00\n10.00\n", false}),
    [](const auto& info) { return info.param.name; });

// AppendRecordAnswer appends the answer to `out` with no separator and returns true only when that
// answer is a message.
TEST(record_answer, marks_messages_only) {
    using morvane::cli::AppendRecordAnswer;
    using morvane::cli::FunctionOf;
    std::string out;
    const ModeRow& amount = *Mode("amount");
    // 6543219870.12 reads as 65亿, 4321万 and 9870元 with 1角2分.
    EXPECT_FALSE(AppendRecordAnswer(FunctionOf(amount), "6543219870.12", out));
    EXPECT_EQ("陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分", out);
    // Empty text, letters, a third decimal, a valid three-byte character that is no figure, and a
    // lone invalid byte each get a message in both styles.
    for (const char* text : {"", "abc", "99999999999.991", "\xE4\xB8\xAD", "\xFF"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(AppendRecordAnswer(FunctionOf(amount), text, out));
        EXPECT_TRUE(AppendRecordAnswer(FunctionOf(amount, kBank), text, out));
    }
    // Cleared so that the next two value answers, 壹元整 and then 1.00, can be checked as one joined
    // string.
    out.clear();
    EXPECT_FALSE(AppendRecordAnswer(FunctionOf(amount, kBank), "1.00", out));
    const ModeRow& figures = *Mode("figures");
    EXPECT_FALSE(AppendRecordAnswer(FunctionOf(figures), "壹元", out));
    EXPECT_EQ("壹元整1.00", out);
    // In bank figures, 壹元 without 整 breaks a bank rule (kBankWholeAfterYuan in the bank_rules
    // row), so it is a message.
    EXPECT_TRUE(AppendRecordAnswer(FunctionOf(figures, kBank), "壹元", out));
    // The LF of a whole record is not stripped here, so it counts as an unknown character.
    EXPECT_TRUE(AppendRecordAnswer(FunctionOf(figures), "壹元\n", out));
}

// ------------------------------------------------------------ letter case

const char* const kCaseModes[] = {"upper", "lower", "capitalize"};

struct TextRow {
    const char* name;
    std::string text;
};

void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class CaseText : public testing::TestWithParam<TextRow> {};

// Mapped a piece at a time, in small windows and any reads, the text gets
// exactly the answer for the whole text; text held back beyond a small window
// goes through a temporary file.
TEST_P(CaseText, in_pieces_equals_whole_text) {
    const std::string& text = GetParam().text;
    for (const char* name : kCaseModes) {
        // 512 << 10 is 524288 bytes, larger than any row here; the small windows make Σ and other
        // text wait past the window's end.
        for (const std::size_t window : {8, 16, 64, 512 << 10}) {
            SCOPED_TRACE(testing::Message() << name << " window " << window);
            const Converted outcome =
                ConvertEverySplit({.mode = Mode(name), .window = window}, text);
            EXPECT_EQ(WholeText(*Mode(name), text), outcome.output);
            EXPECT_EQ(Failure::Kind::kNone, outcome.failure.kind);
        }
    }
}

// 100 apostrophes, more than the 8, 16 and 64 byte windows, sit between Σ and the letter or space
// that decides its lower form.
const std::string kApostrophes(100, '\'');

// For example, a lone Σ at the end of ΟΔΟΣ lowers to ς, while Σ before another letter lowers to σ;
// ΟΔΟΣ1ΣΑ tests that a digit breaks the context.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaseText,
    testing::Values(
        TextRow{"ascii", "hello world, the QUICK brown fox  jumps\n  over\tthe lazy DOG "},
        TextRow{"leading_space", " hello world"}, TextRow{"two_leading_spaces", "  hello wORLD"},
        TextRow{"trailing_spaces", "hello   "},
        // Final sigma looks at the letters around it, past apostrophes and
        // full stops but not past digits or spaces.
        TextRow{"final_sigma", "ΟΔΟΣ ΣΑ ΟΔΟΣ. ΟΔΟΣ1ΣΑ Σ ΑΣ'Σ ΑΣ'Α ΣΣ"},
        TextRow{"chinese_without_spaces", "中文中文中文ABC中文ΟΔΟΣ中文ΣΑ中文中文中文中文"},
        TextRow{"longer_capitals", "straße ßtraße ﬁne ŉ ǰ ΐ"},
        TextRow{"outside_bmp", "\U00010428\U00010400 abc \U00010400x"},
        TextRow{"ascii_and_accents", "abc déf ghi ÉCOLE x y z École ab cd ef gh ÀB"},
        TextRow{"space_at_piece_ends", "éé aaaaaaaaaaaaa éé aaaaaaaaaaa a éé"},
        TextRow{"embedded_nul", "a\0b c\0 d"s}, TextRow{"only_spaces", "    "},
        TextRow{"crlf", "one\r\ntwo\r\n"}, TextRow{"empty", ""},
        // No place to cut where a mapping looks across nothing.
        TextRow{"no_boundary",
                [] {
                    std::string text;
                    // Each group holds a two-byte, a one-byte, a four-byte and a two-byte
                    // character, 9 bytes in all, 360 bytes over 40 groups, with no space to cut
                    // at.
                    for (int i = 0; i < 40; ++i) text += "Éa\U00010400Σ";
                    return text;
                }()},
        // The issue of a window cut blind, in small windows.
        TextRow{"sigma_then_letter_after_window", std::string(14, 'a') + "Σa"},
        TextRow{"sigma_at_end_after_window", std::string(16, 'a') + "Σ"},
        TextRow{"sigma_after_apostrophes", std::string("a").append(15, '\'') + "Σ"},
        // A Σ whose context is decided only far beyond the window.
        TextRow{"held_then_letter", "aΣ" + kApostrophes + "b"},
        TextRow{"held_then_space", "aΣ" + kApostrophes + " b"},
        TextRow{"held_to_the_end", "aΣ" + kApostrophes},
        TextRow{"held_twice", "aΣ" + kApostrophes + "Σ" + kApostrophes + "ΣΣ" + kApostrophes},
        TextRow{"held_combining", "ΟΔΟΣ" +
                                      [] {
                                          std::string marks;
                                          // Each pair is 2 + 4 = 6 bytes, so 300 bytes of marks
                                          // lie between Σ and Α; only Α tells whether Σ ends the
                                          // word.
                                          for (int i = 0; i < 50; ++i) marks += "\u0301\U0001D167";
                                          return marks;
                                      }() +
                                      "Α"}),
    [](const auto& info) { return info.param.name; });

// The cases that went wrong when a window of 512 KiB was cut blind, through the
// real window, in one read, in reads of a pipe's 64 KiB, and in odd reads.
TEST(case_window, final_sigma_is_exact_at_any_length) {
    // 524288 bytes is 512 KiB. In the first case Σ takes bytes 524286 and 524287, so the letter
    // after it falls just past the window and gives σ. In the second case Σ begins at byte 524288
    // and ends the text, giving ς. In the third, Σ follows 'a' across 524287 apostrophes. In the
    // fourth, 2 << 20 apostrophes (2 MiB) lie before b.
    const struct {
        std::string text;
        std::string ending;  // of the lower case
    } cases[] = {
        {std::string(524286, 'a') + "Σa", "aσa"},
        {std::string(524288, 'a') + "Σ", "aς"},
        {std::string("a").append(524287, '\'') + "Σ", "'ς"},
        {std::string("aΣ").append(2 << 20, '\'') + "b", "'b"},
    };
    for (const auto& [text, ending] : cases) {
        for (const std::vector<std::size_t>& sizes :
             {std::vector<std::size_t>{}, {65536}, {65535, 7, 100003}}) {
            SCOPED_TRACE(testing::Message() << text.size() << " bytes in reads of "
                                            << (sizes.empty() ? text.size() : sizes[0]));
            const Converted lower = Convert({.mode = Mode("lower")}, text, sizes);
            // ASSERT ends this case at a failure, because the output checks that follow would mean
            // nothing after a stopped run.
            ASSERT_EQ(Failure::Kind::kNone, lower.failure.kind);
            EXPECT_TRUE(lower.output.ends_with(ending));
            EXPECT_EQ(WholeText(*Mode("lower"), text), lower.output);
            const Converted capitalized = Convert({.mode = Mode("capitalize")}, text, sizes);
            EXPECT_EQ(WholeText(*Mode("capitalize"), text), capitalized.output);
        }
    }
}

// Text held back goes to a temporary file only past the window; when it can't,
// the run stops with the reason instead of answering wrongly. Upper case never
// waits, and never needs the file.
TEST(case_window, held_text_that_cannot_be_kept_stops_the_run) {
    // 3 bytes of "aΣ", 100 apostrophes and "b" give 104 bytes, more than the 16-byte window.
    const std::string text = "aΣ" + kApostrophes + "b";
    const Settings nowhere{
        .mode = Mode("lower"), .window = 16, .temporary_directory = "/nonexistent/morvane"};
    const Converted stopped = Convert(nowhere, text, {});
    // The temporary file cannot be made in a directory that doesn't exist, so the run reports
    // kHoldBack with the system's ENOENT.
    EXPECT_EQ(Failure::Kind::kHoldBack, stopped.failure.kind);
    EXPECT_EQ(ENOENT, stopped.failure.error);
    // What was written before the stop is a prefix of the right answer; nothing wrong was written.
    EXPECT_TRUE(WholeText(*Mode("lower"), text).starts_with(stopped.output));

    Settings in_memory = nowhere;
    // A 512-byte window holds all 104 bytes, so no temporary file is needed and the answer is
    // complete.
    in_memory.window = 512;
    EXPECT_EQ(WholeText(*Mode("lower"), text), Convert(in_memory, text, {}).output);
    Settings upper = nowhere;
    upper.mode = Mode("upper");
    EXPECT_EQ(WholeText(*Mode("upper"), text), Convert(upper, text, {}).output);
}

TEST(case_records, each_null_record_is_a_text_of_its_own) {
    // The record "aΣ" plus apostrophes ends at its NUL, so its Σ is final and becomes ς. The empty
    // record between two NULs is answered as empty, and the last record, "Σ" with no NUL, is given
    // one.
    const std::string input = "hello world\0ΟΔΟΣ\0 x\0\0last\0aΣ"s + kApostrophes + "\0Σ"s;
    const Converted outcome =
        ConvertEverySplit({.mode = Mode("capitalize"), .null_records = true, .window = 16}, input);
    EXPECT_EQ("Hello World\0Οδος\0 x\0\0Last\0Aς"s + kApostrophes + "\0Σ\0"s, outcome.output);
}

// An empty input gives no record at all, and "a\0" gives one record, with no empty record after
// the final NUL.
TEST(case_records, no_record_without_bytes) {
    EXPECT_EQ("", ConvertEverySplit({.mode = Mode("upper"), .null_records = true}, "").output);
    EXPECT_EQ("A\0"s,
              ConvertEverySplit({.mode = Mode("upper"), .null_records = true}, "a\0"s).output);
}

// One input that stops on invalid UTF-8, with the bad byte's offset and the output expected before
// it.
struct InvalidRow {
    const char* name;
    const char* mode;
    std::string input;
    std::uint64_t offset;  // in the whole input
    std::string answer;    // of what comes before
    bool null_records = false;
};

void PrintTo(const InvalidRow& row, std::ostream* os) {
    *os << row.name;
}

class CaseInvalid : public testing::TestWithParam<InvalidRow> {};

// Invalid UTF-8 stops the run at its first bad byte; what comes before it is
// answered as if the text ended there.
TEST_P(CaseInvalid, stops_at_first_bad_byte) {
    const InvalidRow& row = GetParam();
    // A small window, so that held text takes part, and the 512 KiB window.
    for (const std::size_t window : {16, 512 << 10}) {
        SCOPED_TRACE(window);
        const Converted outcome = ConvertEverySplit(
            {.mode = Mode(row.mode), .null_records = row.null_records, .window = window},
            row.input);
        EXPECT_EQ(Failure::Kind::kInvalidUtf8, outcome.failure.kind);
        EXPECT_EQ(row.offset, outcome.failure.offset);
        EXPECT_EQ(row.answer, outcome.output);
    }
}

// 36 bytes, three times "hello world ", so after_many_pieces finds its bad byte at offset 36.
const std::string kWords = "hello world hello world hello world ";

// held_sigma_before_bad_byte stops at 3 + 100 = 103, and the bad byte ends the text, so Σ becomes
// ς. In in_later_record the offset 4 counts the first record and its NUL. In cut_short_by_nul the
// run stops at the incomplete character, so no NUL is written after AB.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CaseInvalid,
    testing::Values(InvalidRow{"first_byte", "upper",
                               "\x80"
                               "abc",
                               0, ""},
                    InvalidRow{"overlong", "upper", "ab\xC0\x80", 2, "AB"},
                    InvalidRow{"surrogate", "upper", "ab\xED\xA0\x80", 2, "AB"},
                    InvalidRow{"above_max", "upper", "ab\xF4\x90\x80\x80", 2, "AB"},
                    InvalidRow{"cut_short_by_end", "upper", "ab\xE4\xB8", 2, "AB"},
                    InvalidRow{"cut_short_by_ascii", "upper", "ab\xE4\xB8 cd", 2, "AB"},
                    InvalidRow{"sigma_before_bad_byte_ends_text", "lower", "ΟΔΟΣ\xFF", 8, "οδος"},
                    InvalidRow{"held_sigma_before_bad_byte", "lower", "aΣ" + kApostrophes + "\xFF",
                               103, "aς" + kApostrophes},
                    InvalidRow{"after_many_pieces", "capitalize", kWords + "\xFF" + kWords, 36,
                               "Hello World Hello World Hello World "},
                    InvalidRow{"in_later_record", "upper", "ab\0c\xFF"s, 4, "AB\0C"s, true},
                    InvalidRow{"cut_short_by_nul", "upper", "ab\xC3\0"s, 2, "AB", true}),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------------ table

// Every mode runs its script function in each of its styles; through the
// converter the text gets what that function gives it, amounts and amounts in
// words as records of their own.
TEST(modes, each_runs_its_script_function) {
    // The bank style is tried only for modes that TakesStyle accepts.
    for (const ModeRow& mode : morvane::cli::kModes) {
        for (const morvane::AmountStyle style : {kPlain, kBank}) {
            if (style == kBank && !morvane::cli::TakesStyle(mode)) continue;
            SCOPED_TRACE(testing::Message() << mode.name << (style == kBank ? " bank" : ""));
            const morvane::NamedFunction* function = &morvane::cli::FunctionOf(mode, style);
            // The function's conversion name and style must equal the row's name and the style
            // asked for.
            EXPECT_EQ(mode.name, function->conversion);
            EXPECT_EQ(style, function->style);
            // The script knows the row by its function's name, as the window
            // runs it.
            EXPECT_EQ(function, morvane::ScriptOf(function->script).Find(function->name));
            // One way of running on UTF-8.
            EXPECT_EQ(1, (function->amount_writer != nullptr) +
                             (function->case_mapping.map != nullptr) + function->reads_figures);
            // Every mode gets every text, including the ones it answers with a message, so that
            // messages must also match the function's own.
            for (const std::string text :
                 {"1,234.05", "Hello ΟΔΟΣ wORLD", "壹仟贰佰叁拾肆元零伍分", "壹元伍分", "1.00"}) {
                // Record modes end a record that lacks a terminator with an LF, so that LF is
                // added to the function's answer.
                const bool record = morvane::cli::AnswersRecords(*function);
                EXPECT_EQ(Utf8(function->function(Utf16(text))) + (record ? "\n" : ""),
                          ConvertEverySplit({.mode = &mode, .style = style}, text).output);
            }
        }
    }
}

}  // namespace

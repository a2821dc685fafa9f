// The eight commands, run on fake boxes, clipboard and message box.
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/support.hpp"
#include "tests/ui_core/fakes.hpp"
#include "ui/commands.hpp"
#include "ui/text.hpp"

namespace {

using morvane::AmountStyle;
using morvane::CommandOutcome;
using morvane::Control;
using morvane::testing::FakeWindow;

// The words box's starting text, which FakeWindow copies from its control row; the last copy case
// below uses it as a text far longer than one byte.
const std::u16string kInitialWords = u"工具简介:\n通过本工具可以实现人民币数字大写转换";

// One row of the table: the button clicked with `style`, the box that gets `input`, and the box
// that must then hold `answer`. For the letter-case commands, source and target are the same box.
struct ConvertCase {
    const char* name;
    Control button;
    AmountStyle style;
    Control source;
    std::u16string_view input;
    Control target;
    std::u16string_view answer;
};

// gtest calls this overload to name a parameter in failure output, so a failing row shows its
// `name` and not the struct's bytes.
void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << c.name;
}

class Convert : public testing::TestWithParam<ConvertCase> {};

// Each row runs in a fresh window. It checks that the answer lands in the target in exactly one
// write. When the target differs from the source, the source keeps its input and is never written.
// No row may show a message or touch the clipboard.
TEST_P(Convert, writes_the_answer_into_the_target_box) {
    const ConvertCase& c = GetParam();
    FakeWindow window;
    window.Box(c.source).text = c.input;
    const std::u16string words_before = window.Box(Control::kWordsBox).text;

    // Click puts `c.style` into the command's context. Only the amount conversion reads it; rows
    // such as "upper, bank style" show the letter-case commands ignore it.
    EXPECT_EQ(CommandOutcome::kDone, window.Click(c.button, c.style));
    // The answer replaces the whole text in one write.
    ASSERT_EQ(1U, window.Box(c.target).writes.size());
    EXPECT_EQ(c.answer, window.Box(c.target).text);
    // Skipped for the letter-case commands, whose answer overwrites the input in the same box.
    if (c.source != c.target) {
        EXPECT_EQ(c.input, window.Box(c.source).text);
        EXPECT_TRUE(window.Box(c.source).writes.empty());
    }
    EXPECT_TRUE(window.messages.shown.empty());
    EXPECT_TRUE(window.clipboard.offered.empty());
}

constexpr Control kAmount = Control::kAmountBox;
constexpr Control kWords = Control::kWordsBox;
constexpr Control kEnglish = Control::kEnglishBox;
constexpr Control kToWords = Control::kConvertAmountButton;
constexpr AmountStyle kPlain = AmountStyle::kPlain;
constexpr AmountStyle kBank = AmountStyle::kBank;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Commands, Convert, testing::Values(
    ConvertCase{"amount",              kToWords, kPlain, kAmount, u"6543219870.12", kWords, u"陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分"},
    ConvertCase{"amount, plain",       kToWords, kPlain, kAmount, u"1.05",          kWords, u"壹元伍分"},
    ConvertCase{"amount, bank",        kToWords, kBank,  kAmount, u"1.05",          kWords, u"壹元零伍分"},
    ConvertCase{"empty amount",        kToWords, kPlain, kAmount, u"",              kWords, u"转换内容不能为空!"},
    ConvertCase{"line break",          kToWords, kPlain, kAmount, u"12\n",          kWords, u"输入有误,请输入小数点和纯数字!"},
    ConvertCase{"too large",           kToWords, kBank,  kAmount, u"100000000000",  kWords, u"对不起,你输入的数字太大了!最大数字为99999999999.99！"},
    ConvertCase{"upper",               Control::kUpperCaseButton,  kPlain, kEnglish, u"Hello wORLD\nstraße", kEnglish, u"HELLO WORLD\nSTRASSE"},
    ConvertCase{"lower",               Control::kLowerCaseButton,  kPlain, kEnglish, u"Hello wORLD\nΣΑΣ",    kEnglish, u"hello world\nσας"},
    ConvertCase{"first letters",       Control::kCapitalizeButton, kPlain, kEnglish, u"hello wORLD\nnew  line", kEnglish, u"Hello World\nnew  Line"},
    // The style is the amount's alone: the letter case has only the one.
    ConvertCase{"upper, bank style",   Control::kUpperCaseButton,  kBank,  kEnglish, u"ab c",  kEnglish, u"AB C"},
    ConvertCase{"first letters, bank", Control::kCapitalizeButton, kBank,  kEnglish, u"ab c",  kEnglish, u"Ab C"},
    ConvertCase{"upper, empty",        Control::kUpperCaseButton,  kPlain, kEnglish, u"",      kEnglish, u""},
    ConvertCase{"lower, empty",        Control::kLowerCaseButton,  kPlain, kEnglish, u"",      kEnglish, u""}));
// clang-format on

TEST(Copy, confirms_only_text_longer_than_one_byte) {
    // `confirmed` says whether CopiedMessage must follow. The clipboard gets the text in every
    // case.
    struct Case {
        Control button;
        Control box;
        std::u16string_view text;
        bool confirmed;
    };
    constexpr Control kCopyWords = Control::kCopyWordsButton;
    constexpr Control kCopyEnglish = Control::kCopyEnglishButton;
    // Bytes in UTF-8: the threshold is a length above one byte, not a text
    // that is merely not empty.
    for (const Case& c :
         {Case{kCopyWords, kWords, u"", false}, Case{kCopyWords, kWords, u"7", false},
          Case{kCopyWords, kWords, u"\n", false}, Case{kCopyWords, kWords, u"ab", true},
          Case{kCopyWords, kWords, u"é", true}, Case{kCopyWords, kWords, u"壹", true},
          Case{kCopyEnglish, kEnglish, u"a", false},
          Case{kCopyEnglish, kEnglish, u"a\u00A0b", true},
          Case{kCopyWords, kWords, kInitialWords, true}}) {
        // A new window for each case, so the clipboard, message and write counts start empty.
        FakeWindow window;
        window.Box(c.box).text = c.text;
        SCOPED_TRACE(morvane::support::Utf8(c.text));
        EXPECT_EQ(CommandOutcome::kDone, window.Click(c.button));
        // Even a text too short to confirm is offered once. The fake clipboard accepts by default,
        // so `held` becomes the text.
        ASSERT_EQ(1U, window.clipboard.offered.size());
        EXPECT_EQ(c.text, window.clipboard.held);
        ASSERT_EQ(c.confirmed ? 1U : 0U, window.messages.shown.size());
        if (c.confirmed) {
            EXPECT_EQ(morvane::CopiedMessage(), window.messages.shown.front());
        }
        // Copying changes no box.
        for (const Control box : {kAmount, kWords, kEnglish}) {
            EXPECT_TRUE(window.Box(box).writes.empty());
        }
    }
}

// With the clipboard refusing, both copies are still offered. `held` keeps its previous text. No
// confirmation appears, even though the words box starts with kInitialWords, which is long enough
// to be confirmed otherwise.
TEST(Copy, refused_by_the_clipboard_shows_nothing) {
    FakeWindow window;
    window.clipboard.accepts = false;
    EXPECT_EQ(CommandOutcome::kDone, window.Click(Control::kCopyWordsButton));
    EXPECT_EQ(CommandOutcome::kDone, window.Click(Control::kCopyEnglishButton));
    EXPECT_EQ(2U, window.clipboard.offered.size());
    EXPECT_EQ(u"held before", window.clipboard.held);
    EXPECT_TRUE(window.messages.shown.empty());
}

// after_read runs after Read has taken its copy. So the clipboard gets the old text, and the
// second read sees the changed text.
TEST(Copy, confirms_by_the_box_as_it_is_after_copying) {
    // The box is read again once the clipboard holds the text: a box that
    // changed meanwhile decides by what it holds then.
    FakeWindow window;
    morvane::testing::FakeBox& words = window.Box(kWords);
    words.text = u"壹元";
    words.after_read = [&] { words.text = u"7"; };
    EXPECT_EQ(CommandOutcome::kDone, window.Click(Control::kCopyWordsButton));
    EXPECT_EQ(u"壹元", window.clipboard.held);
    // Two reads: one for the clipboard, one for the length check. The second read sees "7", 1
    // byte, so no message.
    EXPECT_EQ(2, words.reads);
    EXPECT_TRUE(window.messages.shown.empty());

    // The reverse case: "a" is copied, the box becomes "ab" (2 bytes), and the confirmation is
    // shown.
    FakeWindow grown;
    morvane::testing::FakeBox& english = grown.Box(kEnglish);
    english.text = u"a";
    english.after_read = [&] { english.text = u"ab"; };
    EXPECT_EQ(CommandOutcome::kDone, grown.Click(Control::kCopyEnglishButton));
    EXPECT_EQ(u"a", grown.clipboard.held);
    EXPECT_EQ(1U, grown.messages.shown.size());
}

TEST(Copy, confirms_by_the_length_the_window_measures) {
    // A window measures in its system's encoding: Windows in the ANSI code
    // page, where a character outside it is one '?' and a line break the two
    // bytes of CR LF. Stand-ins count one byte for every UTF-16 unit, and
    // two for a line break.
    const auto measure = [](std::u16string_view text) noexcept {
        // One byte per UTF-16 unit: "😀" counts 2 (a surrogate pair) and "壹" counts 1, where UTF-8
        // would give 4 and 3.
        std::size_t bytes = text.size();
        // One extra byte per line break, so "\n" counts 2 and is confirmed, while "7" stays at 1.
        for (const char16_t c : text) bytes += c == u'\n' ? 1 : 0;
        return bytes;
    };
    struct Case {
        std::u16string_view text;
        bool confirmed;
    };
    for (const Case& c : {Case{u"😀", true}, Case{u"壹", false}, Case{u"\n", true},
                          Case{u"7", false}, Case{u"", false}, Case{u"ab", true}}) {
        FakeWindow window;
        window.Box(kWords).text = c.text;
        SCOPED_TRACE(morvane::support::Utf8(c.text));
        // The context is built by hand with `measure` in place of Utf8Length. Its remaining
        // members are left to their defaults.
        EXPECT_EQ(CommandOutcome::kDone,
                  RunCommand(*morvane::CommandOf(Control::kCopyWordsButton),
                             {window.boxes, window.clipboard, window.messages, AmountStyle::kPlain,
                              measure}));
        EXPECT_EQ(c.text, window.clipboard.held);
        EXPECT_EQ(c.confirmed ? 1U : 0U, window.messages.shown.size());
    }
}

// Each clear button is checked in its own fresh window, once with a place for changes and once
// without.
TEST(Clear, empties_its_box_only_and_reads_it_only_to_keep_the_change) {
    for (const auto& [button, emptied] : {std::pair{Control::kClearWordsButton, kWords},
                                          std::pair{Control::kClearEnglishButton, kEnglish}}) {
        FakeWindow window;
        EXPECT_EQ(CommandOutcome::kDone, window.Click(button));
        // Read once, for the text that Ctrl+Z on the button brings back.
        EXPECT_EQ(morvane::RowOf(emptied).text, window.changes.done.at(0).before);
        for (const Control box : {kAmount, kWords, kEnglish}) {
            // Only the emptied box is read, and exactly once. The other two boxes are never read.
            EXPECT_EQ(box == emptied ? 1 : 0, window.Box(box).reads);
            if (box == emptied) {
                // Exactly one write, the empty text. The other boxes keep their row texts.
                EXPECT_EQ(std::vector<std::u16string>{u""}, window.Box(box).writes);
            } else {
                EXPECT_EQ(morvane::RowOf(box).text, window.Box(box).text);
            }
        }
        EXPECT_TRUE(window.clipboard.offered.empty());
        EXPECT_TRUE(window.messages.shown.empty());

        // Without a place to keep changes, as a window that keeps none runs
        // it, the box is not read at all.
        FakeWindow plain;
        // Clearing a copy of the window's context with `changes` set to null. The command then has
        // no change to record, so it writes the empty text without reading first.
        morvane::CommandContext context = plain.Context();
        context.changes = nullptr;
        EXPECT_EQ(CommandOutcome::kDone, morvane::RunCommand(*morvane::CommandOf(button), context));
        EXPECT_EQ(0, plain.Box(emptied).reads);
        EXPECT_EQ(u"", plain.Box(emptied).text);
    }
}

// The amount box starts as "6543219870.12". Converting twice writes the same words and never
// alters the amount.
TEST(Commands, running_twice_gives_the_same) {
    FakeWindow window;
    EXPECT_EQ(CommandOutcome::kDone, window.Click(kToWords));
    const std::u16string once = window.Box(kWords).text;
    EXPECT_EQ(CommandOutcome::kDone, window.Click(kToWords));
    EXPECT_EQ(once, window.Box(kWords).text);
    EXPECT_EQ(u"6543219870.12", window.Box(kAmount).text);
}

// Each box's after_read throws, so Read never returns its text. This covers one command each for
// conversion, copying and letter case. Each must return kOutOfMemory and show exactly one
// OutOfMemoryMessage. It must offer nothing to the clipboard and write no box.
TEST(Commands, box_out_of_memory_ends_with_the_report) {
    // A box that can't give its text: no conversion, no copy, and the report.
    for (const Control button : {kToWords, Control::kCopyWordsButton, Control::kLowerCaseButton}) {
        FakeWindow window;
        window.Box(kAmount).after_read = [] { throw std::bad_alloc(); };
        window.Box(kWords).after_read = [] { throw std::bad_alloc(); };
        window.Box(kEnglish).after_read = [] { throw std::bad_alloc(); };
        EXPECT_EQ(CommandOutcome::kOutOfMemory, window.Click(button));
        EXPECT_EQ(std::vector{morvane::OutOfMemoryMessage()}, window.messages.shown);
        EXPECT_TRUE(window.clipboard.offered.empty());
        for (const Control box : {kAmount, kWords, kEnglish}) {
            EXPECT_TRUE(window.Box(box).writes.empty());
        }
    }
}

// The report itself throws bad_alloc from Show. The click still returns kOutOfMemory instead of
// letting the exception out, and the words box stays unwritten.
TEST(Commands, out_of_memory_without_room_for_the_report_still_ends) {
    FakeWindow window;
    window.Box(kAmount).after_read = [] { throw std::bad_alloc(); };
    window.messages.out_of_memory = true;
    EXPECT_EQ(CommandOutcome::kOutOfMemory, window.Click(kToWords));
    EXPECT_TRUE(window.Box(kWords).writes.empty());
}

// The byte counts: ASCII is 1 each, "é" is 2, each CJK character is 3 (6 for two), and a surrogate
// pair is 4.
TEST(Utf8Length, counts_bytes_as_written) {
    using morvane::Utf8Length;
    EXPECT_EQ(0U, Utf8Length(u""));
    EXPECT_EQ(3U, Utf8Length(u"ab\n"));
    EXPECT_EQ(2U, Utf8Length(u"é"));
    EXPECT_EQ(6U, Utf8Length(u"壹元"));
    EXPECT_EQ(4U, Utf8Length(u"\U0001F600"));
    // A lone surrogate is written as U+FFFD; so is one of a reversed pair.
    EXPECT_EQ(3U, Utf8Length(std::u16string(1, char16_t{0xD800})));
    EXPECT_EQ(6U, Utf8Length(std::u16string{char16_t{0xDC00}, char16_t{0xD800}}));
    EXPECT_EQ(4U, Utf8Length(std::u16string{char16_t{0xD800}, u'a'}));
}

}  // namespace

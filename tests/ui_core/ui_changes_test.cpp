// Taking back what a command changed, with the focus still on its button; the
// words of the last 按钮1 following the style picked after it; and the style
// choice as it is kept, can't be kept, or is changed by another window.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui_core/fakes.hpp"
#include "ui/changes.hpp"
#include "ui/commands.hpp"
#include "ui/settings.hpp"

namespace {

using morvane::AmountStyle;
using morvane::CommandChanges;
using morvane::CommandOutcome;
using morvane::Control;
using morvane::testing::FakeWindow;

constexpr Control kAmount = Control::kAmountBox;
constexpr Control kWords = Control::kWordsBox;
constexpr Control kEnglish = Control::kEnglishBox;
const std::u16string kInitialWords = u"工具简介:\n通过本工具可以实现人民币数字大写转换";

TEST(Undo, takes_back_each_command_in_turn_and_redo_makes_it_again) {
    FakeWindow window;
    window.Box(kEnglish).text = u"Dear Sir";
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kUpperCaseButton));
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kCapitalizeButton));
    window.Box(kAmount).text = u"1.5";
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kConvertAmountButton));
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kClearEnglishButton));

    // Newest first, each in the box it changed.
    struct Step {
        std::u16string english;
        std::u16string words;
    };
    const std::vector<Step> back = {{u"Dear Sir", u"壹元伍角整"},
                                    {u"Dear Sir", kInitialWords},
                                    {u"DEAR SIR", kInitialWords},
                                    {u"Dear Sir", kInitialWords}};
    for (const Step& step : back) {
        ASSERT_EQ(CommandOutcome::kDone, window.Undo());
        EXPECT_EQ(step.english, window.Box(kEnglish).text);
        EXPECT_EQ(step.words, window.Box(kWords).text);
    }
    // Nothing further back: the texts the window started with stay.
    const std::size_t english_writes = window.Box(kEnglish).writes.size();
    EXPECT_EQ(CommandOutcome::kDone, window.Undo());
    EXPECT_EQ(english_writes, window.Box(kEnglish).writes.size());
    EXPECT_EQ(u"Dear Sir", window.Box(kEnglish).text);

    for (auto step = back.rbegin() + 1; step != back.rend(); ++step) {
        ASSERT_EQ(CommandOutcome::kDone, window.Redo());
        EXPECT_EQ(step->english, window.Box(kEnglish).text);
        EXPECT_EQ(step->words, window.Box(kWords).text);
    }
    ASSERT_EQ(CommandOutcome::kDone, window.Redo());
    EXPECT_EQ(u"", window.Box(kEnglish).text);
    EXPECT_EQ(CommandOutcome::kDone, window.Redo());
    EXPECT_EQ(u"", window.Box(kEnglish).text);
    EXPECT_TRUE(window.messages.shown.empty());
    EXPECT_TRUE(window.clipboard.offered.empty());
}

TEST(Undo, leaves_a_box_the_user_has_edited_since) {
    FakeWindow window;
    window.Box(kEnglish).text = u"abc";
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kUpperCaseButton));
    window.Box(kEnglish).text = u"ABC typed";
    EXPECT_EQ(CommandOutcome::kDone, window.Undo());
    EXPECT_EQ(u"ABC typed", window.Box(kEnglish).text);
    // The box's own undo takes the typing back; then the command's change
    // is the last again.
    window.Box(kEnglish).text = u"ABC";
    EXPECT_EQ(CommandOutcome::kDone, window.Undo());
    EXPECT_EQ(u"abc", window.Box(kEnglish).text);
    // Redo likewise only onto the text that taking back left.
    window.Box(kEnglish).text = u"abc!";
    EXPECT_EQ(CommandOutcome::kDone, window.Redo());
    EXPECT_EQ(u"abc!", window.Box(kEnglish).text);
}

TEST(Undo, a_command_forgets_what_was_taken_back_and_a_no_change_is_skipped) {
    FakeWindow window;
    window.Box(kEnglish).text = u"abc";
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kUpperCaseButton));
    ASSERT_EQ(CommandOutcome::kDone, window.Undo());
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kLowerCaseButton));  // abc: no change
    EXPECT_TRUE(window.changes.undone.empty());
    EXPECT_EQ(CommandOutcome::kDone, window.Redo());
    EXPECT_EQ(u"abc", window.Box(kEnglish).text);

    // Clearing an empty box changed nothing, so Ctrl+Z takes back the change
    // before it: the box is not written with what it already shows.
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kClearEnglishButton));
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kClearEnglishButton));
    ASSERT_EQ(1U, window.changes.done.size());
    EXPECT_EQ(CommandOutcome::kDone, window.Undo());
    EXPECT_EQ(u"abc", window.Box(kEnglish).text);
}

TEST(Undo, keeps_the_latest_changes_only) {
    FakeWindow window;
    const int clicks = static_cast<int>(CommandChanges::kDepth) + 8;
    for (int i = 0; i < clicks; ++i) {
        window.Box(kEnglish).text = u"t" + std::u16string(static_cast<std::size_t>(i), u'x');
        ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kUpperCaseButton));
    }
    EXPECT_EQ(CommandChanges::kDepth, window.changes.done.size());
    // The oldest change kept is the one made kDepth clicks ago.
    EXPECT_EQ(u"T" + std::u16string(8, u'X'), window.changes.done.front().after);
}

TEST(Undo, without_a_place_for_changes_nothing_is_kept) {
    FakeWindow window;
    window.Box(kEnglish).text = u"abc";
    morvane::CommandContext context = window.Context();
    context.changes = nullptr;
    ASSERT_EQ(CommandOutcome::kDone,
              morvane::RunCommand(*morvane::CommandOf(Control::kUpperCaseButton), context));
    EXPECT_EQ(CommandOutcome::kDone, morvane::UndoCommandChange(context));
    EXPECT_EQ(CommandOutcome::kDone, morvane::RewriteInStyle(context));
    EXPECT_EQ(u"ABC", window.Box(kEnglish).text);
}

TEST(Restyle, rewrites_the_words_of_the_last_conversion_while_untouched) {
    FakeWindow window;
    window.Box(kAmount).text = u"1.05";
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kConvertAmountButton));
    ASSERT_EQ(u"壹元伍分", window.Box(kWords).text);
    // The amount the words were made from counts, not what the amount box
    // holds now.
    window.Box(kAmount).text = u"7";

    ASSERT_EQ(CommandOutcome::kDone, window.Restyle(AmountStyle::kBank));
    EXPECT_EQ(u"壹元零伍分", window.Box(kWords).text);
    EXPECT_EQ(u"7", window.Box(kAmount).text);
    // Nothing more for a style that is already the words'.
    ASSERT_EQ(CommandOutcome::kDone, window.Restyle(AmountStyle::kBank));
    EXPECT_EQ(2U, window.Box(kWords).writes.size());
    ASSERT_EQ(CommandOutcome::kDone, window.Restyle(AmountStyle::kPlain));
    EXPECT_EQ(u"壹元伍分", window.Box(kWords).text);

    // Each rewrite is a change that Ctrl+Z on a button takes back.
    ASSERT_EQ(CommandOutcome::kDone, window.Undo());
    EXPECT_EQ(u"壹元零伍分", window.Box(kWords).text);
    ASSERT_EQ(CommandOutcome::kDone, window.Undo());
    EXPECT_EQ(u"壹元伍分", window.Box(kWords).text);
    ASSERT_EQ(CommandOutcome::kDone, window.Undo());
    EXPECT_EQ(kInitialWords, window.Box(kWords).text);
    // Taken back, the words are no longer the conversion's: nothing to follow.
    ASSERT_EQ(CommandOutcome::kDone, window.Restyle(AmountStyle::kBank));
    EXPECT_EQ(kInitialWords, window.Box(kWords).text);
    EXPECT_TRUE(window.messages.shown.empty());
}

TEST(Restyle, leaves_words_the_user_changed_and_texts_no_conversion_wrote) {
    struct Case {
        const char* name;
        std::u16string amount;
        std::u16string words_after;  // what the user left in 编辑框2
        std::u16string expected;
    };
    for (const Case& c : {
             Case{"edited", u"1.05", u"壹元伍分 (paid)", u"壹元伍分 (paid)"},
             Case{"cleared", u"1.05", u"", u""},
             // A message reads the same in either style.
             Case{"message", u"", u"转换内容不能为空!", u"转换内容不能为空!"},
         }) {
        SCOPED_TRACE(c.name);
        FakeWindow window;
        window.Box(kAmount).text = c.amount;
        ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kConvertAmountButton));
        window.Box(kWords).text = c.words_after;
        const std::size_t writes = window.Box(kWords).writes.size();
        ASSERT_EQ(CommandOutcome::kDone, window.Restyle(AmountStyle::kBank));
        EXPECT_EQ(c.expected, window.Box(kWords).text);
        EXPECT_EQ(writes, window.Box(kWords).writes.size());
    }
    // Before any conversion there is nothing to follow.
    FakeWindow window;
    ASSERT_EQ(CommandOutcome::kDone, window.Restyle(AmountStyle::kBank));
    EXPECT_TRUE(window.Box(kWords).writes.empty());
    // The letter-case commands have one style only and are never rewritten.
    window.Box(kEnglish).text = u"abc";
    ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kUpperCaseButton, AmountStyle::kBank));
    ASSERT_EQ(CommandOutcome::kDone, window.Restyle(AmountStyle::kPlain));
    EXPECT_EQ(1U, window.Box(kEnglish).writes.size());
}

// The platform's settings store, as a file that can be made unwritable.
class FakeSettings final : public morvane::KeptSettings {
public:
    std::optional<std::u16string> Read(std::u16string_view key) override {
        const auto found = values.find(std::u16string(key));
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::u16string> Write(std::u16string_view key,
                                        std::u16string_view value) override {
        ++writes;
        if (failure) return failure;
        values[std::u16string(key)] = value;
        return std::nullopt;
    }
    std::map<std::u16string, std::u16string> values;
    std::optional<std::u16string> failure;
    int writes = 0;
};

class FakeNotices final : public morvane::Notices {
public:
    void Tell(std::u16string_view line) override { lines.emplace_back(line); }
    std::vector<std::u16string> lines;
};

TEST(StyleChoice, starts_as_kept_and_keeps_each_choice) {
    FakeSettings settings;
    FakeNotices notices;
    settings.values[u"words/style"] = u"bank";
    morvane::AmountStyleChoice choice(settings, notices);
    EXPECT_EQ(AmountStyle::kBank, choice.Current());
    choice.Choose(AmountStyle::kPlain);
    EXPECT_EQ(AmountStyle::kPlain, choice.Current());
    EXPECT_EQ(u"plain", settings.values[u"words/style"]);
    // What this window kept itself is no change to follow.
    EXPECT_EQ(std::nullopt, choice.FollowKept());
    EXPECT_TRUE(notices.lines.empty());

    settings.values.clear();
    morvane::AmountStyleChoice first_run(settings, notices);
    EXPECT_EQ(AmountStyle::kPlain, first_run.Current());
    EXPECT_EQ(std::nullopt, first_run.FollowKept());
}

TEST(StyleChoice, follows_what_another_window_kept) {
    FakeSettings settings;
    FakeNotices notices;
    morvane::AmountStyleChoice one(settings, notices);
    morvane::AmountStyleChoice other(settings, notices);
    other.Choose(AmountStyle::kBank);
    EXPECT_EQ(AmountStyle::kBank, one.FollowKept());
    EXPECT_EQ(AmountStyle::kBank, one.Current());
    EXPECT_EQ(std::nullopt, one.FollowKept());
    // Another window choosing what this one shows already changes nothing.
    one.Choose(AmountStyle::kPlain);
    other.Choose(AmountStyle::kPlain);
    EXPECT_EQ(std::nullopt, one.FollowKept());
    // A setting removed by hand is the window's own style again.
    other.Choose(AmountStyle::kBank);
    ASSERT_EQ(AmountStyle::kBank, one.FollowKept());
    settings.values.clear();
    EXPECT_EQ(AmountStyle::kPlain, one.FollowKept());
}

TEST(StyleChoice, a_choice_that_cant_be_kept_is_said_once_and_holds) {
    FakeSettings settings;
    FakeNotices notices;
    settings.values[u"words/style"] = u"plain";
    morvane::AmountStyleChoice choice(settings, notices);
    settings.failure = u"no home folder";
    choice.Choose(AmountStyle::kBank);
    EXPECT_EQ(AmountStyle::kBank, choice.Current());
    ASSERT_EQ(1U, notices.lines.size());
    EXPECT_NE(std::u16string::npos, notices.lines[0].find(u"no home folder"));
    EXPECT_NE(std::u16string::npos, notices.lines[0].find(u"按银行规范书写"));
    // The old value still kept is not taken for another window's change.
    EXPECT_EQ(std::nullopt, choice.FollowKept());
    EXPECT_EQ(AmountStyle::kBank, choice.Current());
    choice.Choose(AmountStyle::kPlain);
    choice.Choose(AmountStyle::kBank);
    EXPECT_EQ(3, settings.writes);
    EXPECT_EQ(1U, notices.lines.size());
    EXPECT_EQ(u"plain", settings.values[u"words/style"]);
}

}  // namespace

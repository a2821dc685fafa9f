// Memory running out at each allocation of a command in turn: whichever
// allocation fails, the command ends with the out-of-memory report and leaves
// its target box as it was, rather than emptying it as if that were the
// answer. The allocator of this program fails on request.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "bridge/bridge.hpp"
#include "tests/support/failing_allocation.hpp"
#include "tests/ui_core/fakes.hpp"
#include "ui/commands.hpp"

namespace {

using morvane::CommandOutcome;
using morvane::Control;
using morvane::testing::FailingAllocation;
using morvane::testing::FakeWindow;

// `answer` is what `target` must hold after a run in which no allocation failed.
struct Conversion {
    Control button;
    Control source;
    std::u16string input;
    Control target;
    std::u16string answer;
};

// Each pass builds a fresh window and raises `let_through` by one. The loop ends at the first pass
// in which FailingAllocation reports no failure, so every earlier pass checks one failure point of
// the click.
TEST(OutOfMemory, in_any_allocation_of_a_conversion_ends_the_program) {
    // Long enough that no text fits in a string's own buffer.
    const std::u16string english = u"Hello wORLD, ΟΔΟΣ straße and more words than fit";
    for (const Conversion& c :
         {Conversion{Control::kConvertAmountButton, Control::kAmountBox, u"1,234,567.89",
                     Control::kWordsBox, u"壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
          Conversion{Control::kUpperCaseButton, Control::kEnglishBox, english, Control::kEnglishBox,
                     u"HELLO WORLD, ΟΔΟΣ STRASSE AND MORE WORDS THAN FIT"},
          Conversion{Control::kLowerCaseButton, Control::kEnglishBox, english, Control::kEnglishBox,
                     u"hello world, οδος straße and more words than fit"},
          Conversion{Control::kCapitalizeButton, Control::kEnglishBox, english,
                     Control::kEnglishBox, u"Hello World, Οδος Straße And More Words Than Fit"}}) {
        // The button's number labels failures from this case.
        SCOPED_TRACE(static_cast<int>(c.button));
        long failures = 0;
        for (long let_through = 0;; ++let_through) {
            FakeWindow window;
            window.Box(c.source).text = c.input;
            const std::u16string target_before = window.Box(c.target).text;
            CommandOutcome outcome;
            bool failed_now = false;
            {
                // The block confines FailingAllocation to the click. Failed() is read before the
                // block ends and the object is destroyed.
                const FailingAllocation failing(let_through);
                outcome = window.Click(c.button);
                failed_now = failing.Failed();
            }
            if (!failed_now) {
                // Every allocation had its turn to fail.
                EXPECT_EQ(CommandOutcome::kDone, outcome);
                EXPECT_EQ(c.answer, window.Box(c.target).text);
                EXPECT_TRUE(window.messages.shown.empty());
                // A complete run keeps exactly one change, the conversion's.
                EXPECT_EQ(1U, window.changes.done.size());
                break;
            }
            ++failures;
            SCOPED_TRACE(let_through);
            // ASSERT ends the test at the first wrong outcome, instead of running on through the
            // later passes.
            ASSERT_EQ(CommandOutcome::kOutOfMemory, outcome);
            EXPECT_EQ(std::vector{morvane::OutOfMemoryMessage()}, window.messages.shown);
            EXPECT_EQ(target_before, window.Box(c.target).text);
            // No change is kept that the box did not see.
            EXPECT_TRUE(window.changes.done.empty());
            // No conversion is recorded for Restyle to follow either, since the box never got the
            // words.
            EXPECT_FALSE(window.changes.last_styled.has_value());
        }
        // The conversion itself allocates, not only the boxes' copies.
        EXPECT_GE(failures, 3);
    }
}

// A conversion sets up each step, followed by an Undo for the redo case. The words text and both
// change-list sizes are taken before the step runs under FailingAllocation. After any failure, all
// three must match those snapshots.
TEST(OutOfMemory, taking_back_and_restyling_leave_box_and_changes_as_they_were) {
    enum class Step { kUndo, kRedo, kRestyle };
    for (const Step step : {Step::kUndo, Step::kRedo, Step::kRestyle}) {
        SCOPED_TRACE(static_cast<int>(step));
        for (long let_through = 0;; ++let_through) {
            FakeWindow window;
            window.Box(Control::kAmountBox).text = u"1,234,567.05";
            // This click and the Undo run outside FailingAllocation, so the setup always
            // completes.
            ASSERT_EQ(CommandOutcome::kDone, window.Click(Control::kConvertAmountButton));
            if (step == Step::kRedo) {
                ASSERT_EQ(CommandOutcome::kDone, window.Undo());
            }
            const std::u16string words = window.Box(Control::kWordsBox).text;
            const std::size_t done = window.changes.done.size();
            const std::size_t undone = window.changes.undone.size();
            CommandOutcome outcome;
            bool failed_now = false;
            {
                const FailingAllocation failing(let_through);
                switch (step) {
                    case Step::kUndo:
                        outcome = window.Undo();
                        break;
                    case Step::kRedo:
                        outcome = window.Redo();
                        break;
                    case Step::kRestyle:
                        outcome = window.Restyle(morvane::AmountStyle::kBank);
                        break;
                }
                failed_now = failing.Failed();
            }
            if (!failed_now) {
                EXPECT_EQ(CommandOutcome::kDone, outcome);
                // A complete step must change the words. Without this, a step that did nothing
                // would pass every failing pass unchecked. As with 1.05, the amount's zero tenth
                // makes the bank words differ from the plain ones.
                EXPECT_NE(words, window.Box(Control::kWordsBox).text);
                break;
            }
            SCOPED_TRACE(let_through);
            ASSERT_EQ(CommandOutcome::kOutOfMemory, outcome);
            EXPECT_EQ(std::vector{morvane::OutOfMemoryMessage()}, window.messages.shown);
            EXPECT_EQ(words, window.Box(Control::kWordsBox).text);
            EXPECT_EQ(done, window.changes.done.size());
            EXPECT_EQ(undone, window.changes.undone.size());
        }
    }
}

// Under the same `let_through`, CallScriptFunction must report kOutOfMemory with empty text, and
// RunScriptFunction must return empty text. The loop ends when the call completes and yields the
// plain-style words.
TEST(OutOfMemory, bridge_tells_it_and_run_gives_empty_text) {
    for (long let_through = 0;; ++let_through) {
        morvane::ScriptResult result;
        // Starts non-empty, so a call that left `legacy` untouched would fail the check below.
        std::u16string legacy = u"unset";
        bool failed_now = false;
        {
            const FailingAllocation failing(let_through);
            result = morvane::CallScriptFunction(morvane::AmountScript, "ToTrans", u"1.05");
            failed_now = failing.Failed();
        }
        if (!failed_now) {
            EXPECT_EQ(morvane::ScriptError::kNone, result.error);
            EXPECT_EQ(u"壹元伍分", result.text);
            break;
        }
        EXPECT_EQ(morvane::ScriptError::kOutOfMemory, result.error);
        EXPECT_EQ(u"", result.text);
        {
            const FailingAllocation failing(let_through);
            legacy = morvane::RunScriptFunction(morvane::AmountScript, "ToTrans", u"1.05");
        }
        EXPECT_EQ(u"", legacy);
    }
}

}  // namespace

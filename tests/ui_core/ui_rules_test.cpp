// The focus and key rules, the control table's lookups and the settings'
// values, without a window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/controls.hpp"
#include "ui/focus.hpp"
#include "ui/settings.hpp"

namespace {

using morvane::Control;
using morvane::ControlKind;
using morvane::Key;
using morvane::KeyEffect;
using morvane::NextInTabOrder;

// The Tab order expected on page 1, five stops. It is the exact reverse of PageMembers(1) checked
// further down, so Tab order and stored order must be kept apart.
const std::vector<Control> kPage1Order = {Control::kAmountBox, Control::kWordsBox,
                                          Control::kConvertAmountButton, Control::kCopyWordsButton,
                                          Control::kClearWordsButton};
// The Tab order expected on page 2, six stops, which matches the size that PageMembers(2) must
// have.
const std::vector<Control> kPage2Order = {
    Control::kEnglishBox,       Control::kUpperCaseButton,   Control::kLowerCaseButton,
    Control::kCapitalizeButton, Control::kCopyEnglishButton, Control::kClearEnglishButton};

// The whole vectors are compared, so any change in count or order of a page's tab stops fails
// here.
TEST(Focus, tab_order_is_creation_order_of_the_page_tab_stops) {
    EXPECT_EQ(kPage1Order, morvane::TabOrder(1));
    EXPECT_EQ(kPage2Order, morvane::TabOrder(2));
}

// Every stop of both pages is checked forward, and the backward step must undo it.
TEST(Focus, tab_and_shift_tab_go_round_in_a_circle) {
    for (const int page : {1, 2}) {
        const std::vector<Control>& order = page == 1 ? kPage1Order : kPage2Order;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The modulo makes the last stop wrap to the first: on page 1, i = 4 gives (4 + 1) % 5
            // = 0, kAmountBox.
            const Control next = order[(i + 1) % order.size()];
            EXPECT_EQ(next, NextInTabOrder(page, order[i], true));
            // Shift+Tab from the next stop must land back on order[i], so the backward step is the
            // exact inverse of the forward one, including across the wrap.
            EXPECT_EQ(order[i], NextInTabOrder(page, next, false));
        }
    }
    // The wrap in both directions and one middle step are spelled out apart from the loop, so a
    // failure names the controls plainly.
    EXPECT_EQ(Control::kAmountBox, NextInTabOrder(1, Control::kClearWordsButton, true));
    EXPECT_EQ(Control::kClearWordsButton, NextInTabOrder(1, Control::kAmountBox, false));
    EXPECT_EQ(Control::kConvertAmountButton, NextInTabOrder(1, Control::kWordsBox, true));
}

TEST(Focus, from_outside_the_order_tab_goes_to_the_ends) {
    // The tab control after a click on it, nothing, or a control of a hidden
    // page.
    for (const std::optional<Control> from :
         {std::optional<Control>(Control::kTabControl), std::optional<Control>(),
          std::optional<Control>(Control::kEnglishBox)}) {
        // Whatever the start, forward must give the first stop of the shown page and backward its
        // last. This includes a control that belongs to the other page.
        EXPECT_EQ(Control::kAmountBox, NextInTabOrder(1, from, true));
        EXPECT_EQ(Control::kClearWordsButton, NextInTabOrder(1, from, false));
    }
    // The same rule on page 2, from the tab control: first and last of page 2's order.
    EXPECT_EQ(Control::kEnglishBox, NextInTabOrder(2, Control::kTabControl, true));
    EXPECT_EQ(Control::kClearEnglishButton, NextInTabOrder(2, Control::kTabControl, false));
}

TEST(Focus, start_and_page_switches) {
    // The start takes no page argument; it is the first Tab stop of page 1.
    EXPECT_EQ(Control::kAmountBox, morvane::FocusAtStart());
    // The first member in each page's stored order, newest first.
    EXPECT_EQ(Control::kClearWordsButton, morvane::FocusAfterPageSwitch(1));
    EXPECT_EQ(Control::kClearEnglishButton, morvane::FocusAfterPageSwitch(2));
    // The reverse of kPage1Order, member for member. This is why the page-switch focus in the
    // lines above is the last Tab stop.
    EXPECT_EQ((std::vector{Control::kClearWordsButton, Control::kCopyWordsButton,
                           Control::kConvertAmountButton, Control::kWordsBox, Control::kAmountBox}),
              morvane::PageMembers(1));
    // Only the count is checked for page 2. Its first member is pinned by the
    // FocusAfterPageSwitch(2) check.
    EXPECT_EQ(6U, morvane::PageMembers(2).size());
}

TEST(Focus, page_keys_go_round_and_land_where_typing_is_safe) {
    using morvane::PageSwitch;
    // With two pages, both directions from either page give the other page, so forward and
    // backward agree.
    EXPECT_EQ(2, morvane::PageAfter(1, true));
    EXPECT_EQ(1, morvane::PageAfter(2, true));
    EXPECT_EQ(2, morvane::PageAfter(1, false));
    EXPECT_EQ(1, morvane::PageAfter(2, false));
    // By a key: the first of the Tab order, a box. By the tab row: the first
    // member, a Clear button.
    EXPECT_EQ(Control::kAmountBox, morvane::FocusAfterSwitch(1, PageSwitch::kPageKey));
    // Through the page key each page lands on its first Tab stop, an edit box. Through the tab row
    // it lands on its first stored member, a Clear button.
    EXPECT_EQ(Control::kEnglishBox, morvane::FocusAfterSwitch(2, PageSwitch::kPageKey));
    EXPECT_EQ(Control::kClearWordsButton, morvane::FocusAfterSwitch(1, PageSwitch::kTabRow));
    EXPECT_EQ(Control::kClearEnglishButton, morvane::FocusAfterSwitch(2, PageSwitch::kTabRow));
    // Only the kind of control is asserted, through RowOf, so the page-key focus can move to
    // another box without breaking this loop.
    for (const int page : {1, 2}) {
        EXPECT_EQ(ControlKind::kEditBox, morvane::RowOf(morvane::FocusAfterPageKey(page)).kind);
    }
}

TEST(Keys, window_takes_only_the_named_keys) {
    using morvane::EffectOf;
    using morvane::KeyPress;
    // Modifiers are bit flags, combined with | in the table below, e.g. kCtrl | kShift.
    constexpr unsigned kNone = morvane::kNoModifier;
    constexpr unsigned kShift = morvane::kShift;
    constexpr unsigned kCtrl = morvane::kCtrl;
    constexpr unsigned kAlt = morvane::kAlt;
    constexpr auto kBox = ControlKind::kEditBox;
    constexpr auto kButton = ControlKind::kPushButton;
    constexpr auto kTabs = ControlKind::kTabControl;
    // One row of the table. A focus of std::nullopt stands for no focused control, which must
    // still get Tab, Escape and the page keys.
    struct Case {
        KeyPress press;
        std::optional<ControlKind> focus;
        KeyEffect effect;
    };
    // clang-format off
    for (const Case& c : {
             // EffectOf is given only the kind of the focused control, never which control, so
             // every rule here is per kind.
             Case{{Key::kTab, kNone},              kBox,         KeyEffect::kFocusNext},
             Case{{Key::kTab, kShift},             kButton,      KeyEffect::kFocusPrevious},
             Case{{Key::kTab, kNone},              kTabs,        KeyEffect::kFocusNext},
             Case{{Key::kTab, kNone},              std::nullopt, KeyEffect::kFocusNext},
             Case{{Key::kEscape, kNone},           kBox,         KeyEffect::kCloseWindow},
             Case{{Key::kEscape, kNone},           kTabs,        KeyEffect::kCloseWindow},
             Case{{Key::kEscape, kNone},           std::nullopt, KeyEffect::kCloseWindow},
             Case{{Key::kEnter, kNone},            kBox,         KeyEffect::kToControl},
             Case{{Key::kEnter, kNone},            kButton,      KeyEffect::kNothing},
             Case{{Key::kF1, kNone},               kBox,         KeyEffect::kNothing},
             // The page keys, wherever the focus is.
             Case{{Key::kTab, kCtrl},              kBox,         KeyEffect::kNextPage},
             Case{{Key::kTab, kCtrl},              kButton,      KeyEffect::kNextPage},
             Case{{Key::kPageDown, kCtrl},         kTabs,        KeyEffect::kNextPage},
             Case{{Key::kPageDown, kCtrl},         std::nullopt, KeyEffect::kNextPage},
             Case{{Key::kTab, kCtrl | kShift},     kButton,      KeyEffect::kPreviousPage},
             Case{{Key::kTab, kCtrl | kShift},     kBox,         KeyEffect::kPreviousPage},
             Case{{Key::kPageUp, kCtrl},           kBox,         KeyEffect::kPreviousPage},
             Case{{Key::kPageUp, kCtrl},           kTabs,        KeyEffect::kPreviousPage},
             Case{{Key::kPageDown, kNone},         kBox,         KeyEffect::kToControl},
             Case{{Key::kPageUp, kCtrl | kAlt},    kBox,         KeyEffect::kToControl},
             Case{{Key::kTab, kCtrl | kAlt},       kButton,      KeyEffect::kToControl},
             // A box takes back its own edits; a button hands the keys to
             // the window, which takes back the last command's change.
             Case{{Key::kZ, kCtrl},                kBox,         KeyEffect::kToControl},
             Case{{Key::kZ, kCtrl | kShift},       kBox,         KeyEffect::kToControl},
             Case{{Key::kY, kCtrl},                kBox,         KeyEffect::kToControl},
             Case{{Key::kZ, kCtrl},                kButton,      KeyEffect::kUndoChange},
             Case{{Key::kZ, kCtrl | kShift},       kButton,      KeyEffect::kRedoChange},
             Case{{Key::kY, kCtrl},                kButton,      KeyEffect::kRedoChange},
             Case{{Key::kZ, kNone},                kButton,      KeyEffect::kToControl},
             Case{{Key::kZ, kCtrl | kAlt},         kButton,      KeyEffect::kToControl},
             Case{{Key::kY, kCtrl | kShift},       kButton,      KeyEffect::kToControl},
             Case{{Key::kOther, kNone},            kTabs,        KeyEffect::kToControl},
             // A key counts only without Ctrl and Alt, and without Shift
             // unless the rule names it.
             Case{{Key::kEscape, kCtrl},           kBox,         KeyEffect::kToControl},
             Case{{Key::kEscape, kShift},          kButton,      KeyEffect::kToControl},
             Case{{Key::kTab, kAlt},               kBox,         KeyEffect::kToControl},
             Case{{Key::kEnter, kShift},           kBox,         KeyEffect::kToControl},
             Case{{Key::kF1, kShift},              kBox,         KeyEffect::kToControl},
         }) {
        // clang-format on
        SCOPED_TRACE(testing::Message()
                     << "key " << static_cast<int>(c.press.key) << " with " << c.press.modifiers
                     << " on " << (c.focus ? static_cast<int>(*c.focus) : -1));
        // The trace prints key and focus kind as numbers, with -1 for no focus, so a failing row
        // of the table can be found.
        EXPECT_EQ(c.effect, EffectOf(c.press, c.focus));
    }
}

// Records what ApplyKey asks of a window, as one word each.
class RecordedActions final : public morvane::KeyActions {
public:
    // Only this action sets focus. Rows for other actions therefore expect focus to stay
    // std::nullopt, and rows for Tab check the target control.
    void MoveFocus(Control to, bool forward) override {
        done = forward ? "tab" : "back";
        focus = to;
    }
    void Close() override { done = "close"; }
    void TurnPage(bool forward) override { done = forward ? "next page" : "previous page"; }
    void TakeBackChange(bool redo) override { done = redo ? "redo" : "undo"; }
    // Stays empty when ApplyKey calls no action, the "" rows of the next test.
    std::string done;
    std::optional<Control> focus;
};

// ApplyKey returns whether the window took the key. Enter on a button is taken with no action,
// Enter or Ctrl+Z in a box is not, and every other row is taken with its action.
TEST(Keys, each_effect_reaches_the_window_as_its_action) {
    using morvane::KeyPress;
    constexpr unsigned kNone = morvane::kNoModifier;
    constexpr unsigned kShift = morvane::kShift;
    constexpr unsigned kCtrl = morvane::kCtrl;
    struct Case {
        KeyPress press;
        int page;
        std::optional<Control> focus;
        const char* done;           // empty: nothing, or the control has the key
        std::optional<Control> to;  // where Tab or Shift+Tab moved the focus
        bool taken;
    };
    // clang-format off
    for (const Case& c : {
             // Tab from the last stop of page 2 wraps to kEnglishBox, the first stop of page 2.
             Case{{Key::kTab, kNone},          2, Control::kClearEnglishButton, "tab",  Control::kEnglishBox, true},
             Case{{Key::kTab, kShift},         1, Control::kAmountBox,          "back", Control::kClearWordsButton, true},
             // From the tab control, Tab goes to the first of the shown page.
             Case{{Key::kTab, kNone},          2, Control::kTabControl,         "tab",  Control::kEnglishBox, true},
             Case{{Key::kEscape, kNone},       1, std::nullopt,                 "close",          std::nullopt, true},
             Case{{Key::kTab, kCtrl},          1, Control::kWordsBox,           "next page",      std::nullopt, true},
             Case{{Key::kPageUp, kCtrl},       2, Control::kEnglishBox,         "previous page",  std::nullopt, true},
             Case{{Key::kZ, kCtrl},            2, Control::kUpperCaseButton,    "undo",           std::nullopt, true},
             Case{{Key::kY, kCtrl},            2, Control::kUpperCaseButton,    "redo",           std::nullopt, true},
             Case{{Key::kZ, kCtrl | kShift},   1, Control::kConvertAmountButton, "redo",          std::nullopt, true},
             Case{{Key::kEnter, kNone},        1, Control::kConvertAmountButton, "",              std::nullopt, true},
             Case{{Key::kEnter, kNone},        1, Control::kAmountBox,          "",               std::nullopt, false},
             Case{{Key::kZ, kCtrl},            1, Control::kAmountBox,          "",               std::nullopt, false},
         }) {
        // clang-format on
        SCOPED_TRACE(testing::Message() << "expected " << c.done);
        // A fresh recorder for each case, so done and focus start empty and no earlier row leaks
        // into this one.
        RecordedActions window;
        // Taken is checked apart from done, which tells a key the window swallows from one it
        // passes to the control.
        EXPECT_EQ(c.taken, morvane::ApplyKey(c.press, c.page, c.focus, window));
        EXPECT_EQ(c.done, window.done);
        EXPECT_EQ(c.to, window.focus);
    }
}

TEST(Controls, identifiers_find_their_controls) {
    // The lookup goes from a numeric identifier to a control of either page.
    EXPECT_EQ(Control::kAmountBox, morvane::ControlWithIdentifier(0x16010004));
    EXPECT_EQ(Control::kClearWordsButton, morvane::ControlWithIdentifier(0x1601000A));
    EXPECT_EQ(Control::kClearEnglishButton, morvane::ControlWithIdentifier(0x16010027));
    // The window's own identifier and an identifier that no control has both give std::nullopt
    // rather than some control.
    EXPECT_EQ(std::nullopt, morvane::ControlWithIdentifier(morvane::kWindowIdentifier));
    EXPECT_EQ(std::nullopt, morvane::ControlWithIdentifier(0x16010007));
}

TEST(Settings, only_bank_means_the_bank_style) {
    using morvane::AmountStyle;
    using morvane::AmountStyleOfSetting;
    // SettingOf and AmountStyleOfSetting must round-trip each style.
    for (const AmountStyle style : {AmountStyle::kPlain, AmountStyle::kBank}) {
        EXPECT_EQ(style, AmountStyleOfSetting(morvane::SettingOf(style)));
    }
    EXPECT_EQ(u"bank", morvane::SettingOf(AmountStyle::kBank));
    // Only the exact text u"bank" means the bank style. A capital letter, a trailing space, a
    // longer word, the empty text and u"plain" all fall back to kPlain.
    for (const std::u16string_view kept : {u"", u"Bank", u"bank ", u"banks", u"plain"}) {
        EXPECT_EQ(AmountStyle::kPlain, AmountStyleOfSetting(kept));
    }
}

}  // namespace

// The keyboard focus and the keys that the window handles, as rules that
// every toolkit's window follows: which control takes the focus at the start
// and after a page switch, where Tab and Shift+Tab go, and which keys the
// window takes before the focused control sees them.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ui/controls.hpp"

namespace morvane {

inline constexpr int kStartPage = 1;

// Whether `control` is reached by Tab while its page is shown: the boxes and
// the buttons are, the tab control never is.
constexpr bool IsTabStop(Control control) {
    return RowOf(control).kind != ControlKind::kTabControl;
}

// The controls that Tab walks while `page` is shown, in order: the page's tab
// stops in creation order (every control has the same tab-order number).
std::vector<Control> TabOrder(int page);

// Where the focus goes from `from` by Tab (`forward`) or Shift+Tab while
// `page` is shown, round in a circle. From outside the order (the tab control,
// or nothing) Tab goes to the first control and Shift+Tab to the last.
Control NextInTabOrder(int page, std::optional<Control> from, bool forward);

// The control that takes the focus when `page` is shown by a switch: the
// page's first member, in its stored order, that is enabled. Every control is
// enabled at all times, so 按钮3 on page 1 and 按钮8 on page 2.
Control FocusAfterPageSwitch(int page);

// The control that has the focus once the window is first shown: the first of
// the Tab order of the start page, 编辑框1.
Control FocusAtStart();

// The page that the page keys go to from `page`: the next one (`forward`) or
// the previous one, round in a circle.
int PageAfter(int page, bool forward);

// The control that takes the focus when `page` is shown by a page key: the
// first of its Tab order, 编辑框1 or 编辑框3, where typing goes into a box.
// The keyboard user did not aim at a button, so landing on 清空 would let the
// next Space empty a box unseen; a click on a tab keeps FocusAfterPageSwitch.
Control FocusAfterPageKey(int page);

// How the window came to show another page.
enum class PageSwitch {
    kTabRow,   // a click on a tab, or the arrow keys on the focused tab row
    kPageKey,  // Ctrl+Tab, Ctrl+PageDown and the others of kKeyRules
};

// The control that takes the focus once `page` is shown by `how`.
Control FocusAfterSwitch(int page, PageSwitch how);

// The keys that the rules name; every other key is kOther.
enum class Key { kTab, kEnter, kEscape, kF1, kPageUp, kPageDown, kZ, kY, kOther };

// Modifier keys held with a key, as flags.
enum Modifiers : unsigned {
    kNoModifier = 0,
    kShift = 1U << 0U,
    kCtrl = 1U << 1U,
    kAlt = 1U << 2U,
    kMeta = 1U << 3U,  // the logo key
};

struct KeyPress {
    Key key = Key::kOther;
    unsigned modifiers = kNoModifier;  // Modifiers; keypad state is no modifier
};

// What becomes of a key pressed in the window.
enum class KeyEffect {
    kToControl,      // the focused control has it, as its own behaviour says
    kFocusNext,      // Tab: the focus moves on (NextInTabOrder)
    kFocusPrevious,  // Shift+Tab: the focus moves back
    kCloseWindow,    // as the close button: the window closes without a question
    kNextPage,       // the next page shows (PageAfter), focused by FocusAfterPageKey
    kPreviousPage,   // the previous page shows, likewise
    kUndoChange,     // the last change a command made is taken back (UndoCommandChange)
    kRedoChange,     // the change taken back last is made again (RedoCommandChange)
    kNothing,        // the window takes it, and nothing happens
};

struct KeyRule {
    KeyPress press;       // the key with exactly these modifiers
    KeyEffect in_box;     // with the focus in an edit box
    KeyEffect elsewhere;  // with the focus on a button, the tab control or none
};

// clang-format off
inline constexpr std::array kKeyRules = {
    // Tab leaves the boxes too, so a plain Tab never writes a tab character.
    KeyRule{{Key::kTab, kNoModifier},         KeyEffect::kFocusNext,     KeyEffect::kFocusNext},
    KeyRule{{Key::kTab, kShift},              KeyEffect::kFocusPrevious, KeyEffect::kFocusPrevious},
    // No control claims Esc.
    KeyRule{{Key::kEscape, kNoModifier},      KeyEffect::kCloseWindow,   KeyEffect::kCloseWindow},
    // Every box is multi-line and breaks the line; no button is a default
    // button, and Enter moves no focus.
    KeyRule{{Key::kEnter, kNoModifier},       KeyEffect::kToControl,     KeyEffect::kNothing},
    KeyRule{{Key::kF1, kNoModifier},          KeyEffect::kNothing,       KeyEffect::kNothing},
    // The page keys of tabbed windows on every desktop, from wherever the
    // focus is, so that the second page is reached without a mouse.
    KeyRule{{Key::kTab, kCtrl},               KeyEffect::kNextPage,      KeyEffect::kNextPage},
    KeyRule{{Key::kPageDown, kCtrl},          KeyEffect::kNextPage,      KeyEffect::kNextPage},
    KeyRule{{Key::kTab, kCtrl | kShift},      KeyEffect::kPreviousPage,  KeyEffect::kPreviousPage},
    KeyRule{{Key::kPageUp, kCtrl},            KeyEffect::kPreviousPage,  KeyEffect::kPreviousPage},
    // A box takes back its own edits. Elsewhere (a clicked button keeps the
    // focus) the keys take back what the last command did to its box.
    KeyRule{{Key::kZ, kCtrl},                 KeyEffect::kToControl,     KeyEffect::kUndoChange},
    KeyRule{{Key::kZ, kCtrl | kShift},        KeyEffect::kToControl,     KeyEffect::kRedoChange},
    KeyRule{{Key::kY, kCtrl},                 KeyEffect::kToControl,     KeyEffect::kRedoChange},
};
// clang-format on

// What becomes of `press` with the focus on a control of kind `focused`
// (none: the window itself has it).
constexpr KeyEffect EffectOf(KeyPress press, std::optional<ControlKind> focused) {
    for (const KeyRule& rule : kKeyRules) {
        if (rule.press.key != press.key || rule.press.modifiers != press.modifiers) continue;
        return focused == ControlKind::kEditBox ? rule.in_box : rule.elsewhere;
    }
    return KeyEffect::kToControl;
}

// What a window does for the keys it takes itself, each toolkit's window in
// its own way. ApplyKey decides which, so that both windows take the same
// keys to the same ends.
class KeyActions {
public:
    // Tab or Shift+Tab (`forward` false) moved the focus to `to`.
    virtual void MoveFocus(Control to, bool forward) = 0;
    virtual void Close() = 0;
    virtual void TurnPage(bool forward) = 0;
    // The last change a command made is taken back, or made again (`redo`).
    virtual void TakeBackChange(bool redo) = 0;

protected:
    ~KeyActions() = default;
};

// Carries out `press` with the focus on `focused` (none: the window itself)
// while `page` is shown. False when the focused control has the key.
bool ApplyKey(KeyPress press, int page, std::optional<Control> focused, KeyActions& window);

}  // namespace morvane

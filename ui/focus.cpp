/*
 * Computes the focus and page-key rules from the control table kControls. TabOrder picks a page's
 * tab stops in table order, and NextInTabOrder, FocusAtStart and FocusAfterPageKey read from that
 * list, while FocusAfterPageSwitch reads PageMembers instead. ApplyKey maps a key press to a
 * KeyEffect through EffectOf and carries out the window's share through KeyActions.
 */
#include "ui/focus.hpp"

#include <algorithm>

namespace morvane {

std::vector<Control> TabOrder(int page) {
    std::vector<Control> order;
    for (const ControlRow& row : kControls) {
        if (row.page == page && IsTabStop(row.control)) order.push_back(row.control);
    }
    return order;
}

Control NextInTabOrder(int page, std::optional<Control> from, bool forward) {
    const std::vector<Control> order = TabOrder(page);
    const auto at = from ? std::find(order.begin(), order.end(), *from) : order.end();
    // The page must have at least one tab stop, since front() and back() need a non-empty order.
    if (at == order.end()) return forward ? order.front() : order.back();
    const std::size_t index = static_cast<std::size_t>(at - order.begin());
    // Adding the size before subtracting keeps the unsigned index from wrapping: with 3 stops,
    // index 0 backwards gives (0+3-1)%3 = 2, the last, and index 2 forwards gives 3%3 = 0.
    return order[forward ? (index + 1) % order.size() : (index + order.size() - 1) % order.size()];
}

Control FocusAfterPageSwitch(int page) {
    return PageMembers(page).front();
}

Control FocusAtStart() {
    return TabOrder(kStartPage).front();
}

int PageAfter(int page, bool forward) {
    const int index = page - 1;
    // Pages count from 1, so the index is shifted down and back up: with two pages, page 2
    // forwards gives (1+1)%2+1 = 1.
    return (forward ? index + 1 : index + kPageCount - 1) % kPageCount + 1;
}

Control FocusAfterPageKey(int page) {
    return TabOrder(page).front();
}

Control FocusAfterSwitch(int page, PageSwitch how) {
    return how == PageSwitch::kPageKey ? FocusAfterPageKey(page) : FocusAfterPageSwitch(page);
}

bool ApplyKey(KeyPress press, int page, std::optional<Control> focused, KeyActions& window) {
    const std::optional<ControlKind> kind =
        focused ? std::optional(RowOf(*focused).kind) : std::nullopt;
    switch (const KeyEffect effect = EffectOf(press, kind)) {
        case KeyEffect::kToControl:
            // False lets the caller pass the key on to the focused control.
            return false;
        case KeyEffect::kFocusNext:
        case KeyEffect::kFocusPrevious: {
            const bool forward = effect == KeyEffect::kFocusNext;
            window.MoveFocus(NextInTabOrder(page, focused, forward), forward);
            return true;
        }
        case KeyEffect::kCloseWindow:
            window.Close();
            return true;
        case KeyEffect::kNextPage:
        case KeyEffect::kPreviousPage:
            window.TurnPage(effect == KeyEffect::kNextPage);
            return true;
        case KeyEffect::kUndoChange:
        case KeyEffect::kRedoChange:
            window.TakeBackChange(effect == KeyEffect::kRedoChange);
            return true;
        case KeyEffect::kNothing:
            return true;
    }
    return false;
}

}  // namespace morvane

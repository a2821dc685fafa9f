/*
 * Builds the notice for a choice that can't be kept, and keeps the amount style for one window. It
 * tracks the style in force, the kept value last seen and whether a failure was told, so that its
 * own writes are never mistaken for another window's.
 */
#include "ui/settings.hpp"

#include <utility>

#include "ui/controls.hpp"

namespace morvane {

std::u16string ChoiceNotKeptNotice(std::u16string_view reason) {
    std::u16string line = u"morvane: the choice ";
    line += kBankStyleEntry;
    line += u" can't be kept for the next run (";
    line += reason;
    line += u"); it holds until the window is closed";
    return line;
}

// current_ is declared before seen_ and would be initialised first, so it is set in the body.
AmountStyleChoice::AmountStyleChoice(KeptSettings& settings, Notices& notices)
    : settings_(settings), notices_(notices), seen_(settings.Read(kAmountStyleKey)) {
    // Nothing kept reads as the empty string, which gives the plain style.
    current_ = AmountStyleOfSetting(seen_.value_or(std::u16string()));
}

void AmountStyleChoice::Choose(AmountStyle style) {
    // Set before writing, so the choice holds even if the write fails.
    current_ = style;
    const std::u16string_view value = SettingOf(style);
    const std::optional<std::u16string> failure = settings_.Write(kAmountStyleKey, value);
    if (!failure) {
        // Updated only on success; after a failure the old value still matches seen_, so
        // FollowKept does not take the choice back.
        seen_ = std::u16string(value);
        return;
    }
    // Once per window: each further choice would fail for the same reason.
    if (told_) return;
    told_ = true;
    notices_.Tell(ChoiceNotKeptNotice(*failure));
}

std::optional<AmountStyle> AmountStyleChoice::FollowKept() {
    std::optional<std::u16string> kept = settings_.Read(kAmountStyleKey);
    if (kept == seen_) return std::nullopt;
    seen_ = std::move(kept);
    const AmountStyle style = AmountStyleOfSetting(seen_.value_or(std::u16string()));
    // seen_ is still updated, so a kept typo that maps to the current plain style is not read as a
    // change again.
    if (style == current_) return std::nullopt;
    current_ = style;
    return style;
}

}  // namespace morvane

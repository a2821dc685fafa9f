// The user's choices that are kept from one run to the next: whose they are,
// under which key and with which values. Each window keeps them where its
// platform keeps per-user settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scripts/amount_style.hpp"

namespace morvane {

// Whose settings they are: on Linux the folder and the file name,
// ~/.config/morvane/morvane.conf.
inline constexpr std::u16string_view kOrganisationName = u"morvane";
inline constexpr std::u16string_view kApplicationName = u"morvane";

// The style in which 按钮1 writes the amount: "[words] style=bank", in the
// words of morvane-convert --style.
inline constexpr std::u16string_view kAmountStyleKey = u"words/style";

// The value kept for `style`.
constexpr std::u16string_view SettingOf(AmountStyle style) {
    return style == AmountStyle::kBank ? u"bank" : u"plain";
}

// The style a kept value stands for. Anything but "bank", a hand-edited typo
// or nothing at all included, is the window's own style.
constexpr AmountStyle AmountStyleOfSetting(std::u16string_view value) {
    return value == SettingOf(AmountStyle::kBank) ? AmountStyle::kBank : AmountStyle::kPlain;
}

// Where a window keeps the user's settings: the platform's per-user store.
class KeptSettings {
public:
    virtual ~KeptSettings() = default;
    // The value kept under `key`; nothing when none is, or it can't be read.
    virtual std::optional<std::u16string> Read(std::u16string_view key) = 0;
    // Keeps `value` under `key`. When it can't, the reason, in a few words
    // for the user ("no home folder"); nothing once kept.
    virtual std::optional<std::u16string> Write(std::u16string_view key,
                                                std::u16string_view value) = 0;
};

// Where the program tells what the user should know but needs no answer:
// standard error.
class Notices {
public:
    virtual ~Notices() = default;
    // One line, without its line break.
    virtual void Tell(std::u16string_view line) = 0;
};

// What is said when a choice can't be kept, for `reason`.
std::u16string ChoiceNotKeptNotice(std::u16string_view reason);

// The style that a window writes amounts in. It starts as kept, and the
// user's choice holds for the running window whether or not it can be kept:
// a choice that can't be kept is said once, and the window goes on with it.
// A change that another window kept is followed when the window asks, as it
// does each time it is activated.
class AmountStyleChoice {
public:
    AmountStyleChoice(KeptSettings& settings, Notices& notices);

    AmountStyle Current() const { return current_; }

    // The user picks `style`.
    void Choose(AmountStyle style);

    // The style kept now, when another window kept one since this one last
    // read or kept it and it differs from the current one: that is now the
    // current style. A value this window failed to replace is no change, so
    // a choice that could not be kept is not taken back.
    std::optional<AmountStyle> FollowKept();

private:
    KeptSettings& settings_;
    Notices& notices_;
    AmountStyle current_;
    // The value as last read or kept; nothing when none was kept.
    std::optional<std::u16string> seen_;
    bool told_ = false;
};

}  // namespace morvane

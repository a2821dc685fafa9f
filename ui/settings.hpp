// The user's choices that are kept from one run to the next: whose they are,
// under which key and with which values. Each window keeps them where its
// platform keeps per-user settings.
#pragma once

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

}  // namespace morvane

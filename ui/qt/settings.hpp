// The user's choices that are kept from one run to the next, in the standard
// per-user settings: on Linux $XDG_CONFIG_HOME/morvane/morvane.conf, that is
// ~/.config/morvane/morvane.conf unless XDG_CONFIG_HOME says otherwise.
#pragma once

#include "scripts/amount_style.hpp"
#include "ui/settings.hpp"

namespace morvane {

// The style in which 按钮1 writes the amount: the window's own (kPlain) until
// the user picks the bank style.
AmountStyle SavedAmountStyle();
// Keeps `style` for the next run. When the settings can't be written, the
// choice holds for this run only.
void SaveAmountStyle(AmountStyle style);

}  // namespace morvane

// The two ways an amount is written in words: the one the window has always
// used, and the one banks require on cheques and settlement vouchers.
#pragma once

namespace morvane {

enum class AmountStyle {
    // 1.05 gives 壹元伍分, 1.00 gives 壹元, 1.5 gives 壹元伍角整.
    kPlain,
    // 1.05 gives 壹元零伍分, 1.00 gives 壹元整, 1.5 gives 壹元伍角.
    kBank,
};

}  // namespace morvane

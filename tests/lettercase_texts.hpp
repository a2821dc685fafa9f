// Texts on which final sigma turns at many places: cut in pieces, they must map
// as they do whole, and where ICU is, whole they must map as ICU maps them.
#pragma once

#include <string>

namespace morvane::testing_reference {

// Σ after and before cased letters, apostrophes, characters both cased and
// case-ignorable, and letters and marks outside the BMP, so that cuts of any
// size land beside, inside and between them.
inline const std::u16string kSigmaTexts[] = {
    u"ΟΔΟΣ ΣΑ aΣ'b a'Σ' ΣΣ aΣΣ ʰΣ a\u0345Σ a\u0345Σb",
    u"Σ" + std::u16string(9, u'\'') + u"Σ" + std::u16string(9, u'\'') + u"a",
    u"aΣ" + std::u16string(9, u'\'') + u"Σ" + std::u16string(9, u'\'') + u"Σ",
    u"\U00010400Σ\U0001D167\U0001D167Σ\U00010400\U00010428ΣΣΣ",
    u"\U00010400\U00010400\U00010400ß\U00010428ΐ\U00010428",
};

// A short one, cut at every pair of places.
inline const std::u16string kSigmaText = u"aΣ'Σ ʰΣ'ΣΣ'' a\u0345Σ\U0001D167Σ\U0001D167b Σ";

}  // namespace morvane::testing_reference

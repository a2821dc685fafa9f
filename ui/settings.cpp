#include "ui/settings.hpp"

#include <QSettings>
#include <QString>

namespace morvane {
namespace {

// "[words] style=bank", in the words of morvane-convert --style.
const QString kStyleKey = QStringLiteral("words/style");
const QString kBank = QStringLiteral("bank");
const QString kPlain = QStringLiteral("plain");

QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisationName.toString(),
                     kApplicationName.toString());
}

}  // namespace

AmountStyle SavedAmountStyle() {
    // Anything but "bank", a hand-edited typo included, is the default.
    return UserSettings().value(kStyleKey).toString() == kBank ? AmountStyle::kBank
                                                               : AmountStyle::kPlain;
}

void SaveAmountStyle(AmountStyle style) {
    QSettings settings = UserSettings();
    settings.setValue(kStyleKey, style == AmountStyle::kBank ? kBank : kPlain);
}

}  // namespace morvane

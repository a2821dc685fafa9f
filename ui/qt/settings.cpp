#include "ui/qt/settings.hpp"

#include <QSettings>
#include <QString>

#include "ui/qt/tables.hpp"

namespace morvane {
namespace {

QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, ToQString(kOrganisationName),
                     ToQString(kApplicationName));
}

}  // namespace

AmountStyle SavedAmountStyle() {
    const QString kept = UserSettings().value(ToQString(kAmountStyleKey)).toString();
    return AmountStyleOfSetting(AsUtf16(kept));
}

void SaveAmountStyle(AmountStyle style) {
    QSettings settings = UserSettings();
    settings.setValue(ToQString(kAmountStyleKey), ToQString(SettingOf(style)));
}

}  // namespace morvane

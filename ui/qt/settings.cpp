/*
 * Works out the settings file's path from the environment on every call, then reads or writes one
 * key of it through QSettings in ini form, and writes notices as UTF-8 lines on standard error.
 * Reading never creates the file, and writing reports its failure as a short reason rather than
 * failing quietly.
 */
#include "ui/qt/settings.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdio>

#include "ui/qt/tables.hpp"

namespace morvane {

std::optional<QString> SettingsFile() {
    // As the desktop's base directories have it: a relative XDG_CONFIG_HOME
    // is no folder at all, and without HOME there is no ~/.config. The
    // toolkit would then take a folder of the root, /.config.
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME falls back to HOME: with XDG_CONFIG_HOME=cfg and HOME=/home/a the
    // file is /home/a/.config/morvane/morvane.conf.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || !QDir::isAbsolutePath(home)) return std::nullopt;
        folder = home + QStringLiteral("/.config");
    }
    // cleanPath folds a trailing slash of the folder, so /x/ still gives /x/morvane/morvane.conf.
    return QDir::cleanPath(
        QStringLiteral("%1/%2/%3.conf")
            .arg(folder, ToQString(kOrganisationName), ToQString(kApplicationName)));
}

std::optional<std::u16string> UserSettings::Read(std::u16string_view key) {
    const std::optional<QString> file = SettingsFile();
    // Without a file there is nothing kept, and QSettings is not opened at all.
    if (!file || !QFileInfo(*file).isFile()) return std::nullopt;
    const QSettings settings(*file, QSettings::IniFormat);
    const QVariant value = settings.value(ToQString(key));
    if (!value.isValid()) return std::nullopt;
    return std::u16string(AsUtf16(value.toString()));
}

std::optional<std::u16string> UserSettings::Write(std::u16string_view key,
                                                  std::u16string_view value) {
    const std::optional<QString> file = SettingsFile();
    if (!file) return u"no home folder: HOME is not set";
    const QFileInfo info(*file);
    if (info.isDir()) {
        return std::u16string(AsUtf16(QStringLiteral("%1 is a folder").arg(*file)));
    }
    QSettings settings(*file, QSettings::IniFormat);
    settings.setValue(ToQString(key), ToQString(value));
    // sync() writes at once, so that status() tells whether this value reached the file.
    settings.sync();
    if (settings.status() == QSettings::NoError) return std::nullopt;
    // The reason names the folder holding the file, not the file itself.
    return std::u16string(AsUtf16(QStringLiteral("%1 can't be written").arg(info.path())));
}

void StandardError::Tell(std::u16string_view line) {
    // Notices come without their line break, so it is added here; the flush shows the line at
    // once.
    const QByteArray bytes = ToQString(line).toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace morvane

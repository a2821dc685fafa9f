// The user's choices that are kept from one run to the next, in the standard
// per-user settings: on Linux $XDG_CONFIG_HOME/morvane/morvane.conf, that is
// ~/.config/morvane/morvane.conf unless XDG_CONFIG_HOME says otherwise.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ui/settings.hpp"

namespace morvane {

// The file the settings are kept in, looked up afresh each time, so that it
// follows the environment; nothing without a home folder. Only this file, and
// the folders leading to it inside the user's configuration folder, are ever
// written.
std::optional<QString> SettingsFile();

class UserSettings final : public KeptSettings {
public:
    std::optional<std::u16string> Read(std::u16string_view key) override;
    std::optional<std::u16string> Write(std::u16string_view key,
                                        std::u16string_view value) override;
};

// Lines on standard error, in UTF-8.
class StandardError final : public Notices {
public:
    void Tell(std::u16string_view line) override;
};

}  // namespace morvane

// What the window takes from the system beyond its controls: the screen's
// DPI and the font for it, the boxes' whole texts, the clipboard, the message
// boxes, the settings kept from one run to the next and the notices.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/commands.hpp"
#include "ui/messages.hpp"
#include "ui/settings.hpp"

namespace morvane::win32 {

// The DPI of the primary screen, as the desktop was started with it.
UINT SystemDpi();
// The DPI of the screen that `window` is on.
UINT WindowDpi(HWND window);

// DEFAULT_GUI_FONT as it is drawn at `dpi`: the stock font itself at the
// system's DPI, else a copy scaled to it, which `owned` says the caller must
// delete.
HFONT GuiFont(UINT dpi, bool& owned);

// `text` with each line break as the CR LF pair that Windows' boxes and
// clipboard hold, and back.
std::wstring WithCrLf(std::u16string_view text);
std::u16string WithLf(std::wstring_view text);

// An edit box as the commands see it: its text with LF line breaks.
class EditBox final : public Box {
public:
    explicit EditBox(HWND box) : box_(box) {}
    std::u16string Read() const override;
    void Write(std::u16string_view text) override;

private:
    HWND box_;
};

// Puts the text on the clipboard as Unicode text, from which Windows makes
// the ANSI and OEM forms for programs that ask for those.
class SystemClipboard final : public Clipboard {
public:
    bool PutText(std::u16string_view text) override;
};

// Task-modal message boxes with one OK button, owned by no window.
class SystemMessageBoxes final : public MessageBoxes {
public:
    void Show(const Message& message) override;
};

// The length of `text` in bytes in the system's ANSI code page, each line
// break counted as CR LF: what a copy is confirmed by.
std::size_t AnsiLength(std::u16string_view text) noexcept;

// The user's choices, kept in %APPDATA%\Morvane\morvane.ini under the keys
// the other systems use ("words/style" is "style" in section [words]). Only
// that file and its folder are ever written; without an absolute APPDATA
// nothing is.
class IniSettings final : public KeptSettings {
public:
    std::optional<std::u16string> Read(std::u16string_view key) override;
    std::optional<std::u16string> Write(std::u16string_view key,
                                        std::u16string_view value) override;
};

// A program without a console may have no standard error that anyone reads:
// each line goes to the debugger's output (DebugView, a debugger attached)
// as well as to standard error, in UTF-8.
class DebugNotices final : public Notices {
public:
    void Tell(std::u16string_view line) override;
};

}  // namespace morvane::win32

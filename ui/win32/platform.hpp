// What the window takes from the system beyond its controls: the screen's
// DPI and the font for it, the boxes' whole texts, the clipboard, the message
// boxes and the settings kept from one run to the next.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "scripts/amount_style.hpp"
#include "ui/commands.hpp"
#include "ui/messages.hpp"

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

// The style in which 按钮1 writes the amount, kept in
// %APPDATA%\Morvane\morvane.ini under the keys the other systems use.
AmountStyle SavedAmountStyle();
// When the settings can't be written, the choice holds for this run only.
void SaveAmountStyle(AmountStyle style);

}  // namespace morvane::win32

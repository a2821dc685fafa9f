// What the window takes from the system beyond its controls: the screen's
// DPI and the font for it, the boxes' whole texts, the clipboard, the fatal
// error report and the settings kept from one run to the next.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "scripts/amount_style.hpp"

namespace morvane::win32 {

// The DPI of the primary screen, as the desktop was started with it.
UINT SystemDpi();
// The DPI of the screen that `window` is on.
UINT WindowDpi(HWND window);

// DEFAULT_GUI_FONT as it is drawn at `dpi`: the stock font itself at the
// system's DPI, else a copy scaled to it, which `owned` says the caller must
// delete.
HFONT GuiFont(UINT dpi, bool& owned);

// A box's whole text, line breaks as CR LF.
std::wstring ReadBox(HWND box);
// Replaces a box's whole text as one edit that Ctrl+Z takes back, and puts
// the caret before the first character, as with a freshly set text.
void WriteBox(HWND box, std::wstring_view text);

// Puts `text` on the clipboard as Unicode text, from which the system makes
// the ANSI and OEM forms for programs that ask for those. False when it did
// not get there: the clipboard was held by another program, or no memory.
bool PutOnClipboard(std::wstring_view text);
// The length of `text` in bytes in the system's ANSI code page.
int AnsiLength(std::wstring_view text);

// A modal message box with the error icon and one OK button.
void ReportFatal(const wchar_t* text);

// The style in which 按钮1 writes the amount, kept in
// %APPDATA%\Morvane\morvane.ini with the keys the other systems use.
AmountStyle SavedAmountStyle();
// When the settings can't be written, the choice holds for this run only.
void SaveAmountStyle(AmountStyle style);

}  // namespace morvane::win32

#include "ui/win32/platform.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/settings.hpp"

namespace morvane::win32 {

UINT SystemDpi() {
    const UINT dpi = GetDpiForSystem();
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

UINT WindowDpi(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    return dpi != 0 ? dpi : SystemDpi();
}

HFONT GuiFont(UINT dpi, bool& owned) {
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    owned = false;
    const UINT system = SystemDpi();
    if (dpi == system) return stock;
    // The stock font is made for the DPI the desktop was started with; on a
    // screen of another, a copy of it in the same proportion, drawn afresh
    // rather than stretched.
    LOGFONTW font{};
    if (GetObjectW(stock, sizeof font, &font) != sizeof font) return stock;
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(system));
    font.lfWidth = MulDiv(font.lfWidth, static_cast<int>(dpi), static_cast<int>(system));
    const HFONT scaled = CreateFontIndirectW(&font);
    if (scaled == nullptr) return stock;
    owned = true;
    return scaled;
}

std::wstring WithCrLf(std::u16string_view text) {
    std::wstring lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) lines += L'\r';
        lines += static_cast<wchar_t>(text[i]);
    }
    return lines;
}

std::u16string WithLf(std::wstring_view text) {
    std::u16string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        lines += static_cast<char16_t>(text[i]);
    }
    return lines;
}

std::u16string EditBox::Read() const {
    const int length = GetWindowTextLengthW(box_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(box_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
    return WithLf(text);
}

void EditBox::Write(std::u16string_view text) {
    // An edit box breaks lines at CR LF only; a bare LF would show as a mark.
    const std::wstring lines = WithCrLf(text);
    // WM_SETTEXT would forget the undo history, so that one click could
    // destroy what the user typed with no way back.
    SendMessageW(box_, EM_SETSEL, 0, -1);
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(lines.c_str()));
    SendMessageW(box_, EM_SETSEL, 0, 0);
    SendMessageW(box_, EM_SCROLLCARET, 0, 0);
}

bool SystemClipboard::PutText(std::u16string_view text) {
    const std::wstring lines = WithCrLf(text);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool put = false;
    const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes); block != nullptr) {
        if (void* memory = GlobalLock(block); memory != nullptr) {
            std::memcpy(memory, lines.data(), lines.size() * sizeof(wchar_t));
            GlobalUnlock(block);
            // Once taken, the block is the clipboard's. Refused, it is still
            // ours, and nothing was copied: no confirmation may say otherwise.
            put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        }
        if (!put) GlobalFree(block);
    }
    CloseClipboard();
    return put;
}

namespace {

// `text` NUL-terminated in `buffer`, cut short if it is longer: the program's
// own messages are a few words, and a report of memory running out must not
// need any more of it.
template <std::size_t kSize>
const wchar_t* Terminated(std::u16string_view text, wchar_t (&buffer)[kSize]) {
    const std::size_t length = std::min(text.size(), kSize - 1);
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = L'\0';
    return buffer;
}

}  // namespace

void SystemMessageBoxes::Show(const Message& message) {
    wchar_t caption[64];
    wchar_t text[256];
    MessageBoxW(nullptr, Terminated(message.text, text), Terminated(message.caption, caption),
                MB_OK | MB_TASKMODAL | (message.icon == Message::Icon::kError ? MB_ICONERROR : 0));
}

std::size_t AnsiLength(std::u16string_view text) noexcept {
    std::size_t bytes = 0;
    // In pieces, each ending where a line breaks, so that no copy is needed.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        if (end > start) {
            const int piece = WideCharToMultiByte(
                CP_ACP, 0, reinterpret_cast<const wchar_t*>(text.data() + start),
                static_cast<int>(end - start), nullptr, 0, nullptr, nullptr);
            bytes += static_cast<std::size_t>(piece > 0 ? piece : 0);
        }
        if (end == text.size()) break;
        bytes += 2;  // CR LF
        start = end + 1;
    }
    return bytes;
}

namespace {

// The shared key "words/style" as the section and the key of an ini file.
std::wstring SettingsPart(bool section) {
    const std::size_t slash = kAmountStyleKey.find(u'/');
    const std::u16string_view part =
        section ? kAmountStyleKey.substr(0, slash) : kAmountStyleKey.substr(slash + 1);
    return {part.begin(), part.end()};
}

// %APPDATA%\Morvane, in the roaming profile's folder for programs; empty
// when the environment does not name it. Read from the environment rather
// than asked of the shell, whose library would lengthen every start.
std::wstring SettingsFolder() {
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", folder.data(), size);
    if (length == 0 || length >= size) return {};
    folder.resize(length);
    return folder + L"\\Morvane";
}

}  // namespace

AmountStyle SavedAmountStyle() {
    const std::wstring folder = SettingsFolder();
    if (folder.empty()) return AmountStyle::kPlain;
    wchar_t value[16] = {};
    GetPrivateProfileStringW(SettingsPart(true).c_str(), SettingsPart(false).c_str(), L"", value,
                             16, (folder + L"\\morvane.ini").c_str());
    const std::wstring_view kept(value);
    return AmountStyleOfSetting(std::u16string(kept.begin(), kept.end()));
}

void SaveAmountStyle(AmountStyle style) {
    const std::wstring folder = SettingsFolder();
    if (folder.empty()) return;
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::u16string_view value = SettingOf(style);
    WritePrivateProfileStringW(SettingsPart(true).c_str(), SettingsPart(false).c_str(),
                               std::wstring(value.begin(), value.end()).c_str(),
                               (folder + L"\\morvane.ini").c_str());
}

}  // namespace morvane::win32

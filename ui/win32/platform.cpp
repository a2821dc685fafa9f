#include "ui/win32/platform.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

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

std::wstring Wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

std::u16string Utf16(std::wstring_view text) {
    return {text.begin(), text.end()};
}

// A shared key as the section and the name of an ini file: "words/style" is
// style in [words]; a key without a section is in [General], as the other
// systems' settings files have it.
struct IniKey {
    std::wstring section;
    std::wstring name;
};

IniKey IniKeyOf(std::u16string_view key) {
    const std::size_t slash = key.find(u'/');
    if (slash == std::u16string_view::npos) return {L"General", Wide(key)};
    return {Wide(key.substr(0, slash)), Wide(key.substr(slash + 1))};
}

// A drive's path (C:\...) or a share's (\\server\share\...). A relative
// APPDATA would put the file wherever the program happens to be started.
bool IsAbsolute(std::wstring_view path) {
    const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    return drive || path.starts_with(L"\\\\") || path.starts_with(L"//");
}

// %APPDATA%\Morvane, in the roaming profile's folder for programs; nothing
// when the environment names no such folder. Read from the environment
// rather than asked of the shell, whose library would lengthen every start.
std::optional<std::wstring> SettingsFolder() {
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring folder(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", folder.data(), size);
    if (length == 0 || length >= size) return std::nullopt;
    folder.resize(length);
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    if (!IsAbsolute(folder)) return std::nullopt;
    return folder + L"\\Morvane";
}

std::wstring SettingsFileIn(const std::wstring& folder) {
    return folder + L"\\morvane.ini";
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::optional<std::u16string> IniSettings::Read(std::u16string_view key) {
    const std::optional<std::wstring> folder = SettingsFolder();
    if (!folder) return std::nullopt;
    const std::wstring file = SettingsFileIn(*folder);
    if (!IsFile(file)) return std::nullopt;
    const IniKey place = IniKeyOf(key);
    // No value of an ini file holds a control character: this one stands for
    // a key that is not there, which differs from an empty value.
    constexpr std::wstring_view kMissing = L"\x1";
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD length =
            GetPrivateProfileStringW(place.section.c_str(), place.name.c_str(), kMissing.data(),
                                     value.data(), static_cast<DWORD>(value.size()), file.c_str());
        // A value cut short comes back one shorter than the room it had.
        if (length + 1 < value.size()) {
            value.resize(length);
            break;
        }
        value.resize(value.size() * 2);
    }
    if (value == kMissing) return std::nullopt;
    return Utf16(value);
}

std::optional<std::u16string> IniSettings::Write(std::u16string_view key,
                                                 std::u16string_view value) {
    const std::optional<std::wstring> folder = SettingsFolder();
    if (!folder) return u"no folder for settings: APPDATA is not set to one";
    // Only the program's own folder is made; the user's APPDATA must be there.
    if (!CreateDirectoryW(folder->c_str(), nullptr) && !IsFolder(*folder)) {
        return Utf16(*folder) + u" can't be made";
    }
    const std::wstring file = SettingsFileIn(*folder);
    if (IsFolder(file)) return Utf16(file) + u" is a folder";
    const IniKey place = IniKeyOf(key);
    if (!WritePrivateProfileStringW(place.section.c_str(), place.name.c_str(), Wide(value).c_str(),
                                    file.c_str())) {
        return Utf16(file) + u" can't be written";
    }
    return std::nullopt;
}

void DebugNotices::Tell(std::u16string_view line) {
    std::wstring text = Wide(line);
    text += L"\n";
    OutputDebugStringW(text.c_str());
    const int size = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return;
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), bytes, nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

}  // namespace morvane::win32

/*
 * Converts text between UTF-8 and UTF-16 for test expectations, replays a case mapping or an
 * amount reader over text fed in pieces, and gives tests a throwaway file. Both converters share
 * NextCharacter, which decodes one UTF-8 character at a time and puts U+FFFD in place of
 * ill-formed bytes. AppendUtf16 writes each character as one or two UTF-16 units. MapUtf8InPieces
 * takes each piece's casing context from the case tables. TempFile gets its file from
 * OpenTempFile, and Read reads it back at the descriptor level.
 */
#include "tests/support/support.hpp"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "scripts/case_tables.hpp"

namespace morvane::support {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A continuation byte has the bit pattern 10xxxxxx, that is, it lies in 0x80–0xBF.
bool IsTrail(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The character that starts at `i`, and where the next one starts. An ill-formed
// sequence gives U+FFFD for its longest start that could still have become a
// character, and at least one byte, as Unicode recommends and ICU does.
char32_t NextCharacter(std::string_view utf8, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    std::size_t length = 0;
    char32_t c = 0;
    // The second byte's range narrows for some leads. After E0 it starts at A0, which rules out
    // overlong forms, and after F0 it starts at 90. After ED it ends at 9F, which rules out
    // surrogates. After F4 it ends at 8F, so nothing passes U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // where the second byte may be
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // C0, C1, F5–FF and a stray continuation byte each give U+FFFD for that one byte.
        return kReplacement;
    }
    // On a bad byte, i stays on it, so it is decoded again as the start of the next character. E0
    // 80 gives two U+FFFD, while E2 82 at the end of the text gives one U+FFFD for both bytes.
    for (std::size_t k = 1; k < length; ++k) {
        if (i == utf8.size()) return kReplacement;
        const unsigned char b = byte(i);
        if (k == 1 ? b < low || b > high : !IsTrail(b)) return kReplacement;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // 0xD7C0 is 0xD800 minus (0x10000 >> 10), which folds the subtraction of 0x10000 into the
        // lead unit. U+1F600 gives 0xD7C0 + 0x7D = 0xD83D, then 0xDC00 | 0x200 = 0xDE00.
        out += static_cast<char16_t>(0xD7C0 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// Whether a cased letter follows the start of `rest` past case-ignorable
// characters. A character both cased and case-ignorable is passed over.
bool CasedLetterFollows(std::string_view rest) {
    for (std::size_t i = 0; i < rest.size();) {
        const std::uint8_t flags = casedata::RecordOf(NextCharacter(rest, i)).flags;
        // Only the first character that isn't case-ignorable decides. Empty or all-ignorable text
        // falls through to false.
        if (!(flags & casedata::kCaseIgnorable)) return (flags & casedata::kCased) != 0;
    }
    return false;
}

}  // namespace

std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    // Each UTF-8 byte yields at most one UTF-16 unit: a 4-byte character gives two units, and a
    // replaced sequence of one or more bytes gives one. The input size is therefore an upper
    // bound.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) AppendUtf16(NextCharacter(utf8, i), out);
    return out;
}

std::u16string Utf16Of(char32_t c) {
    std::u16string out;
    AppendUtf16(c, out);
    return out;
}

std::string Utf8(std::u16string_view utf16) {
    std::string out;
    // Each UTF-16 unit yields at most three bytes; a surrogate pair yields four bytes for two
    // units.
    out.reserve(3 * utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            const bool paired = c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
                                utf16[i + 1] <= 0xDFFF;
            // A high surrogate followed by a low one combines, and ++i consumes the low unit: D83D
            // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A lone surrogate of either kind
            // becomes U+FFFD.
            c = paired ? 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00) : kReplacement;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string MapUtf8InPieces(const Utf8CaseMapping& mapping, std::string_view text,
                            std::span<const std::size_t> sizes) {
    std::string out;
    CaseContext context;
    std::size_t k = 0;
    // The do-while makes even an empty text produce one call, with an empty piece. The sizes are
    // used in turn through k and start over when they run out.
    do {
        std::size_t cut =
            sizes.empty() ? text.size() : std::min(text.size(), sizes[k++ % sizes.size()]);
        while (cut < text.size() && IsTrail(static_cast<unsigned char>(text[cut]))) ++cut;
        // The context looks at everything past the cut, not only at the next piece.
        context.cased_after = CasedLetterFollows(text.substr(cut));
        mapping.map(text.substr(0, cut), context, out);
        text.remove_prefix(cut);
    } while (!text.empty());
    return out;
}

AmountResult ReadAmountInPieces(std::string_view amount, std::size_t size, AmountStyle style) {
    AmountReader reader(style);
    // A one-element array, which CutInPieces reuses for every piece.
    const std::size_t sizes[] = {size};
    for (const std::string_view piece : CutInPieces(amount, sizes)) reader.Feed(piece);
    return reader.Answer();
}

namespace {

#ifdef _WIN32
// The C runtime's own tmpfile() makes its files in the root of the drive,
// where a user may not write; this one is in the user's temporary folder.
std::FILE* OpenTempFile() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A length of 0 means the call failed; more than MAX_PATH means the folder didn't fit the
    // buffer.
    if (length == 0 || length > MAX_PATH) return nullptr;
    // The process id plus this running count keep names distinct across processes and across calls
    // within one process.
    static unsigned counter = 0;
    const std::wstring path = std::wstring(folder, length) + L"morvane-test-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(counter++);
    // Share mode 0 keeps other openers out, and FILE_FLAG_DELETE_ON_CLOSE removes the file once
    // its last handle closes.
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    // After _open_osfhandle the descriptor owns the handle, and the FILE from _fdopen owns the
    // descriptor, so fclose releases both.
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDWR | _O_BINARY);
    return fd < 0 ? nullptr : _fdopen(fd, "w+b");
}
#else
std::FILE* OpenTempFile() {
    return std::tmpfile();
}
#endif

}  // namespace

TempFile::TempFile(std::string_view content) : file_(OpenTempFile()) {
    // A test without its file cannot go on, so failure aborts the run.
    if (file_ == nullptr) std::abort();
    if (!content.empty() &&
        std::fwrite(content.data(), 1, content.size(), file_) != content.size()) {
        std::abort();
    }
    // Flushing puts the content on file for Read's descriptor-level reads; rewinding makes stdio
    // reads and writes start at byte 0.
    std::fflush(file_);
    std::rewind(file_);
}

TempFile::~TempFile() {
    std::fclose(file_);
}

#ifdef _WIN32
int TempFile::fd() const {
    return _fileno(file_);
}

std::string TempFile::Read() const {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd()));
    std::string text;
    char buffer[1 << 16];
    DWORD n = 0;
    // Reads at explicit offsets from 0 in 64 KiB blocks, with the 64-bit offset split into two
    // 32-bit halves. The loop stops at the first failed or empty read.
    for (std::uint64_t at = 0;; at += n) {
        OVERLAPPED from{};
        from.Offset = static_cast<DWORD>(at);
        from.OffsetHigh = static_cast<DWORD>(at >> 32);
        if (!ReadFile(handle, buffer, sizeof buffer, &n, &from) || n == 0) break;
        text.append(buffer, n);
    }
    return text;
}
#else
int TempFile::fd() const {
    return fileno(file_);
}

std::string TempFile::Read() const {
    std::string text;
    char buffer[1 << 16];
    ssize_t n;
    // pread leaves the descriptor's offset where it was. The loop stops at end of file (0) or on
    // error (-1). Bytes still held in the FILE's buffer are not seen; only flushed content is.
    for (off_t at = 0; (n = pread(fd(), buffer, sizeof buffer, at)) > 0; at += n) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}
#endif

}  // namespace morvane::support

// The window's shared tables in Qt's own types.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <string_view>

#include "ui/controls.hpp"

namespace morvane {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The characters of `text`, valid while it lives unchanged.
inline std::u16string_view AsUtf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QRect ToQRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline QSize ToQSize(const Size& size) {
    return {size.width, size.height};
}

// The object name of `control`: 编辑框1 ...
inline QString NameOf(Control control) {
    return ToQString(RowOf(control).name);
}

}  // namespace morvane

#include "ui/qt/clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/qt/tables.hpp"

namespace morvane {

bool SystemClipboard::PutText(std::u16string_view utf16) {
    const QString text = ToQString(utf16);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // The toolkit does not say whether that worked. Owning the clipboard
    // afterwards means it did; where the platform keeps no owner, what the
    // clipboard now holds tells.
    if (clipboard->ownsClipboard()) return true;
    const QMimeData* held = clipboard->mimeData(QClipboard::Clipboard);
    return held != nullptr && held->hasText() && held->text() == text;
}

}  // namespace morvane

#include "ui/qt/box.hpp"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "ui/qt/tables.hpp"

namespace morvane {

QString ReadBox(const QPlainTextEdit& box) {
    // toPlainText() would also turn no-break spaces into plain ones, which a
    // conversion would then treat as word breaks and write back for good. The
    // raw text separates lines with U+2029 (Enter) or U+2028 (Shift+Enter).
    QString text = box.document()->toRawText();
    std::replace_if(
        text.begin(), text.end(),
        [](QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; },
        QChar(u'\n'));
    return text;
}

void WriteBox(QPlainTextEdit& box, const QString& text) {
    // setPlainText() would forget the undo history, so that one click could
    // destroy what the user typed with no way back.
    QTextCursor cursor(box.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    if (text.isEmpty()) {
        cursor.removeSelectedText();
    } else {
        cursor.insertText(text);
    }
    cursor.endEditBlock();
    box.moveCursor(QTextCursor::Start);
}

std::u16string BoxText::Read() const {
    return std::u16string(AsUtf16(ReadBox(box_)));
}

void BoxText::Write(std::u16string_view text) {
    WriteBox(box_, ToQString(text));
}

}  // namespace morvane

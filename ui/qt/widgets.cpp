#include "ui/qt/widgets.hpp"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QTextOption>

namespace morvane {

EditBox::EditBox(QWidget* parent) : QPlainTextEdit(parent) {
    // The frame's width; the edge itself is painted over it below, as a
    // style's own panel is often a flat line (Fusion's is) and the toolkit's
    // classic one is drawn with hairlines that leave gaps on a scaled display.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

bool EditBox::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        PaintSunkenEdge(painter, rect(), palette());
    }
    return handled;
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    // As the toolkit shows the menu, with the box's own entries added.
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!menu_actions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menu_actions_);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void PushButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Styles draw the focus frame only once the keyboard has moved the focus
    // in the window, not after a click; but a button that took the focus by
    // a click on a tab is where the next Space goes, so the frame shows
    // however the focus got there.
    if (hasFocus()) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The style centres each line of the caption on its own.
    option.text = WrapCaption(option.text, font(), contents.width());
    painter.drawControl(QStyle::CE_PushButton, option);
}

void KeepExactSize(QWidget& window) {
    if (window.baseSize() != window.size()) window.setBaseSize(window.size());
}

void PaintSunkenEdge(QPainter& painter, const QRect& outer, const QPalette& colours) {
    const int x = outer.x();
    const int y = outer.y();
    const int w = outer.width();
    const int h = outer.height();
    if (w < 4 || h < 4) return;
    // Like a classic client edge: the lighter lines run the whole length of
    // the bottom and right sides, the darker ones stop short of them.
    painter.fillRect(x, y, w - 1, 1, colours.dark());
    painter.fillRect(x, y, 1, h - 1, colours.dark());
    painter.fillRect(x, y + h - 1, w, 1, colours.light());
    painter.fillRect(x + w - 1, y, 1, h, colours.light());
    painter.fillRect(x + 1, y + 1, w - 3, 1, colours.shadow());
    painter.fillRect(x + 1, y + 1, 1, h - 3, colours.shadow());
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, colours.midlight());
    painter.fillRect(x + w - 2, y + 1, 1, h - 2, colours.midlight());
}

QString WrapCaption(const QString& caption, const QFont& font, int width) {
    if (QFontMetrics(font).horizontalAdvance(caption) <= width) return caption;
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << caption.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(u'\n');
}

}  // namespace morvane

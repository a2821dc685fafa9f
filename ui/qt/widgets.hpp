// The window's own kinds of control: an edit box with the sunken edge of a
// classic desktop, and a push button whose caption wraps instead of being cut.
#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

class QAction;
class QFont;
class QPainter;
class QPalette;
class QRect;

namespace morvane {

class EditBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget* parent = nullptr);

    // Entries of the box's own for its context menu, after the toolkit's
    // (undo, cut, copy, paste ...) and a separator. The box does not own them.
    void AddMenuAction(QAction* action) { menu_actions_.append(action); }

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QList<QAction*> menu_actions_;
};

class PushButton final : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Makes the window manager give a fixed-size window exactly its size. On a
// display scaled by a fraction the toolkit asks for sizes in steps of two
// pixels counted from nothing, and openbox then rounds an odd size down; with
// the steps counted from the window's own size, its size is met.
void KeepExactSize(QWidget& window);

// Two lines on each side of `outer`, darker above and on the left and lighter
// below and on the right, as if the inside were pressed into the surface.
// Each line is filled one device-independent pixel wide, so that it shows in
// full and in its own colour at any scale of the display.
void PaintSunkenEdge(QPainter& painter, const QRect& outer, const QPalette& colours);

// `caption` broken into lines no wider than `width` in `font`, at spaces or,
// where a word is still too wide, between any two characters (as Chinese is
// broken anyway); unchanged where it fits on one line.
QString WrapCaption(const QString& caption, const QFont& font, int width);

}  // namespace morvane

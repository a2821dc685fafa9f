// How the window is drawn: the same at any font size the desktop asks for,
// every caption and text inside its control, captions that wrap instead of
// being cut, and the sunken edges of the boxes. CTest runs it at each scale
// factor of the display as well.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QtMath>

#include "tests/ui/fakes.hpp"
#include "ui/controls.hpp"
#include "ui/qt/widgets.hpp"

using morvane::Control;
using morvane::ControlKind;
using morvane::NameOf;
using morvane::testing::Desk;

namespace {

// What the desktop asks for, as Qt hears it from the platform theme (the
// whole program's font, or the font of some classes of control) or from a
// style sheet given to the program.
enum class DesktopFont { kPointSize, kButtonsAndTabsPointSize, kStyleSheet };

// Sets the desktop's font for one test and puts the old one back afterwards.
class DesktopFontGuard {
public:
    DesktopFontGuard(DesktopFont how, int points) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        switch (how) {
            case DesktopFont::kPointSize:
                QApplication::setFont(font);
                break;
            case DesktopFont::kButtonsAndTabsPointSize:
                QApplication::setFont(font, "QPushButton");
                QApplication::setFont(font, "QTabBar");
                break;
            case DesktopFont::kStyleSheet:
                qApp->setStyleSheet(QStringLiteral("* { font-size: %1pt; }").arg(points));
                break;
        }
    }
    ~DesktopFontGuard() {
        qApp->setStyleSheet(QString());
        QApplication::setFont(font_);
        for (const char* kind : {"QPushButton", "QTabBar"}) QApplication::setFont(font_, kind);
    }
    DesktopFontGuard(const DesktopFontGuard&) = delete;
    DesktopFontGuard& operator=(const DesktopFontGuard&) = delete;

private:
    QFont font_ = QApplication::font();
};

void AddDesktopFontRows() {
    QTest::addColumn<DesktopFont>("how");
    QTest::addColumn<int>("points");
    QTest::newRow("9 pt") << DesktopFont::kPointSize << 9;
    QTest::newRow("13 pt") << DesktopFont::kPointSize << 13;
    QTest::newRow("16 pt") << DesktopFont::kPointSize << 16;
    QTest::newRow("16 pt for buttons and tabs") << DesktopFont::kButtonsAndTabsPointSize << 16;
    QTest::newRow("style sheet, 14 pt") << DesktopFont::kStyleSheet << 14;
}

// Both pages as they are drawn right after the start, with the focus where
// the start puts it, in the window's own pixels.
QList<QImage> Shots(const Desk& desk) {
    desk.Tabs()->setCurrentIndex(0);
    QPlainTextEdit* amount = desk.Box(Control::kAmountBox);
    amount->setFocus();
    amount->moveCursor(QTextCursor::Start);
    QList<QImage> shots{desk.window->grab().toImage()};
    desk.Tabs()->setCurrentIndex(1);
    shots << desk.window->grab().toImage();
    return shots;
}

// Where the text of `control` is drawn, against where it may be drawn.
struct Extent {
    QRect text;
    QRect room;
};

QList<Extent> TextExtents(const Desk& desk, Control control) {
    QList<Extent> extents;
    QWidget* widget = desk.Find(control);
    switch (morvane::RowOf(control).kind) {
        case ControlKind::kTabControl: {
            const QTabBar* bar = desk.Tabs()->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
                QStyleOptionTab option;
                option.initFrom(bar);
                option.shape = bar->shape();
                option.rect = bar->tabRect(i);
                option.text = bar->tabText(i);
                const QRect room =
                    bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
                extents << Extent{
                    bar->fontMetrics().boundingRect(room, Qt::AlignCenter, option.text), room};
                // The tab itself lies whole inside the tab row.
                extents << Extent{option.rect, bar->rect()};
            }
            break;
        }
        case ControlKind::kPushButton: {
            auto* button = static_cast<QPushButton*>(widget);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            extents << Extent{button->fontMetrics().boundingRect(
                                  room, Qt::AlignCenter | Qt::TextWordWrap, option.text),
                              room};
            break;
        }
        case ControlKind::kEditBox: {
            auto* box = static_cast<QPlainTextEdit*>(widget);
            QTextCursor end(box->document());
            end.movePosition(QTextCursor::End);
            QTextCursor start(box->document());
            extents << Extent{box->cursorRect(start).united(box->cursorRect(end)),
                              box->viewport()->rect()};
            break;
        }
    }
    return extents;
}

// The part of `shot` (in the widget's own pixels) where the text is drawn
// darker than anything else on a push button.
QRect Ink(const QImage& shot) {
    QRect ink;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 96) ink |= QRect(x, y, 1, 1);
        }
    }
    const qreal scale = shot.devicePixelRatio();
    return QRectF(ink.x() / scale, ink.y() / scale, ink.width() / scale, ink.height() / scale)
        .toAlignedRect();
}

}  // namespace

Q_DECLARE_METATYPE(DesktopFont)

class RenderingTest : public morvane::testing::DeskTest {
    Q_OBJECT

private slots:
    void sameAtAnyDesktopFont_data() { AddDesktopFontRows(); }
    void sameAtAnyDesktopFont();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void captionsWrapInsteadOfBeingCut_data();
    void captionsWrapInsteadOfBeingCut();
    void boxesHaveSunkenEdge_data();
    void boxesHaveSunkenEdge();
    void focusedButtonShowsItsFrame_data();
    void focusedButtonShowsItsFrame();
};

void RenderingTest::sameAtAnyDesktopFont() {
    // The caret stays on, so that two pictures differ only by what matters.
    QApplication::setCursorFlashTime(0);
    QFETCH(DesktopFont, how);
    QFETCH(int, points);
    const QList<QImage> before = Shots(*desk_);

    const DesktopFontGuard desktop(how, points);
    // The window keeps its size of font when the desktop's changes ...
    QCOMPARE(Shots(*desk_), before);
    // ... and starts with it.
    desk_ = std::make_unique<Desk>();
    QVERIFY(desk_->Ready());
    QCOMPARE(Shots(*desk_), before);
}

void RenderingTest::everyTextFitsItsControl_data() {
    QTest::addColumn<DesktopFont>("how");
    QTest::addColumn<int>("points");
    QTest::addColumn<Control>("control");
    for (const int points : {9, 13, 16}) {
        for (const morvane::ControlRow& row : morvane::kControls) {
            QTest::addRow("%d pt, %s", points, qPrintable(morvane::ToQString(row.name)))
                << DesktopFont::kPointSize << points << row.control;
        }
    }
}

void RenderingTest::everyTextFitsItsControl() {
    QFETCH(DesktopFont, how);
    QFETCH(int, points);
    QFETCH(Control, control);
    const DesktopFontGuard desktop(how, points);
    desk_ = std::make_unique<Desk>();
    QVERIFY(desk_->Ready());
    desk_->ShowPageOf(control == Control::kTabControl ? Control::kAmountBox : control);

    for (const Extent& extent : TextExtents(*desk_, control)) {
        QVERIFY2(extent.room.contains(extent.text),
                 qPrintable(QStringLiteral("text at (%1, %2) %3 x %4, room (%5, %6) %7 x %8")
                                .arg(extent.text.x())
                                .arg(extent.text.y())
                                .arg(extent.text.width())
                                .arg(extent.text.height())
                                .arg(extent.room.x())
                                .arg(extent.room.y())
                                .arg(extent.room.width())
                                .arg(extent.room.height())));
    }
    if (control == Control::kTabControl) {
        // No scroll arrows: both tabs are there to be clicked at once.
        for (const QToolButton* arrow : desk_->Tabs()->tabBar()->findChildren<QToolButton*>()) {
            QVERIFY(!arrow->isVisible());
        }
    }
}

void RenderingTest::captionsWrapInsteadOfBeingCut_data() {
    // A caption drawn in a font wider than the one the layout was drawn for,
    // as when the desktop's font has no Chinese and another stands in.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("lines");
    QTest::newRow("fits") << "转换成中文大写" << QSize(128, 32) << 12 << 1;
    QTest::newRow("Chinese, twice too wide") << "转换成中文大写" << QSize(128, 32) << 24 << 2;
    QTest::newRow("two characters") << "复制" << QSize(40, 32) << 20 << 2;
    QTest::newRow("English words") << "Convert to upper" << QSize(80, 32) << 12 << 2;
    QTest::newRow("a word wider than the button") << "Capitalise" << QSize(40, 32) << 12 << 2;
}

void RenderingTest::captionsWrapInsteadOfBeingCut() {
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(int, pixels);
    QFETCH(int, lines);
    morvane::PushButton button(caption);
    QFont font = button.font();
    font.setPixelSize(pixels);
    button.setFont(font);
    button.resize(size);

    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QString drawn = morvane::WrapCaption(caption, font, room.width());
    QCOMPARE(drawn.count(u'\n') + 1, lines);
    QCOMPARE(QString(drawn).remove(u'\n').remove(u' '), QString(caption).remove(u' '));
    // Drawn whole between the button's sides, not cut off at them, on as
    // many lines as it takes.
    const QRect ink = Ink(button.grab().toImage());
    QVERIFY(!ink.isEmpty());
    QCOMPARE(ink.height() > QFontMetrics(font).height(), lines > 1);
    QVERIFY2(ink.left() >= room.left() && ink.right() <= room.right(),
             qPrintable(QStringLiteral("ink from %1 to %2, room from %3 to %4")
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(room.left())
                            .arg(room.right())));
}

void RenderingTest::boxesHaveSunkenEdge_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<Control>("box");
    for (const QString& style : QStyleFactory::keys()) {
        for (const Control box : {Control::kAmountBox, Control::kWordsBox, Control::kEnglishBox}) {
            QTest::addRow("%s, %s", qPrintable(style), qPrintable(NameOf(box))) << style << box;
        }
    }
}

void RenderingTest::boxesHaveSunkenEdge() {
    // The edge of a box is two lines on each side, darker above and on the
    // left, lighter below and on the right, as if the box were pressed into
    // the window: not a plain line of one colour all round. Each line shows
    // at any scale, in its own colour, without blending into the next.
    QFETCH(QString, style);
    QFETCH(Control, box);
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(style);
    desk_->ShowPageOf(box);
    QPlainTextEdit* edit = desk_->Box(box);
    const QImage shot = edit->grab().toImage();
    QApplication::setStyle(previous);

    const QPalette& colours = edit->palette();
    const QRgb dark = colours.color(QPalette::Dark).rgb();
    const QRgb shadow = colours.color(QPalette::Shadow).rgb();
    const QRgb light = colours.color(QPalette::Light).rgb();
    const QRgb midlight = colours.color(QPalette::Midlight).rgb();
    const QRgb base = colours.color(QPalette::Base).rgb();
    QVERIFY(dark != light && shadow != midlight);
    // The runs of colour met from one side inward, over the edge and one
    // pixel further: the outer line, the inner line, then the box's white,
    // with nothing between them.
    const int across = qCeil(edit->frameWidth() * shot.devicePixelRatio()) + 1;
    const auto runs = [&](QPoint from, QPoint step) {
        QList<QRgb> seen;
        for (int i = 0; i < across; ++i, from += step) {
            const QRgb pixel = shot.pixel(from);
            if (seen.isEmpty() || seen.last() != pixel) seen << pixel;
        }
        if (seen.size() == 3 && seen.last() == base) seen.removeLast();
        return seen;
    };
    const int w = shot.width();
    const int h = shot.height();
    QCOMPARE(runs({w / 3, 0}, {0, 1}), (QList<QRgb>{dark, shadow}));
    QCOMPARE(runs({0, h / 3}, {1, 0}), (QList<QRgb>{dark, shadow}));
    QCOMPARE(runs({w / 3, h - 1}, {0, -1}), (QList<QRgb>{light, midlight}));
    if (box != Control::kEnglishBox) {  // its scroll bar stands on the right
        QCOMPARE(runs({w - 1, h / 3}, {-1, 0}), (QList<QRgb>{light, midlight}));
    }
}

void RenderingTest::focusedButtonShowsItsFrame_data() {
    QTest::addColumn<QString>("style");
    for (const QString& style : QStyleFactory::keys()) QTest::newRow(qPrintable(style)) << style;
}

void RenderingTest::focusedButtonShowsItsFrame() {
    // A click on a tab hands the focus to 清空, and the next Space empties a
    // box: the button shows that it has the focus, though no key moved it
    // there, in every style.
    QFETCH(QString, style);
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(style);
    QTabBar* bar = desk_->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QPushButton* clear = desk_->Button(Control::kClearEnglishButton);
    QCOMPARE(QApplication::focusWidget(), clear);
    QVERIFY(!desk_->window->testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage focused = clear->grab().toImage();
    QTest::mouseClick(desk_->Box(Control::kEnglishBox)->viewport(), Qt::LeftButton);
    QVERIFY(!clear->hasFocus());
    const QImage unfocused = clear->grab().toImage();
    QApplication::setStyle(previous);
    QVERIFY(focused != unfocused);
}

QTEST_MAIN(RenderingTest)
#include "rendering_test.moc"

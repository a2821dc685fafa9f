// The window as a user meets it: its controls, the focus and the keys, driven
// through real widgets found by their names.
#include "ui/qt/mainwindow.hpp"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <new>

#include "tests/ui/fakes.hpp"
#include "ui/qt/frame.hpp"
#include "ui/qt/messagebox.hpp"
#include "ui/qt/program.hpp"

using morvane::CentredTopLeft;
using morvane::Control;
using morvane::MainWindow;
using morvane::Message;
using morvane::NameOf;
using morvane::testing::Desk;
using morvane::testing::RecordingMessageBox;

namespace {

// The texts a fresh window's boxes start with; tests compare against them to show that a box was
// left alone.
const QString kInitialWords = QStringLiteral("工具简介:\n通过本工具可以实现人民币数字大写转换");
const QString kInitialEnglish = QStringLiteral(
    "工具简介:"
    "\n可以实现单词、段落、语句以及文章的英文大小写转换，可以将大写字母全部转换成小写字母，"
    "也可以将小写字母全部转换为大写字母，还可以实现首字母大写转换。");

// The name of the control that has the focus, or of its nearest named parent.
QString Focused() {
    // Climbs past unnamed widgets, so focus on an inner part of a named control is reported under
    // the nearest name; an empty string means no named widget holds the focus.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) return w->objectName();
    }
    return {};
}

void PressIn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
}

// Runs the program's own window to its end, as main() does; a window that
// never ends makes the run end with 99, which no test expects.
int RunProgram(morvane::testing::FakeClipboard& clipboard, RecordingMessageBox& messages,
               MainWindow*& shown) {
    // The guard lives only for this call. The factory stores the window in shown, which is how
    // callbacks queued with a zero timer before the call find the window once the loop runs.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    return morvane::RunMainWindow(messages, [&] {
        auto window = std::make_unique<MainWindow>(clipboard, messages);
        shown = window.get();
        return window;
    });
}

}  // namespace

// Each slot again starts on a fresh, shown and active window from DeskTest; slots that need the
// program's own run drop it first.
class MainWindowTest : public morvane::testing::DeskTest {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void tabControl();
    void window();
    void centred_data();
    void centred();
    void clientSizeOnScaledScreens_data();
    void clientSizeOnScaledScreens();
    void startFocus();
    void tabCycle_data();
    void tabCycle();
    void pageSwitchMovesFocus();
    void tabBarTakesFocusOnlyByClick();
    void pageKeysTurnPages_data();
    void pageKeysTurnPages();
    void undoKeysOnAButton();
    void wheelOverTabsSwitchesNoPage();
    void textsSurvivePageSwitches();
    void reactivationRestoresFocus();
    void keys();
    void escapeEndsProgram_data();
    void escapeEndsProgram();
    void windowFailureIsFatal();
    void outOfMemoryInCommandIsFatal();
    void boxesWrapAndScroll_data();
    void boxesWrapAndScroll();
    void boxesStayBlackOnWhite();
    void selectionHiddenWithoutFocus();
    void toolkitTextsInChinese();
};

// place is the control's rectangle in the tab control's coordinates, page is 1 or 2, and name is
// the object name under which the control must be found.
void MainWindowTest::controls_data() {
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("amount box")     << Control::kAmountBox            << "编辑框1" << "box"    << 1 << QRect(8, 32, 328, 56)   << "6543219870.12";
    QTest::newRow("convert amount") << Control::kConvertAmountButton  << "按钮1"   << "button" << 1 << QRect(8, 93, 128, 32)   << "转换成中文大写";
    QTest::newRow("copy words")     << Control::kCopyWordsButton      << "按钮2"   << "button" << 1 << QRect(146, 93, 80, 32)  << "复制";
    QTest::newRow("clear words")    << Control::kClearWordsButton     << "按钮3"   << "button" << 1 << QRect(239, 93, 80, 32)  << "清空";
    QTest::newRow("words box")      << Control::kWordsBox             << "编辑框2" << "box"    << 1 << QRect(8, 130, 328, 56)  << kInitialWords;
    QTest::newRow("English box")    << Control::kEnglishBox           << "编辑框3" << "box"    << 2 << QRect(8, 32, 336, 112)  << kInitialEnglish;
    QTest::newRow("upper case")     << Control::kUpperCaseButton      << "按钮4"   << "button" << 2 << QRect(7, 158, 80, 32)   << "转换成大写";
    QTest::newRow("lower case")     << Control::kLowerCaseButton      << "按钮5"   << "button" << 2 << QRect(90, 158, 80, 32)  << "转换成小写";
    QTest::newRow("capitalize")     << Control::kCapitalizeButton     << "按钮6"   << "button" << 2 << QRect(173, 158, 80, 32) << "首字母大写";
    QTest::newRow("copy English")   << Control::kCopyEnglishButton    << "按钮7"   << "button" << 2 << QRect(264, 159, 40, 32) << "复制";
    QTest::newRow("clear English")  << Control::kClearEnglishButton   << "按钮8"   << "button" << 2 << QRect(306, 159, 40, 32) << "清空";
    // clang-format on
}

void MainWindowTest::controls() {
    QFETCH(Control, control);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QRect, place);
    QFETCH(QString, text);

    // Finding the widget by its literal name and through NameOf must give the same object, which
    // pins the mapping from Control values to names.
    QWidget* widget = desk_->window->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget, desk_->Find(control));
    QTabWidget* tabs = desk_->Tabs();
    // Mapping the origin into the tab control measures the position from the tab control, whatever
    // offset the page itself has inside it.
    QCOMPARE(widget->mapTo(tabs, QPoint(0, 0)), place.topLeft());
    QCOMPARE(widget->size(), place.size());
    if (kind == QLatin1String("box")) {
        auto* box = qobject_cast<QPlainTextEdit*>(widget);
        QVERIFY(box != nullptr);
        QCOMPARE(box->toPlainText(), text);
        QVERIFY(!box->isReadOnly());
        QCOMPARE(box->frameShadow(), QFrame::Sunken);
        // The initial text is not an edit that Ctrl+Z could take away.
        QVERIFY(!box->document()->isUndoAvailable());
    } else {
        auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), text);
        // Neither default nor auto-default, so Enter cannot click a button; keys() checks that
        // from the keyboard.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    QVERIFY(widget->isEnabled());
    // A fresh window shows page 1, so only its controls are visible.
    QCOMPARE(widget->isVisible(), page == 1);
}

void MainWindowTest::tabControl() {
    QTabWidget* tabs = desk_->Tabs();
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->geometry(), QRect(8, 8, 352, 200));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("人民币数字大写转换"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("英文大小写转换"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabPosition(), QTabWidget::North);
    // The members' top of 32 lies below the tab row.
    QVERIFY(tabs->tabBar()->geometry().bottom() < 32);
}

void MainWindowTest::window() {
    MainWindow* window = desk_->window.get();
    QCOMPARE(window->windowTitle(), QStringLiteral("Morvane"));
    // The offscreen platform draws a frame too, so the outer size is fitted
    // around it just as under a window manager.
    QTRY_COMPARE(window->frameGeometry().size(), QSize(380, 250));
    // The frame's top-left is compared with CentredTopLeft for the whole 380 by 250 outer size on
    // the primary screen, so the centring counts the frame.
    QCOMPARE(window->frameGeometry().topLeft(),
             CentredTopLeft(QGuiApplication::primaryScreen()->geometry(), QSize(380, 250)));
    // Equal minimum and maximum sizes fix the window's size, which goes with the missing maximise
    // button checked below.
    QCOMPARE(window->minimumSize(), window->maximumSize());

    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QList<QSize> icon_sizes{{16, 16}, {32, 32}, {48, 48}};
    // The window and the application carry the same three icons, 16, 32 and 48 pixels square.
    QTRY_COMPARE(window->windowIcon().availableSizes(), icon_sizes);
    QCOMPARE(QApplication::windowIcon().availableSizes(), icon_sizes);
}

// Worked values for the fixed 380 by 250 window: (1024 − 380) / 2 = 322 and (768 − 250) / 2 = 259.
// Halves are dropped toward zero, so 1025 still gives 322 and a 375-pixel screen gives −5 / 2 =
// −2. A screen at (100, 50) shifts the result to (422, 309).
void MainWindowTest::centred_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QPoint(322, 259);
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QPoint(770, 415);
    QTest::newRow("narrower than the window") << QRect(0, 0, 375, 768) << QPoint(-2, 259);
    QTest::newRow("odd sizes drop the half") << QRect(0, 0, 1025, 769) << QPoint(322, 259);
    QTest::newRow("screen not at the origin") << QRect(100, 50, 1024, 768) << QPoint(422, 309);
}

void MainWindowTest::centred() {
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredTopLeft(screen, QSize(380, 250)), topLeft);
}

void MainWindowTest::clientSizeOnScaledScreens_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("on_screen");  // the whole window, in screen pixels
    // At scale 1 the frame's 2 by 21 pixels come straight off: 380 − 2 = 378 and 250 − 21 = 229.
    QTest::newRow("1") << 1.0 << QSize(378, 229) << QSize(380, 250);
    // The border is half a device-independent pixel: counted as a whole one,
    // the window would be 758 pixels wide.
    QTest::newRow("2") << 2.0 << QSize(379, 240) << QSize(760, 501);
    // Traced: a client width of 379 becomes qRound(568.5) = 569 screen pixels, plus 2 gives 571; a
    // height of 236 becomes 354, plus 21 gives 375, exactly 250 × 1.5.
    QTest::newRow("1.5") << 1.5 << QSize(379, 236) << QSize(571, 375);
    // Here the height 234 becomes qRound(292.5) = 293, plus 21 gives 314, one pixel over
    // qRound(312.5) = 313, which the check below allows.
    QTest::newRow("1.25") << 1.25 << QSize(378, 234) << QSize(475, 314);
}

void MainWindowTest::clientSizeOnScaledScreens() {
    QFETCH(double, scale);
    QFETCH(QSize, client);
    QFETCH(QSize, on_screen);
    // Openbox's frame in screen pixels: a one-pixel border and a title bar.
    const QMargins openbox(1, 20, 1, 1);
    const QSize size = morvane::ClientSizeFor(QSize(380, 250), openbox, scale);
    QCOMPARE(size, client);
    // The toolkit rounds the client to screen pixels; the frame adds its own.
    const QSize whole(qRound(size.width() * scale) + 2, qRound(size.height() * scale) + 21);
    QCOMPARE(whole, on_screen);
    // Never more than the one screen pixel that rounding may cost.
    QVERIFY(qAbs(whole.width() - qRound(380 * scale)) <= 1);
    QVERIFY(qAbs(whole.height() - qRound(250 * scale)) <= 1);
}

void MainWindowTest::startFocus() {
    QCOMPARE(Focused(), NameOf(Control::kAmountBox));
    // The caret starts at position 0 with nothing selected, so typing goes before the initial
    // amount.
    const QTextCursor caret = desk_->Box(Control::kAmountBox)->textCursor();
    QCOMPARE(caret.position(), 0);
    QVERIFY(!caret.hasSelection());
}

void MainWindowTest::tabCycle_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<Control>>("order");
    // Boxes come before buttons: on page 1 the words box follows the amount box although the
    // buttons sit between them on screen, at y 93 against 130.
    QTest::newRow("page 1") << 1
                            << QList<Control>{Control::kAmountBox, Control::kWordsBox,
                                              Control::kConvertAmountButton,
                                              Control::kCopyWordsButton,
                                              Control::kClearWordsButton};
    QTest::newRow("page 2") << 2
                            << QList<Control>{
                                   Control::kEnglishBox,        Control::kUpperCaseButton,
                                   Control::kLowerCaseButton,   Control::kCapitalizeButton,
                                   Control::kCopyEnglishButton, Control::kClearEnglishButton};
}

void MainWindowTest::tabCycle() {
    QFETCH(int, page);
    QFETCH(QList<Control>, order);
    desk_->Tabs()->setCurrentIndex(page - 1);
    desk_->Find(order.first())->setFocus();
    const QString before = desk_->Box(order.first())->toPlainText();

    // Round the circle once forward and once back, ending where it began.
    for (qsizetype i = 1; i <= order.size(); ++i) {
        PressIn(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Focused(), NameOf(order[i % order.size()]));
    }
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        PressIn(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), NameOf(order[i]));
    }
    // Tab left the box without writing a tab into it.
    QCOMPARE(desk_->Box(order.first())->toPlainText(), before);
}

// Switching pages by a click puts focus on the new page's Clear button and hides every control of
// the other page.
void MainWindowTest::pageSwitchMovesFocus() {
    QTabBar* bar = desk_->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(desk_->Tabs()->currentIndex(), 1);
    QCOMPARE(Focused(), NameOf(Control::kClearEnglishButton));
    QVERIFY(desk_->Box(Control::kEnglishBox)->isVisible());
    QVERIFY(!desk_->Box(Control::kAmountBox)->isVisible());
    QVERIFY(!desk_->Button(Control::kClearWordsButton)->isVisible());

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(desk_->Tabs()->currentIndex(), 0);
    QCOMPARE(Focused(), NameOf(Control::kClearWordsButton));
    QVERIFY(!desk_->Box(Control::kEnglishBox)->isVisible());
    QVERIFY(!desk_->Button(Control::kClearEnglishButton)->isVisible());
}

void MainWindowTest::tabBarTakesFocusOnlyByClick() {
    QTabBar* bar = desk_->Tabs()->tabBar();
    // A click on the tab already shown changes no page, so the tab control
    // keeps the focus that the click gave it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QVERIFY(bar->hasFocus());
    // From the tab bar, Tab enters the page at its first control and Shift+Tab at its last, the
    // Clear button.
    PressIn(bar, Qt::Key_Tab);
    QCOMPARE(Focused(), NameOf(Control::kAmountBox));

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    PressIn(bar, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focused(), NameOf(Control::kClearWordsButton));

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    // The right arrow on the focused tab bar turns to page 2 and moves focus as a click on that
    // tab would.
    PressIn(bar, Qt::Key_Right);
    QCOMPARE(desk_->Tabs()->currentIndex(), 1);
    QCOMPARE(Focused(), NameOf(Control::kClearEnglishButton));
}

// Each row names where focus starts, a key and its modifiers; the key is stored as an int and
// turned back into Qt::Key when pressed. The rows cover Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown
// and Ctrl+PageUp from boxes, buttons and the tab bar.
void MainWindowTest::pageKeysTurnPages_data() {
    QTest::addColumn<Control>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
    // clang-format off
    QTest::newRow("Ctrl+Tab in a box")            << Control::kAmountBox           << int(Qt::Key_Tab)      << ctrl;
    QTest::newRow("Ctrl+Tab on a button")         << Control::kClearEnglishButton  << int(Qt::Key_Tab)      << ctrl;
    QTest::newRow("Ctrl+Shift+Tab in a box")      << Control::kEnglishBox          << int(Qt::Key_Backtab)  << ctrl_shift;
    QTest::newRow("Ctrl+Shift+Tab on a button")   << Control::kClearWordsButton    << int(Qt::Key_Backtab)  << ctrl_shift;
    QTest::newRow("Ctrl+PageDown in a box")       << Control::kWordsBox            << int(Qt::Key_PageDown) << ctrl;
    QTest::newRow("Ctrl+PageDown on a button")    << Control::kUpperCaseButton     << int(Qt::Key_PageDown) << ctrl;
    QTest::newRow("Ctrl+PageUp in a box")         << Control::kEnglishBox          << int(Qt::Key_PageUp)   << ctrl;
    QTest::newRow("Ctrl+PageUp on a button")      << Control::kConvertAmountButton << int(Qt::Key_PageUp)   << ctrl;
    QTest::newRow("Ctrl+Tab on the tab control")  << Control::kTabControl          << int(Qt::Key_Tab)      << ctrl;
    QTest::newRow("Ctrl+PageUp on the tab control") << Control::kTabControl        << int(Qt::Key_PageUp)   << ctrl;
    // clang-format on
}

void MainWindowTest::pageKeysTurnPages() {
    // With two pages, next and previous both go to the other one; the focus
    // lands in its box, so that what is typed next goes there, not onto a
    // Clear button, where a Space would empty a box.
    QFETCH(Control, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTabBar* bar = desk_->Tabs()->tabBar();
    QWidget* target = desk_->Find(focus);
    // The tab bar gets focus the only way it takes it: a click on the tab already shown, which
    // changes no page.
    if (focus == Control::kTabControl) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        target = bar;
    } else {
        desk_->ShowPageOf(focus);
        target->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), target);
    // With two pages, the other index is 1 − current, whichever key is pressed.
    const int other = 1 - desk_->Tabs()->currentIndex();
    const Control box = other == 0 ? Control::kAmountBox : Control::kEnglishBox;

    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(desk_->Tabs()->currentIndex(), other);
    QCOMPARE(Focused(), NameOf(box));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dear Sir"));
    // The typed words must land at the very start, so the newly focused box has its caret at
    // position 0.
    QVERIFY2(desk_->Box(box)->toPlainText().startsWith(QStringLiteral("Dear Sir")),
             qPrintable(desk_->Box(box)->toPlainText()));
    // And back again by the same key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(desk_->Tabs()->currentIndex(), 1 - other);
    QCOMPARE(Focused(), NameOf(other == 0 ? Control::kEnglishBox : Control::kAmountBox));
}

void MainWindowTest::undoKeysOnAButton() {
    // A clicked button keeps the focus; Ctrl+Z then takes back what its
    // command did, and Ctrl+Shift+Z or Ctrl+Y makes it again.
    desk_->ShowPageOf(Control::kEnglishBox);
    QPlainTextEdit* english = desk_->Box(Control::kEnglishBox);
    english->setPlainText(QStringLiteral("Dear Sir"));
    QPushButton* upper = desk_->Button(Control::kUpperCaseButton);
    QTest::mouseClick(upper, Qt::LeftButton);
    QCOMPARE(english->toPlainText(), QStringLiteral("DEAR SIR"));
    QCOMPARE(QApplication::focusWidget(), upper);

    PressIn(upper, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(english->toPlainText(), QStringLiteral("Dear Sir"));
    PressIn(upper, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(english->toPlainText(), QStringLiteral("DEAR SIR"));
    // Undo once more; Ctrl+Y must then redo just as Ctrl+Shift+Z did.
    PressIn(upper, Qt::Key_Z, Qt::ControlModifier);
    PressIn(upper, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(english->toPlainText(), QStringLiteral("DEAR SIR"));

    // 清空 on page 1, undone from the button that emptied the box.
    desk_->ShowPageOf(Control::kWordsBox);
    QPushButton* clear = desk_->Button(Control::kClearWordsButton);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(desk_->Box(Control::kWordsBox)->toPlainText(), QString());
    // The emptying is undone, bringing back the initial words the box started with.
    PressIn(clear, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(desk_->Box(Control::kWordsBox)->toPlainText(), kInitialWords);
    // In a box, Ctrl+Z is the box's own: it takes back the typing only.
    QPlainTextEdit* amount = desk_->Box(Control::kAmountBox);
    amount->setFocus();
    amount->moveCursor(QTextCursor::End);
    QTest::keyClicks(amount, QStringLiteral("9"));
    PressIn(amount, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(amount->toPlainText(), QStringLiteral("6543219870.12"));
    // Undoing the typed 9 touched neither the words box nor the English box, which still holds the
    // upper-case text.
    QCOMPARE(desk_->Box(Control::kWordsBox)->toPlainText(), kInitialWords);
    QCOMPARE(english->toPlainText(), QStringLiteral("DEAR SIR"));
}

// Wheel events are sent straight to the tab bar, one 120 notch at a time in both directions, over
// the current tab of each page; the page must never change.
void MainWindowTest::wheelOverTabsSwitchesNoPage() {
    QTabBar* bar = desk_->Tabs()->tabBar();
    for (const int page : {0, 1}) {
        desk_->Tabs()->setCurrentIndex(page);
        for (const int delta : {-120, 120, -120}) {
            const QPointF at = bar->tabRect(page).center();
            QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
            QCOMPARE(desk_->Tabs()->currentIndex(), page);
        }
    }
}

void MainWindowTest::textsSurvivePageSwitches() {
    QPlainTextEdit* amount = desk_->Box(Control::kAmountBox);
    QPlainTextEdit* english = desk_->Box(Control::kEnglishBox);
    // keyClicks goes to the box directly, with its caret at 0, so 42 lands before the initial
    // amount and gives 426543219870.12.
    QTest::keyClicks(amount, QStringLiteral("42"));
    desk_->Tabs()->setCurrentIndex(1);
    QTest::keyClicks(english, QStringLiteral("typed "));
    // Three round trips between the pages must lose neither box's text.
    for (int i = 0; i < 3; ++i) {
        desk_->Tabs()->setCurrentIndex(0);
        desk_->Tabs()->setCurrentIndex(1);
    }
    QCOMPARE(amount->toPlainText(), QStringLiteral("426543219870.12"));
    QCOMPARE(english->toPlainText(), QStringLiteral("typed ") + kInitialEnglish);
}

void MainWindowTest::reactivationRestoresFocus() {
    // Focus is set on a button rather than the starting box, so a window that merely fell back to
    // the amount box would fail the check.
    desk_->Button(Control::kCopyWordsButton)->setFocus();
    // Another top-level window takes activation away before the main window gets it back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    desk_->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(desk_->window.get()));
    QCOMPARE(Focused(), NameOf(Control::kCopyWordsButton));
}

void MainWindowTest::keys() {
    QPlainTextEdit* amount = desk_->Box(Control::kAmountBox);
    QPlainTextEdit* words = desk_->Box(Control::kWordsBox);

    // Enter in a box breaks the line there.
    amount->moveCursor(QTextCursor::End);
    PressIn(amount, Qt::Key_Return);
    QCOMPARE(amount->toPlainText(), QStringLiteral("6543219870.12\n"));
    QCOMPARE(Focused(), NameOf(Control::kAmountBox));

    // Enter on a button neither clicks it nor moves the focus.
    QPushButton* convert = desk_->Button(Control::kConvertAmountButton);
    convert->setFocus();
    QSignalSpy clicks(convert, &QPushButton::clicked);
    PressIn(convert, Qt::Key_Return);
    PressIn(convert, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 0);
    // Neither key converted anything: the words box still holds its initial text.
    QCOMPARE(words->toPlainText(), kInitialWords);
    QCOMPARE(Focused(), NameOf(Control::kConvertAmountButton));

    // Space clicks it.
    PressIn(convert, Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
    // The amount now ends in the line break that Enter added above, so converting it gives the
    // same error text as the convert row with a trailing line break.
    QCOMPARE(words->toPlainText(), QStringLiteral("输入有误,请输入小数点和纯数字!"));

    // F1 does nothing; the window is still there.
    PressIn(amount, Qt::Key_F1);
    QVERIFY(desk_->window->isVisible());
}

// Focus starts on a box, a button and the tab bar, across both pages; Esc from any of them must
// end the run.
void MainWindowTest::escapeEndsProgram_data() {
    QTest::addColumn<Control>("focus");
    QTest::addColumn<int>("page");
    QTest::newRow("amount box") << Control::kAmountBox << 1;
    QTest::newRow("copy words") << Control::kCopyWordsButton << 1;
    QTest::newRow("English box") << Control::kEnglishBox << 2;
    QTest::newRow("tab control") << Control::kTabControl << 2;
}

void MainWindowTest::escapeEndsProgram() {
    QFETCH(Control, focus);
    QFETCH(int, page);
    desk_.reset();  // the program makes its own window

    RecordingMessageBox messages;
    morvane::testing::FakeClipboard clipboard;
    MainWindow* shown = nullptr;
    // Queued before the loop starts and run inside it, after the factory has set shown; the page
    // is chosen before focus is set, so the target is visible.
    QTimer::singleShot(0, [&] {
        QVERIFY(QTest::qWaitForWindowActive(shown));
        auto* tabs = shown->findChild<QTabWidget*>(NameOf(Control::kTabControl));
        tabs->setCurrentIndex(page - 1);
        QWidget* target = focus == Control::kTabControl ? tabs->tabBar()
                                                        : shown->findChild<QWidget*>(NameOf(focus));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
    });
    // Should Esc fail to end it, the run ends with a status that fails below.
    const int status = RunProgram(clipboard, messages, shown);
    // 0 means the program ended normally; the guard timer's 99 would fail here, and no message may
    // have been shown.
    QCOMPARE(status, 0);
    QVERIFY(messages.shown.isEmpty());
}

void MainWindowTest::windowFailureIsFatal() {
    RecordingMessageBox messages;
    // A factory that gives no window and one that throws bad_alloc both make RunMainWindow return
    // −1.
    QCOMPARE(morvane::RunMainWindow(messages, [] { return std::unique_ptr<QWidget>(); }), -1);
    QCOMPARE(morvane::RunMainWindow(messages,
                                    []() -> std::unique_ptr<QWidget> { throw std::bad_alloc(); }),
             -1);
    // Two failures, two messages, each with the error icon and some text.
    QCOMPARE(messages.shown.size(), 2);
    for (const Message& message : messages.shown) {
        QCOMPARE(message.icon, Message::Icon::kError);
        QVERIFY(!message.text.empty());
    }
}

void MainWindowTest::outOfMemoryInCommandIsFatal() {
    // Memory running out while a command runs ends the program with the
    // report and -1, whichever step of the command it hits.
    desk_.reset();
    RecordingMessageBox messages;
    morvane::testing::FakeClipboard clipboard;
    // PutText now throws bad_alloc before recording anything, so the copy command fails at its
    // clipboard step.
    clipboard.out_of_memory = true;
    MainWindow* shown = nullptr;
    QTimer::singleShot(0, [&] {
        QVERIFY(QTest::qWaitForWindowActive(shown));
        auto* copy = shown->findChild<QPushButton*>(NameOf(Control::kCopyWordsButton));
        QTest::mouseClick(copy, Qt::LeftButton);
    });
    const int status = RunProgram(clipboard, messages, shown);
    QCOMPARE(status, -1);
    QCOMPARE(messages.shown.size(), 1);
    // The run ends with −1 and exactly the out-of-memory message, so the failure ended the whole
    // run rather than only the click.
    QVERIFY(messages.shown.first() == morvane::OutOfMemoryMessage());
    QCOMPARE(messages.shown.first().icon, Message::Icon::kError);
}

void MainWindowTest::boxesWrapAndScroll_data() {
    QTest::addColumn<Control>("box");
    QTest::addColumn<Qt::ScrollBarPolicy>("vertical");
    // Only the English box keeps a vertical scroll bar; the two boxes on page 1 scroll without
    // one.
    QTest::newRow("amount box") << Control::kAmountBox << Qt::ScrollBarAlwaysOff;
    QTest::newRow("words box") << Control::kWordsBox << Qt::ScrollBarAlwaysOff;
    QTest::newRow("English box") << Control::kEnglishBox << Qt::ScrollBarAlwaysOn;
}

void MainWindowTest::boxesWrapAndScroll() {
    QFETCH(Control, box);
    QFETCH(Qt::ScrollBarPolicy, vertical);
    desk_->ShowPageOf(box);
    QPlainTextEdit* edit = desk_->Box(box);
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    // One word far wider than the box, then many lines.
    QTest::keyClicks(edit, QString(300, u'W'));
    // 300 W's make one word wider than any box. With the horizontal bar off and its maximum at 0,
    // the word must wrap inside itself, giving its block more than one line.
    const int word_end = edit->textCursor().position();
    // Twelve line breaks push the caret below the box's last visible line.
    for (int i = 0; i < 12; ++i) QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(edit->verticalScrollBarPolicy(), vertical);
    QCOMPARE(edit->verticalScrollBar()->isVisible(), vertical == Qt::ScrollBarAlwaysOn);
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(edit->horizontalScrollBar()->maximum(), 0);
    QVERIFY(edit->document()->findBlock(word_end).layout()->lineCount() > 1);
    // The box followed the caret down, with or without a scroll bar.
    QVERIFY(edit->verticalScrollBar()->value() > 0);
}

void MainWindowTest::boxesStayBlackOnWhite() {
    // A dark application palette must not reach the boxes: they keep white and black in both the
    // active and inactive groups, while the window itself turns dark.
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    dark.setColor(QPalette::Text, Qt::white);
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(dark);

    for (const Control name : {Control::kAmountBox, Control::kWordsBox, Control::kEnglishBox}) {
        const QPalette box = desk_->Box(name)->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(box.color(group, QPalette::Base), QColor(Qt::white));
            QCOMPARE(box.color(group, QPalette::Text), QColor(Qt::black));
        }
    }
    // Retried because the window's palette follows the application's only once the change has been
    // delivered.
    QTRY_COMPARE(desk_->window->palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    // The application palette is shared by all later slots, so it is put back.
    QApplication::setPalette(saved);
}

void MainWindowTest::selectionHiddenWithoutFocus() {
    QPlainTextEdit* box = desk_->Box(Control::kWordsBox);
    box->setFocus();
    box->selectAll();
    // The active highlight colour: a pixel of exactly this colour in the box's drawing means the
    // selection is painted.
    const QRgb highlight = box->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const auto shows_selection = [&] {
        // grab() renders the viewport as it stands, so the search sees what a user would see.
        const QImage shot = box->viewport()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixel(x, y) == highlight) return true;
            }
        }
        return false;
    };
    QVERIFY(shows_selection());
    // Moving focus to another box must stop the selection being painted, and focus coming back
    // must show it again; the selection itself never changes.
    desk_->Box(Control::kAmountBox)->setFocus();
    QVERIFY(!shows_selection());
    box->setFocus();
    QVERIFY(shows_selection());
}

void MainWindowTest::toolkitTextsInChinese() {
    // The box's standard context menu is built here and owned by the unique_ptr.
    std::unique_ptr<QMenu> menu(desk_->Box(Control::kAmountBox)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    // All action texts are joined with '|' so that a missing word shows the whole menu in the
    // failure message.
    const QString all = texts.join(u'|');
    // Each of these six words must appear in some action's text, which needs the toolkit's own
    // Chinese translations to be loaded in the application.
    for (const char* word : {"撤消", "剪切", "复制", "粘贴", "删除", "全选"}) {
        QVERIFY2(all.contains(QString::fromUtf8(word)), qPrintable(all));
    }
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"

// The eight commands, each run by a click on its button in a real window.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/ui/fakes.hpp"
#include "ui/qt/box.hpp"
#include "ui/qt/clipboard.hpp"
#include "ui/qt/mainwindow.hpp"
#include "ui/qt/messagebox.hpp"
#include "ui/qt/program.hpp"

using morvane::Control;
using morvane::Message;
using morvane::testing::Desk;

namespace {

// A lone U+00A0, the no-break space, which several rows below expect to come back unchanged.
const QString kNbsp = QString(QChar(0x00A0));

}  // namespace

// Every slot starts on the fresh window that DeskTest::init builds: the boxes hold their initial
// texts, the fake clipboard holds "held before" and no message is recorded. Nothing carries over
// between slots or data rows.
class CommandsTest : public morvane::testing::DeskTest {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void convertTwiceGivesTheSame();
    void noBreakSpacesSurvive();
    void lineBreaksReadAsLineFeeds();
    void undoBringsTextBack_data();
    void undoBringsTextBack();
    void copy_data();
    void copy();
    void copyOfInitialWordsConfirms();
    void refusedCopyShowsNothing();
    void clear_data();
    void clear();
    void systemClipboardHoldsText();
    void realMessageBoxes_data();
    void realMessageBoxes();

private:
    // Clicks `button` with the mouse, on its page.
    void Click(Control button) {
        QPushButton* target = desk_->Button(button);
        QVERIFY(target != nullptr);
        // The button's page is shown first so that the click reaches a visible widget, as a user's
        // would; page 2's buttons are hidden while page 1 is current.
        desk_->ShowPageOf(button);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QString Text(Control box) const { return desk_->Box(box)->toPlainText(); }
    // setPlainText is not an edit by the user: it clears the box's undo history, so a later Ctrl+Z
    // cannot go back past this text.
    void Set(Control box, const QString& text) { desk_->Box(box)->setPlainText(text); }
};

// Amount rows write into the words box; case rows rewrite the English box in place. Invalid
// amounts are answered in the words box itself: an empty box, a trailing line break and
// 100000000000, just above the largest 99999999999.99, each give a fixed text. Commas are dropped,
// so "1,000.5" reads as 1000.5. The case rows need full Unicode rules: ß becomes SS and a
// word-final Σ becomes ς. After a line break "new" keeps its small n, while words after spaces are
// capitalised.
void CommandsTest::convert_data() {
    QTest::addColumn<Control>("button");
    QTest::addColumn<Control>("source");
    QTest::addColumn<QString>("input");
    QTest::addColumn<Control>("target");
    QTest::addColumn<QString>("answer");

    const Control amount = Control::kAmountBox;
    const Control words = Control::kWordsBox;
    const Control english = Control::kEnglishBox;
    // clang-format off
    QTest::newRow("amount")                  << Control::kConvertAmountButton << amount  << "6543219870.12"          << words   << "陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分";
    QTest::newRow("amount with commas")      << Control::kConvertAmountButton << amount  << "1,000.5"                << words   << "壹仟元伍角整";
    QTest::newRow("empty amount")            << Control::kConvertAmountButton << amount  << ""                       << words   << "转换内容不能为空!";
    QTest::newRow("amount and a line break") << Control::kConvertAmountButton << amount  << "12\n"                   << words   << "输入有误,请输入小数点和纯数字!";
    QTest::newRow("too large")               << Control::kConvertAmountButton << amount  << "100000000000"           << words   << "对不起,你输入的数字太大了!最大数字为99999999999.99！";
    QTest::newRow("upper")                   << Control::kUpperCaseButton     << english << "Hello wORLD\nstraße"    << english << "HELLO WORLD\nSTRASSE";
    QTest::newRow("lower")                   << Control::kLowerCaseButton     << english << "Hello wORLD\nΣΑΣ"       << english << "hello world\nσας";
    QTest::newRow("first letters")           << Control::kCapitalizeButton    << english << "hello wORLD\nnew  line" << english << "Hello World\nnew  Line";
    QTest::newRow("upper, empty")            << Control::kUpperCaseButton     << english << ""                       << english << "";
    QTest::newRow("first letters, empty")    << Control::kCapitalizeButton    << english << ""                       << english << "";
    // clang-format on
}

void CommandsTest::convert() {
    QFETCH(Control, button);
    QFETCH(Control, source);
    QFETCH(QString, input);
    QFETCH(Control, target);
    QFETCH(QString, answer);
    Set(source, input);
    Click(button);
    QCOMPARE(Text(target), answer);
    // When a command writes to another box, its source is left as it was.
    if (source != target) QCOMPARE(Text(source), input);
    // The caret stands before the first character, as after any fresh text.
    QCOMPARE(desk_->Box(target)->textCursor().position(), 0);
    // Even the rows that end in an error text show no message box and offer nothing to the
    // clipboard.
    QVERIFY(desk_->messages.shown.isEmpty());
    QVERIFY(desk_->clipboard.offered.isEmpty());
}

// Runs on the initial amount, 6543219870.12; a second conversion must give the same words, and
// neither click may alter the amount.
void CommandsTest::convertTwiceGivesTheSame() {
    Click(Control::kConvertAmountButton);
    const QString once = Text(Control::kWordsBox);
    Click(Control::kConvertAmountButton);
    QCOMPARE(Text(Control::kWordsBox), once);
    QCOMPARE(Text(Control::kAmountBox), QStringLiteral("6543219870.12"));
}

void CommandsTest::noBreakSpacesSurvive() {
    // A no-break space joins words: no capital after it, and it is written
    // back as itself rather than as a plain space.
    const QString input = QStringLiteral("jean") + kNbsp + QStringLiteral("luc picard");
    Set(Control::kEnglishBox, input);
    Click(Control::kCapitalizeButton);
    // toPlainText would turn U+00A0 into a plain space, which is why these checks read the box
    // through ReadBox.
    QCOMPARE(morvane::ReadBox(*desk_->Box(Control::kEnglishBox)),
             QStringLiteral("Jean") + kNbsp + QStringLiteral("luc Picard"));
    Click(Control::kUpperCaseButton);
    QCOMPARE(morvane::ReadBox(*desk_->Box(Control::kEnglishBox)),
             QStringLiteral("JEAN") + kNbsp + QStringLiteral("LUC PICARD"));
}

void CommandsTest::lineBreaksReadAsLineFeeds() {
    QPlainTextEdit* box = desk_->Box(Control::kEnglishBox);
    Set(Control::kEnglishBox, QString());
    desk_->ShowPageOf(Control::kEnglishBox);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("cd"));
    // Shift+Return puts a line separator inside the paragraph rather than starting a new one;
    // ReadBox must give a line feed for it just as for Return.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("ef"));
    QCOMPARE(morvane::ReadBox(*box), QStringLiteral("ab\ncd\nef"));
    Click(Control::kUpperCaseButton);
    QCOMPARE(morvane::ReadBox(*box), QStringLiteral("AB\nCD\nEF"));
}

// Each row names a command and the box it rewrites; the amount row changes the words box, not the
// amount box it reads.
void CommandsTest::undoBringsTextBack_data() {
    QTest::addColumn<Control>("button");
    QTest::addColumn<Control>("box");
    // clang-format off
    QTest::newRow("upper")             << Control::kUpperCaseButton     << Control::kEnglishBox;
    QTest::newRow("first letters")     << Control::kCapitalizeButton    << Control::kEnglishBox;
    QTest::newRow("clear English")     << Control::kClearEnglishButton  << Control::kEnglishBox;
    QTest::newRow("amount into words") << Control::kConvertAmountButton << Control::kWordsBox;
    QTest::newRow("clear words")       << Control::kClearWordsButton    << Control::kWordsBox;
    // clang-format on
}

void CommandsTest::undoBringsTextBack() {
    QFETCH(Control, button);
    QFETCH(Control, box);
    QPlainTextEdit* edit = desk_->Box(box);
    desk_->ShowPageOf(box);
    edit->setFocus();
    // The typing goes to the end of the initial text, and its mixed case makes sure every command
    // in the rows changes the box: the case commands alter its letters, the others replace it.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" Typed by Hand"));
    const QString typed = Text(box);

    Click(button);
    QVERIFY(Text(box) != typed);
    // Focus goes back to the box because the click left it on the button; there Ctrl+Z must undo
    // exactly the command and land on the typed text, not the initial one.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(box), typed);
    // The typing before it is a step of its own, and redo brings the
    // command's text again.
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(Text(box) != typed);
}

void CommandsTest::copy_data() {
    QTest::addColumn<Control>("button");
    QTest::addColumn<Control>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("confirmed");

    const Control words = Control::kCopyWordsButton;
    const Control english = Control::kCopyEnglishButton;
    // Confirmed when longer than one byte in UTF-8.
    // clang-format off
    QTest::newRow("empty")                        << words   << Control::kWordsBox   << ""    << false;
    // By that rule "7" and "\n", one byte each, pass silently. "é" (two bytes) and "壹" (three) are
    // confirmed, although each is one character.
    QTest::newRow("one digit")                    << words   << Control::kWordsBox   << "7"   << false;
    QTest::newRow("one line break")               << words   << Control::kWordsBox   << "\n"  << false;
    QTest::newRow("two letters")                  << words   << Control::kWordsBox   << "ab"  << true;
    QTest::newRow("one Latin letter, two bytes")  << words   << Control::kWordsBox   << "é"   << true;
    QTest::newRow("one Chinese character")        << words   << Control::kWordsBox   << "壹"  << true;
    QTest::newRow("English, one letter")          << english << Control::kEnglishBox << "a"   << false;
    QTest::newRow("English, lines")               << english << Control::kEnglishBox << "a\nb" << true;
    QTest::newRow("English, no-break space kept") << english << Control::kEnglishBox << (QStringLiteral("a") + kNbsp + QStringLiteral("b")) << true;
    // clang-format on
}

void CommandsTest::copy() {
    QFETCH(Control, button);
    QFETCH(Control, box);
    QFETCH(QString, text);
    QFETCH(bool, confirmed);
    Set(box, text);
    Click(button);

    // The exact text is offered once, even when it is empty or too short to confirm.
    QCOMPARE(desk_->clipboard.offered, QStringList{text});
    // A confirmation carries no icon, unlike the fatal messages checked in the window tests.
    QCOMPARE(desk_->messages.shown.size(), confirmed ? 1 : 0);
    if (confirmed) {
        const Message& shown = desk_->messages.shown.first();
        QCOMPARE(shown.icon, Message::Icon::kNone);
        QCOMPARE(morvane::ToQString(shown.caption), QStringLiteral("提示"));
        QCOMPARE(morvane::ToQString(shown.text), QStringLiteral("复制成功!"));
    }
    // Copying leaves the box as it was, no-break space included.
    QCOMPARE(morvane::ReadBox(*desk_->Box(box)), text);
}

// The fresh words box holds its two-line initial text. It is copied with its line break and is far
// over one byte, so one confirmation follows.
void CommandsTest::copyOfInitialWordsConfirms() {
    Click(Control::kCopyWordsButton);
    QCOMPARE(desk_->clipboard.held,
             QStringLiteral("工具简介:\n通过本工具可以实现人民币数字大写转换"));
    QCOMPARE(desk_->messages.shown.size(), 1);
}

void CommandsTest::refusedCopyShowsNothing() {
    // With accepts off, the fake records each offer but returns false and keeps its old text.
    desk_->clipboard.accepts = false;
    Click(Control::kCopyWordsButton);
    Click(Control::kCopyEnglishButton);
    QCOMPARE(desk_->clipboard.offered.size(), 2);
    QCOMPARE(desk_->clipboard.held, QStringLiteral("held before"));
    // Both initial texts are long enough to be confirmed, so an empty list shows that a refused
    // copy also suppresses the confirmation.
    QVERIFY(desk_->messages.shown.isEmpty());
}

void CommandsTest::clear_data() {
    QTest::addColumn<Control>("button");
    QTest::addColumn<Control>("emptied");
    QTest::newRow("words") << Control::kClearWordsButton << Control::kWordsBox;
    QTest::newRow("English") << Control::kClearEnglishButton << Control::kEnglishBox;
}

void CommandsTest::clear() {
    QFETCH(Control, button);
    QFETCH(Control, emptied);
    // All three boxes are read before the click so each can be checked afterwards; only the one
    // the row names may change, and it must become empty.
    const QList<Control> boxes{Control::kAmountBox, Control::kWordsBox, Control::kEnglishBox};
    QStringList before;
    for (const Control box : boxes) before << Text(box);

    Click(button);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QCOMPARE(Text(boxes[i]), boxes[i] == emptied ? QString() : before[i]);
    }
    QVERIFY(desk_->clipboard.offered.isEmpty());
    // Clearing neither offers anything to the clipboard nor replaces what it held.
    QCOMPARE(desk_->clipboard.held, QStringLiteral("held before"));
    QVERIFY(desk_->messages.shown.isEmpty());
}

// Unlike the other slots, this one writes to the desktop's real clipboard through SystemClipboard;
// putting an empty text still succeeds and leaves no text behind.
void CommandsTest::systemClipboardHoldsText() {
    morvane::SystemClipboard clipboard;
    const QString text = QStringLiteral("壹仟元整\nsecond line ") + kNbsp;
    QVERIFY(clipboard.PutText(morvane::AsUtf16(text)));
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QVERIFY(clipboard.PutText(u""));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void CommandsTest::realMessageBoxes_data() {
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // icon tells whether the box should show a picture: the confirmation shows none, the fatal
    // error exactly one.
    QTest::addColumn<bool>("icon");
    QTest::newRow("confirmation") << morvane::CopiedMessage() << "提示"
                                  << "复制成功!" << false;
    QTest::newRow("fatal error") << morvane::WindowFailedMessage() << "Morvane"
                                 << "无法创建程序窗口，程序将退出。" << true;
}

void CommandsTest::realMessageBoxes() {
    // The boxes the program really shows. Each is a window of its own,
    // centred on the screen, wide enough for a window manager to show its
    // caption beside its icon and buttons, with its text centred above one
    // OK button, 确定, that has no picture. While it is open it is the
    // program's modal window: the main window takes no input.
    QFETCH(Message, message);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, icon);
    morvane::SystemMessageBox messages;
    bool seen = false;
    // Show does not return while the box is open, so the checks are queued to run inside its modal
    // loop; seen proves they reached their end.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // The modal widget must be the new box, not the main window.
        QVERIFY(box != nullptr && box != desk_->window.get());
        // Should a check fail, the box still goes, so that the run goes on.
        const auto dismiss = qScopeGuard([box] { box->close(); });
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(box->parentWidget(), nullptr);
        QCOMPARE(box->windowHandle()->transientParent(), nullptr);
        // QTRY_COMPARE retries while events run, so a frame or position that settles only after
        // showing still passes; the frame, not the client area, is what gets centred.
        QTRY_COMPARE(box->frameGeometry().topLeft(),
                     morvane::CentredTopLeft(QGuiApplication::primaryScreen()->geometry(),
                                             box->frameGeometry().size()));
        // The caption and, beside it, room for at least four squares as
        // high as its text: the window's icon and its three buttons.
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        // For example, a caption 60 pixels wide in a title font 18 pixels high needs a frame at
        // least 60 + 4 × 18 = 132 pixels wide.
        QVERIFY(box->frameGeometry().width() >=
                title.horizontalAdvance(caption) + 4 * title.height());

        QLabel* shown = nullptr;
        int pictures = 0;
        // The label showing the text is the one whose text matches exactly; every label holding a
        // pixmap counts as a picture.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == text) shown = label;
            if (!label->pixmap().isNull()) ++pictures;
        }
        QVERIFY(shown != nullptr);
        QCOMPARE(pictures, icon ? 1 : 0);
        // Finds where the text is really drawn inside the label, by the label's own alignment.
        // left and right are its distances to the box's edges; the 1 is added because a QRect's
        // right edge is its last pixel, not one past it.
        const QRect drawn =
            shown->fontMetrics().boundingRect(shown->rect(), shown->alignment(), text);
        const int left = shown->mapTo(box, drawn.topLeft()).x();
        const int right = box->width() - (shown->mapTo(box, drawn.topRight()).x() + 1);
        // Only a box without a picture must centre its text, to within a pixel; with a picture on
        // one side the margins are not compared.
        if (!icon)
            QVERIFY2(qAbs(left - right) <= 1,
                     qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("确定"));
        QVERIFY(buttons.first()->icon().isNull());

        // A click on 清空 reaches the main window as from the desktop.
        QPlainTextEdit* words = desk_->Box(Control::kWordsBox);
        const QString before = words->toPlainText();
        QPushButton* clear = desk_->Button(Control::kClearWordsButton);
        // The click goes through the main window's platform window at window coordinates, so the
        // modal box is able to block it; the words box must keep its text.
        QTest::mouseClick(desk_->window->windowHandle(), Qt::LeftButton, {},
                          clear->mapTo(desk_->window.get(), clear->rect().center()));
        QCOMPARE(words->toPlainText(), before);
        seen = true;
        // Return dismisses the box, which ends the modal loop and lets Show return to the checks
        // below.
        QTest::keyClick(box, Qt::Key_Return);
    });
    messages.Show(message);
    QVERIFY(seen);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"

// The words box's context menu entry 按银行规范书写: off on a first run, it
// makes 按钮1 write amounts as banks require, and the choice is kept for the
// next run; ticking it rewrites the words of the last conversion while the
// user has not changed them, and another window follows the choice.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTextCursor>
#include <cstdio>

#include "tests/ui/fakes.hpp"
#include "ui/controls.hpp"
#include "ui/qt/settings.hpp"

using morvane::Control;
using morvane::testing::Desk;

// Each slot runs on the fixture's desk_. Some slots replace it with a new Desk to act as the next
// run of the program.
class BankStyleTest : public morvane::testing::DeskTest {
    Q_OBJECT

private slots:
    void entryAfterToolkitEntries();
    void onlyInWordsBox_data();
    void onlyInWordsBox();
    void convertFollowsEntry_data();
    void convertFollowsEntry();
    void tickingRewritesUntouchedWords();
    void anotherWindowFollows();
    void settingsFileFromEnvironment_data();
    void settingsFileFromEnvironment();
    void choiceThatCantBeKept_data();
    void choiceThatCantBeKept();
    void choiceKeptForNextRun();
    void savedChoiceRead_data();
    void savedChoiceRead();

private:
    // The context menu of `box` as a right click in it opens it.
    QMenu* OpenMenu(Control box) {
        // Shows the box's tab page first. The event goes to the viewport, where QPlainTextEdit
        // takes mouse events, at a point inside it. The result is the popup the event opened, or
        // null if none opened.
        desk_->ShowPageOf(box);
        QWidget* viewport = desk_->Box(box)->viewport();
        const QPoint at(20, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Matched by text, not position, so the same lookup also shows the entry is absent in other
    // boxes.
    static QAction* Entry(const QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->text() == morvane::ToQString(morvane::kBankStyleEntry)) return action;
        }
        return nullptr;
    }
    // Opens the words box's menu, clicks the entry and gives its state after;
    // false also when there was no entry to click or the menu stayed open.
    bool Tick() {
        // Fails early when there is no menu or no entry, so the click below always has a target.
        QMenu* menu = OpenMenu(Control::kWordsBox);
        if (menu == nullptr || Entry(*menu) == nullptr) return false;
        QAction* entry = Entry(*menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        // Checked state is read right after the click; the result also requires the menu to have
        // closed within qWaitFor's wait.
        const bool checked = entry->isChecked();
        // The menu closes once an entry was clicked.
        return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }) &&
               checked;
    }
    // Closes the menu after reading, so the next OpenMenu starts fresh. Only reads the state and
    // never changes it.
    bool Ticked() {
        QMenu* menu = OpenMenu(Control::kWordsBox);
        const bool checked =
            menu != nullptr && Entry(*menu) != nullptr && Entry(*menu)->isChecked();
        if (menu != nullptr) menu->close();
        return checked;
    }
    // Reads the words box right after the click, which relies on the conversion finishing within
    // the click.
    QString Convert(const QString& amount) {
        desk_->Box(Control::kAmountBox)->setPlainText(amount);
        desk_->ShowPageOf(Control::kConvertAmountButton);
        QTest::mouseClick(desk_->Button(Control::kConvertAmountButton), Qt::LeftButton);
        return desk_->Box(Control::kWordsBox)->toPlainText();
    }
    // Gives empty bytes when the file cannot be opened, for example when it doesn't exist.
    QByteArray SavedSettings() const {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void BankStyleTest::entryAfterToolkitEntries() {
    QMenu* menu = OpenMenu(Control::kWordsBox);
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    // More than three actions leaves room for the entry, the separator and at least two toolkit
    // entries.
    QVERIFY(actions.size() > 3);
    QAction* entry = actions.last();
    QCOMPARE(entry->text(), QStringLiteral("按银行规范书写"));
    QVERIFY(entry->isCheckable());
    QVERIFY(!entry->isChecked());
    QVERIFY(entry->isEnabled());
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    // Before them, every entry of the toolkit's own, in Chinese.
    QStringList texts;
    // Everything before the separator belongs to the toolkit.
    for (const QAction* action : actions.first(actions.size() - 2)) texts << action->text();
    const QString all = texts.join(u'|');
    // contains rather than equality, so a mnemonic or shortcut the toolkit adds to a label doesn't
    // matter.
    for (const char* word : {"撤消", "剪切", "复制", "粘贴", "删除", "全选"}) {
        QVERIFY2(all.contains(QString::fromUtf8(word)), qPrintable(all));
    }
    menu->close();
}

void BankStyleTest::onlyInWordsBox_data() {
    QTest::addColumn<Control>("box");
    QTest::newRow("amount box") << Control::kAmountBox;
    QTest::newRow("English box") << Control::kEnglishBox;
}

void BankStyleTest::onlyInWordsBox() {
    QFETCH(Control, box);
    QMenu* menu = OpenMenu(box);
    QVERIFY(menu != nullptr);
    QVERIFY(Entry(*menu) == nullptr);
    // No separator is left dangling at the end of menus that lack the entry.
    QVERIFY(!menu->actions().last()->isSeparator());
    menu->close();
}

void BankStyleTest::convertFollowsEntry_data() {
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    // clang-format off
    QTest::newRow("1.05")               << false << "1.05"      << "壹元伍分";
    QTest::newRow("1.05, bank")         << true  << "1.05"      << "壹元零伍分";
    QTest::newRow("1.00")               << false << "1.00"      << "壹元";
    QTest::newRow("1.00, bank")         << true  << "1.00"      << "壹元整";
    QTest::newRow("1.5")                << false << "1.5"       << "壹元伍角整";
    QTest::newRow("1.5, bank")          << true  << "1.5"       << "壹元伍角";
    QTest::newRow("16409.02, bank")     << true  << "16,409.02" << "壹万陆仟肆佰零玖元零贰分";
    QTest::newRow("empty, bank")        << true  << ""          << "转换内容不能为空!";
    QTest::newRow("no amount, bank")    << true  << "1."        << "输入有误,请输入小数点和纯数字!";
    // Ticked, figures are read as a cashier reads them; unticked, as always.
    const QString malformed = QStringLiteral("输入有误,请输入小数点和纯数字!");
    const QString decimals = QStringLiteral("输入有误,小数点后最多两位数字!");
    const QString words = QStringLiteral("壹仟贰佰叁拾肆元伍角");
    // Unticked, the comma is dropped and 199,99 reads as 19999. Ticked, a comma only groups
    // thousands in threes, so 199,99 and 0,5 are rejected.
    QTest::newRow("decimal comma")           << false << "199,99"            << "壹万玖仟玖佰玖拾玖元整";
    QTest::newRow("decimal comma, bank")     << true  << "199,99"            << malformed;
    QTest::newRow("comma after 0, bank")     << true  << "0,5"               << malformed;
    QTest::newRow("thousands, bank")         << true  << "12,345,678.90"     << "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元玖角";
    // Unticked, a third decimal is dropped; ticked, it is reported as too many decimals.
    QTest::newRow("third decimal")           << false << "1.234"             << "壹元贰角叁分";
    QTest::newRow("third decimal, bank")     << true  << "1.234"             << decimals;
    // A cell pasted from a spreadsheet ends in a line break (its CR LF).
    QTest::newRow("spreadsheet cell")        << false << "1234.50\n"         << malformed;
    QTest::newRow("spreadsheet cell, bank")  << true  << "1234.50\n"         << words;
    QTest::newRow("white space, bank")       << true  << "\t1234.50\u3000\u00A0" << words;
    QTest::newRow("full width")              << false << "１２３４．５０"     << malformed;
    QTest::newRow("full width, bank")        << true  << "１２３４．５０"     << words;
    QTest::newRow("yen sign, bank")          << true  << "¥1,234.50"         << words;
    QTest::newRow("full-width yen, bank")    << true  << "￥ １，２３４．５" << words;
    // Space between digits is rejected even when ticked, while text that is only white space
    // counts as empty.
    QTest::newRow("space inside, bank")      << true  << "12 34"             << malformed;
    QTest::newRow("white space only, bank")  << true  << " \n"               << "转换内容不能为空!";
    // clang-format on
}

void BankStyleTest::convertFollowsEntry() {
    QFETCH(bool, bank);
    QFETCH(QString, amount);
    QFETCH(QString, words);
    // Each row starts from a fresh window with the entry off, so one Tick must turn it on.
    if (bank) QVERIFY(Tick());
    QCOMPARE(Convert(amount), words);
    // The box shows a no-break space as a plain one.
    QCOMPARE(desk_->Box(Control::kAmountBox)->toPlainText(),
             QString(amount).replace(QChar(0xA0), u' '));
}

void BankStyleTest::tickingRewritesUntouchedWords() {
    QCOMPARE(Convert(QStringLiteral("1.05")), QStringLiteral("壹元伍分"));
    QPlainTextEdit* words = desk_->Box(Control::kWordsBox);
    // The amount box's text now counts for nothing: the words follow the
    // amount they were made from.
    desk_->Box(Control::kAmountBox)->setPlainText(QStringLiteral("2"));

    // The rewrite works from 1.05, the amount of the last conversion, not from the box's "2", and
    // leaves the amount box alone.
    QVERIFY(Tick());
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元零伍分"));
    QCOMPARE(desk_->Box(Control::kAmountBox)->toPlainText(), QStringLiteral("2"));
    // One edit of the box's own, which its Ctrl+Z takes back.
    words->undo();
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元伍分"));
    words->redo();
    // After redo, the words are again the rewritten ones and still count as untouched, so
    // unticking rewrites them back to the plain form.
    QVERIFY(!Tick());
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元伍分"));

    // Words the user has changed stay as they are.
    words->setFocus();
    words->moveCursor(QTextCursor::End);
    // Typed keys are a user change, so ticking afterwards leaves the text as it is.
    QTest::keyClicks(words, QStringLiteral(" paid"));
    QVERIFY(Tick());
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元伍分 paid"));
}

void BankStyleTest::anotherWindowFollows() {
    // A second window that converts before the choice changes.
    Desk other;
    QVERIFY(other.Ready());
    other.Box(Control::kAmountBox)->setPlainText(QStringLiteral("1.05"));
    QTest::mouseClick(other.Button(Control::kConvertAmountButton), Qt::LeftButton);
    QCOMPARE(other.Box(Control::kWordsBox)->toPlainText(), QStringLiteral("壹元伍分"));

    // The first window must be active before its menu is used.
    desk_->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(desk_->window.get()));
    QVERIFY(Tick());
    // Once the other window is used again, it follows the choice.
    other.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other.window.get()));
    // The other window updates only once it is active again; QTRY_COMPARE polls until the words
    // change.
    QTRY_COMPARE(other.Box(Control::kWordsBox)->toPlainText(), QStringLiteral("壹元零伍分"));
    other.Box(Control::kAmountBox)->setPlainText(QStringLiteral("1.00"));
    QTest::mouseClick(other.Button(Control::kConvertAmountButton), Qt::LeftButton);
    // Later conversions in that window also use the bank form, shown by 整.
    QCOMPARE(other.Box(Control::kWordsBox)->toPlainText(), QStringLiteral("壹元整"));
}

void BankStyleTest::choiceThatCantBeKept_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("no home folder") << "no home";
    QTest::newRow("relative config folder, no home") << "relative";
    QTest::newRow("a folder in place of the file") << "folder";
    QTest::newRow("a file in place of the folder") << "file";
}

// The choice holds while the window is open, it is said once on standard
// error, and nothing is written anywhere else instead.
void BankStyleTest::choiceThatCantBeKept() {
    QFETCH(QString, obstacle);
    // Kept so the environment can be put back once the ticks are done.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (obstacle == QLatin1String("no home")) {
        qunsetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
        // Checked beforehand, so the check after the ticks shows that nothing was created there.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.config/morvane")));
    } else if (obstacle == QLatin1String("relative")) {
        qunsetenv("HOME");
        qputenv("XDG_CONFIG_HOME", "config");
        QVERIFY(!QFileInfo::exists(QStringLiteral("config/morvane")));
    } else if (obstacle == QLatin1String("folder")) {
        // mkpath on the file's own path makes a folder where the settings file should be.
        QVERIFY(QDir().mkpath(SettingsFile()));
    } else {
        // Opening the folder's path for writing makes a plain file where the settings folder
        // should be.
        QFile file(QFileInfo(SettingsFile()).path());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The new Desk is built after the obstacles are in place, so it starts in that environment.
    desk_ = std::make_unique<Desk>();
    QVERIFY(desk_->Ready());

    QTemporaryFile said;
    QVERIFY(said.open());
    std::fflush(stderr);
    const int saved_stderr = dup(fileno(stderr));
    // Pending output is flushed first, the original stderr is kept with dup, and dup2 sends stderr
    // into the temporary file.
    dup2(said.handle(), fileno(stderr));
    // On, off, on: each of the three ticks would save the choice.
    const bool first = Tick();
    const bool second = Tick();
    const bool third = Tick();
    // Flushing again before restoring keeps everything written during the ticks in the temporary
    // file.
    std::fflush(stderr);
    dup2(saved_stderr, fileno(stderr));
    close(saved_stderr);
    // The environment and the obstacles are undone before any check, so a failed check leaves
    // nothing behind for later slots. A variable that was unset stays unset.
    if (!home.isNull()) qputenv("HOME", home);
    if (!config.isNull()) qputenv("XDG_CONFIG_HOME", config);
    // Removes either a folder or a plain file at the folder's path, whichever the obstacle made.
    QDir(QFileInfo(SettingsFile()).path()).removeRecursively();
    QFile::remove(QFileInfo(SettingsFile()).path());

    QVERIFY(first && !second && third);
    QCOMPARE(Convert(QStringLiteral("1.05")), QStringLiteral("壹元零伍分"));
    said.seek(0);
    const QString lines = QString::fromUtf8(said.readAll());
    // Exactly one line, even though three ticks tried to save.
    QCOMPARE(lines.count(u'\n'), 1);
    QVERIFY2(lines.contains(QStringLiteral("按银行规范书写")), qPrintable(lines));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/.config/morvane")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("config/morvane")));
}

void BankStyleTest::settingsFileFromEnvironment_data() {
    QTest::addColumn<QByteArray>("home");  // null: unset
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("file");  // empty: none
    // clang-format off
    QTest::newRow("config folder")          << QByteArray("/home/a") << QByteArray("/cfg")     << "/cfg/morvane/morvane.conf";
    QTest::newRow("home only")              << QByteArray("/home/a") << QByteArray()           << "/home/a/.config/morvane/morvane.conf";
    QTest::newRow("empty config folder")    << QByteArray("/home/a") << QByteArray("")         << "/home/a/.config/morvane/morvane.conf";
    QTest::newRow("relative config folder") << QByteArray("/home/a") << QByteArray("cfg")      << "/home/a/.config/morvane/morvane.conf";
    QTest::newRow("config folder, no home") << QByteArray()          << QByteArray("/cfg/")    << "/cfg/morvane/morvane.conf";
    QTest::newRow("no home")                << QByteArray()          << QByteArray()           << "";
    QTest::newRow("empty home")             << QByteArray("")        << QByteArray()           << "";
    QTest::newRow("relative home")          << QByteArray("home")    << QByteArray()           << "";
    // clang-format on
}

void BankStyleTest::settingsFileFromEnvironment() {
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, config);
    QFETCH(QString, file);
    const QByteArray saved_home = qgetenv("HOME");
    const QByteArray saved_config = qgetenv("XDG_CONFIG_HOME");
    // A null value unsets the variable, while QByteArray("") sets it empty; the rows rely on the
    // difference.
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    };
    set("HOME", home);
    set("XDG_CONFIG_HOME", config);
    // Read while the environment is changed, then restored before the comparison so a failure
    // doesn't leave it changed.
    const std::optional<QString> found = morvane::SettingsFile();
    set("HOME", saved_home);
    set("XDG_CONFIG_HOME", saved_config);
    // No file compares as an empty string.
    QCOMPARE(found.value_or(QString()), file);
}

void BankStyleTest::choiceKeptForNextRun() {
    // The slot starts with no settings file.
    QVERIFY(!QFile::exists(SettingsFile()));
    QVERIFY(Tick());
    // Written at once, where the desktop keeps a user's settings.
    QVERIFY2(SavedSettings().contains("style=bank"), SavedSettings().constData());

    // A new Desk stands for the next run of the program.
    desk_ = std::make_unique<Desk>();
    QVERIFY(desk_->Ready());
    QVERIFY(Ticked());
    // The trailing 整 shows the bank form was read back.
    QCOMPARE(Convert(QStringLiteral("880.00")), QStringLiteral("捌佰捌拾元整"));

    // Unticking is also saved at once, as style=plain.
    QVERIFY(!Tick());
    QVERIFY2(SavedSettings().contains("style=plain"), SavedSettings().constData());
    desk_ = std::make_unique<Desk>();
    QVERIFY(desk_->Ready());
    QVERIFY(!Ticked());
    QCOMPARE(Convert(QStringLiteral("880.00")), QStringLiteral("捌佰捌拾元"));
}

void BankStyleTest::savedChoiceRead_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("bank");
    // clang-format off
    QTest::newRow("bank")           << QByteArray("[words]\nstyle=bank\n")  << true;
    QTest::newRow("plain")          << QByteArray("[words]\nstyle=plain\n") << false;
    QTest::newRow("unknown style")  << QByteArray("[words]\nstyle=Bank\n")  << false;
    QTest::newRow("other settings") << QByteArray("[other]\nstyle=bank\n")  << false;
    QTest::newRow("not settings")   << QByteArray("\xFF\xFE garbage")       << false;
    // clang-format on
}

// Settings written by hand, or by an earlier run, as a fresh window reads them.
void BankStyleTest::savedChoiceRead() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, bank);
    // The fixture's window is dropped first, so the only window that reads the file is the fresh
    // one built after it is written.
    desk_.reset();
    QFile file(SettingsFile());
    // Makes the folder, since it may not exist yet.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    desk_ = std::make_unique<Desk>();
    QVERIFY(desk_->Ready());
    QCOMPARE(Ticked(), bank);
    QCOMPARE(Convert(QStringLiteral("1.05")),
             bank ? QStringLiteral("壹元零伍分") : QStringLiteral("壹元伍分"));
}

QTEST_MAIN(BankStyleTest)
#include "bank_style_test.moc"

// The words box's context menu entry 按银行规范书写: off on a first run, it
// makes 按钮1 write amounts as banks require, and the choice is kept for the
// next run; ticking it changes no text.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/fakes.hpp"
#include "ui/controls.hpp"

using morvane::Control;
using morvane::testing::Desk;

class BankStyleTest : public morvane::testing::DeskTest {
    Q_OBJECT

private slots:
    void entryAfterToolkitEntries();
    void onlyInWordsBox_data();
    void onlyInWordsBox();
    void convertFollowsEntry_data();
    void convertFollowsEntry();
    void tickingRewritesNothing();
    void choiceKeptForNextRun();
    void savedChoiceRead_data();
    void savedChoiceRead();

private:
    // The context menu of `box` as a right click in it opens it.
    QMenu* OpenMenu(Control box) {
        desk_->ShowPageOf(box);
        QWidget* viewport = desk_->Box(box)->viewport();
        const QPoint at(20, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static QAction* Entry(const QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->text() == morvane::ToQString(morvane::kBankStyleEntry)) return action;
        }
        return nullptr;
    }
    // Opens the words box's menu, clicks the entry and gives its state after;
    // false also when there was no entry to click or the menu stayed open.
    bool Tick() {
        QMenu* menu = OpenMenu(Control::kWordsBox);
        if (menu == nullptr || Entry(*menu) == nullptr) return false;
        QAction* entry = Entry(*menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        const bool checked = entry->isChecked();
        // The menu closes once an entry was clicked.
        return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }) &&
               checked;
    }
    bool Ticked() {
        QMenu* menu = OpenMenu(Control::kWordsBox);
        const bool checked =
            menu != nullptr && Entry(*menu) != nullptr && Entry(*menu)->isChecked();
        if (menu != nullptr) menu->close();
        return checked;
    }
    QString Convert(const QString& amount) {
        desk_->Box(Control::kAmountBox)->setPlainText(amount);
        desk_->ShowPageOf(Control::kConvertAmountButton);
        QTest::mouseClick(desk_->Button(Control::kConvertAmountButton), Qt::LeftButton);
        return desk_->Box(Control::kWordsBox)->toPlainText();
    }
    QByteArray SavedSettings() const {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void BankStyleTest::entryAfterToolkitEntries() {
    QMenu* menu = OpenMenu(Control::kWordsBox);
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QVERIFY(actions.size() > 3);
    QAction* entry = actions.last();
    QCOMPARE(entry->text(), QStringLiteral("按银行规范书写"));
    QVERIFY(entry->isCheckable());
    QVERIFY(!entry->isChecked());
    QVERIFY(entry->isEnabled());
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    // Before them, every entry of the toolkit's own, in Chinese.
    QStringList texts;
    for (const QAction* action : actions.first(actions.size() - 2)) texts << action->text();
    const QString all = texts.join(u'|');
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
    // clang-format on
}

void BankStyleTest::convertFollowsEntry() {
    QFETCH(bool, bank);
    QFETCH(QString, amount);
    QFETCH(QString, words);
    if (bank) QVERIFY(Tick());
    QCOMPARE(Convert(amount), words);
    QCOMPARE(desk_->Box(Control::kAmountBox)->toPlainText(), amount);
}

void BankStyleTest::tickingRewritesNothing() {
    QCOMPARE(Convert(QStringLiteral("1.05")), QStringLiteral("壹元伍分"));
    QPlainTextEdit* words = desk_->Box(Control::kWordsBox);
    const int undo_steps = words->document()->availableUndoSteps();

    QVERIFY(Tick());
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元伍分"));
    QCOMPARE(words->document()->availableUndoSteps(), undo_steps);
    QCOMPARE(desk_->Box(Control::kAmountBox)->toPlainText(), QStringLiteral("1.05"));
    QTest::mouseClick(desk_->Button(Control::kConvertAmountButton), Qt::LeftButton);
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元零伍分"));

    QVERIFY(!Tick());
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元零伍分"));
    QTest::mouseClick(desk_->Button(Control::kConvertAmountButton), Qt::LeftButton);
    QCOMPARE(words->toPlainText(), QStringLiteral("壹元伍分"));
}

void BankStyleTest::choiceKeptForNextRun() {
    QVERIFY(!QFile::exists(SettingsFile()));
    QVERIFY(Tick());
    // Written at once, where the desktop keeps a user's settings.
    QVERIFY2(SavedSettings().contains("style=bank"), SavedSettings().constData());

    desk_ = std::make_unique<Desk>();
    QVERIFY(desk_->Ready());
    QVERIFY(Ticked());
    QCOMPARE(Convert(QStringLiteral("880.00")), QStringLiteral("捌佰捌拾元整"));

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
    desk_.reset();
    QFile file(SettingsFile());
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

// What a screen reader learns of the window, through the toolkit's own
// accessibility interface: every control, in Tab order, with a Chinese name.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>

#include "tests/ui/fakes.hpp"
#include "ui/qt/mainwindow.hpp"
#include "ui/qt/program.hpp"

using morvane::Control;

// Each slot works on the fixture's desk_ and queries its window through QAccessible rather than
// through widget members, the way assistive software reads it.
class AccessibilityTest : public morvane::testing::DeskTest {
    Q_OBJECT

private slots:
    void windowIsAFrameWithItsCaption() {
        // A window to a screen reader (a frame), not a filler.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(desk_->window.get());
        QVERIFY(window != nullptr);
        // A Window role, as opposed to a filler or generic client, is what lets a screen reader
        // announce the window by its caption.
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Morvane"));
        QVERIFY(window->childCount() > 0);
    }

    // One row per tab page. The four lists are parallel: element i of each describes the i-th
    // control that Tab reaches.
    void tabOrderAsHeard_data() {
        QTest::addColumn<int>("page");
        // Each control in Tab order, with its object name, role and spoken name.
        QTest::addColumn<QList<Control>>("controls");
        QTest::addColumn<QStringList>("objectNames");
        QTest::addColumn<QList<int>>("roles");
        QTest::addColumn<QStringList>("names");
        // Roles are kept as int to fit the QList<int> column, and the check casts role() to match.
        const int text = QAccessible::EditableText;
        const int button = QAccessible::Button;
        QTest::newRow("page 1") << 1
                                << QList<Control>{Control::kAmountBox, Control::kWordsBox,
                                                  Control::kConvertAmountButton,
                                                  Control::kCopyWordsButton,
                                                  Control::kClearWordsButton}
                                << QStringList{"编辑框1", "编辑框2", "按钮1", "按钮2", "按钮3"}
                                << QList<int>{text, text, button, button, button}
                                << QStringList{"金额", "大写金额", "转换成中文大写", "复制",
                                               "清空"};
        QTest::newRow("page 2")
            << 2 << QList<Control>{Control::kEnglishBox,        Control::kUpperCaseButton,
                                   Control::kLowerCaseButton,   Control::kCapitalizeButton,
                                   Control::kCopyEnglishButton, Control::kClearEnglishButton}
            << QStringList{"编辑框3", "按钮4", "按钮5", "按钮6", "按钮7", "按钮8"}
            << QList<int>{text, button, button, button, button, button}
            << QStringList{"英文文本", "转换成大写", "转换成小写", "首字母大写", "复制", "清空"};
    }

    void tabOrderAsHeard() {
        QFETCH(int, page);
        QFETCH(QList<Control>, controls);
        QFETCH(QStringList, objectNames);
        QFETCH(QList<int>, roles);
        QFETCH(QStringList, names);
        // Rows number pages from 1, while tab indexes start at 0.
        desk_->Tabs()->setCurrentIndex(page - 1);
        // Focusing the first control makes the Tab walk begin at a known place.
        desk_->Find(controls.first())->setFocus();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(desk_->window.get());
        QVERIFY(window != nullptr);

        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            // Before each Tab press, the focus must sit on the expected control; any extra focus
            // stop in between fails here.
            QCOMPARE(focused, desk_->Find(controls[i]));
            QCOMPARE(focused->objectName(), objectNames[i]);
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focused);
            QVERIFY(control != nullptr);
            QCOMPARE(static_cast<int>(control->role()), roles[i]);
            QCOMPARE(control->text(QAccessible::Name), names[i]);
            QVERIFY(control->state().focused);
            if (roles[i] == QAccessible::EditableText) {
                // Edit boxes must also carry a description; the failure message names the control.
                QVERIFY2(!control->text(QAccessible::Description).isEmpty(), qPrintable(names[i]));
            }
            // Reachable from the window through the accessibility tree itself.
            QAccessibleInterface* up = control;
            while (up != nullptr && up->object() != window->object()) up = up->parent();
            // If the walk up through parent() ends at null, the control is missing from the
            // window's accessibility tree.
            QVERIFY2(up != nullptr, qPrintable(names[i]));
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        // One more Tab after the last control must land back on the first, so the page's Tab chain
        // has no other stop.
        QCOMPARE(QApplication::focusWidget(), desk_->Find(controls.first()));
    }
};

// QTEST_MAIN creates the QApplication that widgets, focus and popups need.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

// Stand-ins for the desktop's clipboard and message box, and a fresh shown
// window built on them, for the Qt Test suites.
#pragma once

#include <QApplication>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <new>
#include <string_view>

#include "ui/commands.hpp"
#include "ui/controls.hpp"
#include "ui/messages.hpp"
#include "ui/qt/mainwindow.hpp"
#include "ui/qt/program.hpp"
#include "ui/qt/tables.hpp"

namespace morvane::testing {

class FakeClipboard final : public Clipboard {
public:
    bool PutText(std::u16string_view text) override {
        if (out_of_memory) throw std::bad_alloc();
        offered << ToQString(text);
        if (!accepts) return false;
        held = ToQString(text);
        return true;
    }
    bool accepts = true;
    bool out_of_memory = false;  // memory runs out as it takes the text
    QStringList offered;         // every text the program tried to put there
    QString held = QStringLiteral("held before");
};

// Answers every box at once, so no modal loop ever waits in a test.
class RecordingMessageBox final : public MessageBoxes {
public:
    void Show(const Message& message) override { shown << message; }
    QList<Message> shown;
};

struct Desk {
    Desk() : window(std::make_unique<MainWindow>(clipboard, messages)) {
        window->show();
        window->activateWindow();
    }
    bool Ready() { return QTest::qWaitForWindowActive(window.get()); }

    // Found by object name, as a screen reader or a test tool would.
    template <typename T = QWidget>
    T* Find(Control control) const {
        return window->findChild<T*>(NameOf(control));
    }
    QPlainTextEdit* Box(Control box) const { return Find<QPlainTextEdit>(box); }
    QPushButton* Button(Control button) const { return Find<QPushButton>(button); }
    QTabWidget* Tabs() const { return Find<QTabWidget>(Control::kTabControl); }
    // Shows the page that `control` is on.
    void ShowPageOf(Control control) const { Tabs()->setCurrentIndex(RowOf(control).page - 1); }

    FakeClipboard clipboard;
    RecordingMessageBox messages;
    std::unique_ptr<MainWindow> window;
};

// A suite whose every test starts with a fresh window, shown and active, on
// an application prepared as the program prepares it, as on its first run.
// The user's own settings are never read nor written: the suite keeps its
// settings in a folder of its own. Qt Test runs these slots of the base class
// too.
class DeskTest : public QObject {
    Q_OBJECT

protected:
    // Where the program keeps its settings while the suite runs.
    QString SettingsFile() const {
        return config_.filePath(QStringLiteral("morvane/morvane.conf"));
    }

    QTemporaryDir config_;
    std::unique_ptr<Desk> desk_;

private slots:
    void initTestCase() {
        // Before anything reads a setting: the folder is looked up only once.
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        PrepareApplication(*qobject_cast<QApplication*>(qApp));
    }
    void init() {
        QFile::remove(SettingsFile());
        desk_ = std::make_unique<Desk>();
        QVERIFY(desk_->Ready());
    }
    void cleanup() { desk_.reset(); }
};

}  // namespace morvane::testing

Q_DECLARE_METATYPE(morvane::Control)
Q_DECLARE_METATYPE(morvane::Message)

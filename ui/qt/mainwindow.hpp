// The one window: a tab control with two pages, three edit boxes and eight
// buttons, all made from the shared tables in ui/controls.hpp and
// ui/commands.hpp, following the rules of ui/focus.hpp.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "ui/changes.hpp"
#include "ui/commands.hpp"
#include "ui/controls.hpp"
#include "ui/focus.hpp"
#include "ui/qt/box.hpp"
#include "ui/qt/settings.hpp"
#include "ui/settings.hpp"

class QAction;
class QKeyEvent;
class QPlainTextEdit;
class QTabWidget;

namespace morvane {

// Where a window of `outer` size goes to sit in the middle of `screen`, with
// the fractions dropped toward zero as C++ integer division does.
QPoint CentredTopLeft(const QRect& screen, QSize outer);

class MainWindow : public QWidget, private KeyActions {
    Q_OBJECT

public:
    // The copy commands use `clipboard` and confirm through `messages`; both
    // must outlive the window.
    MainWindow(Clipboard& clipboard, MessageBoxes& messages);

    // The edit box `box`.
    QPlainTextEdit& Box(Control box) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* Widget(Control control) const { return controls_[IndexOf(control)]; }
    QWidget* MakeControl(const ControlRow& row);
    // The control that `watched` is, if it is one; the tab row counts as the
    // tab control.
    std::optional<Control> ControlOf(const QObject* watched) const;
    // Applies the window's key rules to `event`, pressed with the focus on
    // `focused`; true when the window took the key.
    bool HandleKey(const QKeyEvent& event, std::optional<Control> focused);
    void ShowPage(int index);
    // What the window's keys do here.
    void MoveFocus(Control to, bool forward) override;
    void Close() override;
    // Shows the page after the current one (`forward`) or before it.
    void TurnPage(bool forward) override;
    void TakeBackChange(bool redo) override;
    // The user ticked or unticked the bank style.
    void ChooseStyle(bool bank);
    // Takes up the style that another window kept since, if any.
    void FollowKeptStyle();
    CommandContext Context();
    // Ends the program when memory ran out; the report has been shown.
    static void EndOnOutOfMemory(CommandOutcome outcome);
    void KeepLayoutFont();
    void FitOuterSize();
    void Run(const CommandRow& command);
    void GiveIcon();

    Clipboard& clipboard_;
    MessageBoxes& messages_;
    UserSettings settings_;
    StandardError notices_;
    AmountStyleChoice style_{settings_, notices_};
    CommandChanges changes_;
    // How the page being shown came to be shown.
    PageSwitch page_switch_ = PageSwitch::kTabRow;
    // In the words box's context menu: when checked, 按钮1 writes the style
    // banks require. The user's choice is kept for the next run.
    QAction* bank_style_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    // Indexed by Control.
    std::array<QWidget*, kControlCount> controls_{};
    // The edit boxes as the commands see them, indexed by Control; nullptr
    // for the other controls.
    std::array<std::unique_ptr<BoxText>, kControlCount> box_texts_;
    std::array<morvane::Box*, kControlCount> boxes_{};
    // The window manager's frame as last seen; none until it has drawn one.
    QMargins frame_;
    bool placed_with_frame_ = false;
    bool icon_given_ = false;
};

}  // namespace morvane

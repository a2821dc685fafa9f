#include "ui/qt/mainwindow.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextOption>
#include <optional>

#include "ui/commands.hpp"
#include "ui/focus.hpp"
#include "ui/qt/frame.hpp"
#include "ui/qt/program.hpp"
#include "ui/qt/settings.hpp"
#include "ui/qt/tables.hpp"
#include "ui/qt/widgets.hpp"

namespace morvane {
namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// The fixed layout was drawn for the desktop's UI font at 9 pt on a 96 DPI
// screen: 12 pixels.
constexpr int kLayoutFontPixels = 12;

// The desktop's UI font family at the size the layout was drawn for, so that
// every caption and text fits its control whatever size the desktop asks
// for; only the display's scale makes it larger. Every property counts as
// set, so that it also outranks the fonts that a desktop gives particular
// classes of control (buttons, tabs).
QFont LayoutFont(const QFont& desktop) {
    QFont font = desktop;
    font.setPixelSize(kLayoutFontPixels);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// A style sheet given to the whole program outranks any font set in code;
// only a style sheet of the window's own outranks it in turn. Menus are left
// to follow the desktop.
QString FontStyleSheet(const QFont& font) {
    QString family = font.family();
    family.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return QStringLiteral(
               "QTabWidget, QTabBar, QPlainTextEdit, QPushButton { font-family: \"%1\"; "
               "font-size: %2px; font-weight: normal; font-style: normal; }")
        .arg(family)
        .arg(font.pixelSize());
}

// Screen readers take a top-level widget for a filler; the window is a frame,
// known by its caption.
QAccessibleInterface* WindowAccessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

QPoint CentredOnPrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The whole screen, not what panels leave of it.
    return CentredTopLeft(screen != nullptr ? screen->geometry() : QRect(),
                          ToQSize(kWindowOuterSize));
}

QPalette BlackOnWhite(QPalette palette) {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    // A box without the focus paints its selection in the inactive colours;
    // made the box's own, the selection is hidden until the focus comes back.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    return palette;
}

QPlainTextEdit* MakeBox(const ControlRow& row, QWidget* parent) {
    auto* box = new EditBox(parent);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the box breaks anywhere rather than scroll sideways.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(row.vertical_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    box->setPalette(BlackOnWhite(box->palette()));
    // Set as the box's first text, so that Ctrl+Z can't take it away, with the
    // caret before its first character.
    box->setPlainText(ToQString(row.text));
    return box;
}

QPushButton* MakeButton(const ControlRow& row, QWidget* parent) {
    auto* button = new PushButton(ToQString(row.text), parent);
    // Enter on a button does nothing; only Space and the mouse click it.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

QPoint CentredTopLeft(const QRect& screen, QSize outer) {
    return {screen.x() + (screen.width() - outer.width()) / 2,
            screen.y() + (screen.height() - outer.height()) / 2};
}

MainWindow::MainWindow(Clipboard& clipboard, MessageBoxes& messages)
    : QWidget(nullptr, kWindowFlags), clipboard_(clipboard), messages_(messages) {
    setWindowTitle(ToQString(kWindowCaption));
    static const bool kAccessibleAsWindow = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    (void)kAccessibleAsWindow;
    KeepLayoutFont();
    // Until the window manager has drawn a frame, the client area is the whole
    // window; FitOuterSize() takes the frame off once it is known.
    setFixedSize(ToQSize(kWindowOuterSize));
    move(CentredOnPrimaryScreen());

    QWidget* previous = nullptr;
    for (const ControlRow& row : kControls) {
        QWidget* control = MakeControl(row);
        controls_[IndexOf(row.control)] = control;
        // The window applies the key rules before the control sees a key.
        control->installEventFilter(this);
        if (row.kind == ControlKind::kEditBox) {
            box_texts_[IndexOf(row.control)] =
                std::make_unique<BoxText>(*static_cast<QPlainTextEdit*>(control));
            boxes_[IndexOf(row.control)] = box_texts_[IndexOf(row.control)].get();
        }
        // The toolkit's own chain, in the same order as the rules', serves
        // any key the rules leave to it.
        if (!IsTabStop(row.control)) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, control);
        previous = control;
    }
    for (const CommandRow& command : kCommands) {
        auto* button = static_cast<QPushButton*>(Widget(command.button));
        connect(button, &QPushButton::clicked, this, [this, &command] { Run(command); });
    }
    bank_style_ = new QAction(ToQString(kBankStyleEntry), this);
    bank_style_->setCheckable(true);
    bank_style_->setChecked(style_.Current() == AmountStyle::kBank);
    connect(bank_style_, &QAction::toggled, this, &MainWindow::ChooseStyle);
    static_cast<EditBox&>(Box(Control::kWordsBox)).AddMenuAction(bank_style_);
    ShowPage(kStartPage - 1);
    Widget(FocusAtStart())->setFocus();
}

QWidget* MainWindow::MakeControl(const ControlRow& row) {
    QWidget* control = nullptr;
    switch (row.kind) {
        case ControlKind::kTabControl:
            tabs_ = new QTabWidget(this);
            for (const std::u16string_view caption : kPageCaptions) {
                tabs_->addTab(new QWidget, ToQString(caption));
            }
            // Never reached by Tab; a click on a tab gives it the focus, and then
            // the arrow keys switch pages.
            tabs_->setFocusPolicy(Qt::NoFocus);
            tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);
            // Both captions always show in full: nothing is cut short and the
            // tab row never scrolls.
            tabs_->setUsesScrollButtons(false);
            tabs_->setElideMode(Qt::ElideNone);
            tabs_->tabBar()->installEventFilter(this);
            connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::ShowPage);
            control = tabs_;
            break;
        case ControlKind::kEditBox:
            control = MakeBox(row, tabs_);
            break;
        case ControlKind::kPushButton:
            control = MakeButton(row, tabs_);
            break;
    }
    control->setObjectName(ToQString(row.name));
    if (!row.accessible_name.empty()) control->setAccessibleName(ToQString(row.accessible_name));
    if (!row.accessible_description.empty()) {
        control->setAccessibleDescription(ToQString(row.accessible_description));
    }
    // The members are children of the tab control itself rather than of its
    // pages, whose top depends on the height of the tab row: so their places
    // are measured from the tab control's corner, as the table gives them.
    control->setGeometry(ToQRect(row.place));
    return control;
}

QPlainTextEdit& MainWindow::Box(Control box) const {
    Q_ASSERT(RowOf(box).kind == ControlKind::kEditBox);
    return *static_cast<QPlainTextEdit*>(Widget(box));
}

void MainWindow::ShowPage(int index) {
    const int page = index + 1;
    // The new page's members appear and take the focus before the old ones
    // go, so that the focus never wanders through a control on its way.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].page == page) controls_[i]->show();
    }
    Widget(FocusAfterSwitch(page, page_switch_))
        ->setFocus(page_switch_ == PageSwitch::kPageKey ? Qt::TabFocusReason
                                                        : Qt::OtherFocusReason);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].page != 0 && kControls[i].page != page) controls_[i]->hide();
    }
}

void MainWindow::TurnPage(bool forward) {
    page_switch_ = PageSwitch::kPageKey;
    tabs_->setCurrentIndex(PageAfter(tabs_->currentIndex() + 1, forward) - 1);
    page_switch_ = PageSwitch::kTabRow;
}

bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            // Another window may have changed the style meanwhile; it is
            // followed at the latest when this one is used again.
            FollowKeptStyle();
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            FitOuterSize();
            KeepExactSize(*this);
            break;
        case QEvent::ApplicationFontChange:
        case QEvent::StyleChange:
            // The desktop's font or the program's style sheet changed while
            // it runs: the family is followed, the size is not.
            KeepLayoutFont();
            break;
        case QEvent::Paint:
            if (!icon_given_) {
                icon_given_ = true;
                QMetaObject::invokeMethod(this, &MainWindow::GiveIcon, Qt::QueuedConnection);
            }
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void MainWindow::KeepLayoutFont() {
    const QFont font = LayoutFont(QApplication::font());
    setFont(font);
    const QString sheet = qApp->styleSheet().isEmpty() ? QString() : FontStyleSheet(font);
    if (sheet != styleSheet()) setStyleSheet(sheet);
}

void MainWindow::FitOuterSize() {
    // The frame is known only once the window manager has put it around the
    // window, some time after show(): then the client area shrinks by it so
    // that the whole window stays 380 x 250.
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
    if (frame == frame_) return;
    frame_ = frame;
    const std::optional<QMargins> on_screen = ScreenFrame(*this);
    const QSize outer_size = ToQSize(kWindowOuterSize);
    setFixedSize(on_screen ? ClientSizeFor(outer_size, *on_screen, devicePixelRatioF())
                           : outer_size.shrunkBy(frame));
    // Centred once, with the first frame; afterwards the window stays where
    // the user has put it.
    if (!placed_with_frame_ && !frame.isNull()) {
        placed_with_frame_ = true;
        move(CentredOnPrimaryScreen());
    }
}

void MainWindow::GiveIcon() {
    // Reading the icon files first loads the toolkit's image decoders, a
    // twentieth of the whole start-up, so it waits until the window shows.
    // The application's icon is also that of the message boxes.
    const QIcon icon = ProgramIcon();
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);
}

namespace {

// `event` in the words of the key rules. The keypad is no modifier: its Enter
// is Enter.
KeyPress KeyPressOf(const QKeyEvent& event) {
    KeyPress press;
    switch (event.key()) {
        case Qt::Key_Tab:
            press.key = Key::kTab;
            break;
        case Qt::Key_Backtab:
            // Shift+Tab, which the toolkit reports as a key of its own.
            press.key = Key::kTab;
            press.modifiers |= kShift;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press.key = Key::kEnter;
            break;
        case Qt::Key_Escape:
            press.key = Key::kEscape;
            break;
        case Qt::Key_F1:
            press.key = Key::kF1;
            break;
        case Qt::Key_PageUp:
            press.key = Key::kPageUp;
            break;
        case Qt::Key_PageDown:
            press.key = Key::kPageDown;
            break;
        case Qt::Key_Z:
            press.key = Key::kZ;
            break;
        case Qt::Key_Y:
            press.key = Key::kY;
            break;
        default:
            break;
    }
    const Qt::KeyboardModifiers held = event.modifiers();
    if (held.testFlag(Qt::ShiftModifier)) press.modifiers |= kShift;
    if (held.testFlag(Qt::ControlModifier)) press.modifiers |= kCtrl;
    if (held.testFlag(Qt::AltModifier)) press.modifiers |= kAlt;
    if (held.testFlag(Qt::MetaModifier)) press.modifiers |= kMeta;
    return press;
}

}  // namespace

std::optional<Control> MainWindow::ControlOf(const QObject* watched) const {
    if (watched == tabs_->tabBar()) return Control::kTabControl;
    for (const ControlRow& row : kControls) {
        if (controls_[IndexOf(row.control)] == watched) return row.control;
    }
    return std::nullopt;
}

bool MainWindow::HandleKey(const QKeyEvent& event, std::optional<Control> focused) {
    return ApplyKey(KeyPressOf(event), tabs_->currentIndex() + 1, focused, *this);
}

void MainWindow::MoveFocus(Control to, bool forward) {
    Widget(to)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void MainWindow::Close() {
    close();
}

void MainWindow::TakeBackChange(bool redo) {
    EndOnOutOfMemory(redo ? RedoCommandChange(Context()) : UndoCommandChange(Context()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (const std::optional<Control> focused = ControlOf(watched)) {
            if (HandleKey(*static_cast<QKeyEvent*>(event), focused)) return true;
        }
    }
    // Pages switch by a click on a tab and by the arrow keys on the focused
    // tab row, nothing else: the wheel over the tabs would switch them
    // unasked, as the keys that the rules take would.
    if (watched == tabs_->tabBar() && event->type() == QEvent::Wheel) return true;
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // With the focus on no control, the window itself has the key.
    if (HandleKey(*event, std::nullopt)) return;
    QWidget::keyPressEvent(event);
}

CommandContext MainWindow::Context() {
    return {boxes_, clipboard_, messages_, style_.Current(), Utf8Length, &changes_};
}

void MainWindow::EndOnOutOfMemory(CommandOutcome outcome) {
    // The report has been shown; the program ends.
    if (outcome == CommandOutcome::kOutOfMemory) QCoreApplication::exit(-1);
}

void MainWindow::Run(const CommandRow& command) {
    EndOnOutOfMemory(RunCommand(command, Context()));
}

void MainWindow::ChooseStyle(bool bank) {
    style_.Choose(bank ? AmountStyle::kBank : AmountStyle::kPlain);
    EndOnOutOfMemory(RewriteInStyle(Context()));
}

void MainWindow::FollowKeptStyle() {
    const std::optional<AmountStyle> kept = style_.FollowKept();
    if (!kept) return;
    {
        // Taken up, not chosen here: nothing to keep.
        const QSignalBlocker quiet(bank_style_);
        bank_style_->setChecked(*kept == AmountStyle::kBank);
    }
    EndOnOutOfMemory(RewriteInStyle(Context()));
}

}  // namespace morvane

#include "ui/mainwindow.hpp"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextOption>
#include <new>
#include <optional>

#include "ui/commands.hpp"
#include "ui/frame.hpp"
#include "ui/messagebox.hpp"
#include "ui/program.hpp"
#include "ui/settings.hpp"
#include "ui/widgets.hpp"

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

QPoint CentredOnPrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The whole screen, not what panels leave of it.
    return CentredTopLeft(screen != nullptr ? screen->geometry() : QRect(), kWindowOuterSize);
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
    box->setPlainText(row.text.toString());
    return box;
}

QPushButton* MakeButton(const ControlRow& row, QWidget* parent) {
    auto* button = new PushButton(row.text.toString(), parent);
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

MainWindow::MainWindow(Clipboard& clipboard, MessageBox& messages)
    : QWidget(nullptr, kWindowFlags), clipboard_(clipboard), messages_(messages) {
    setWindowTitle(kWindowCaption.toString());
    KeepLayoutFont();
    // Until the window manager has drawn a frame, the client area is the whole
    // window; FitOuterSize() takes the frame off once it is known.
    setFixedSize(kWindowOuterSize);
    move(CentredOnPrimaryScreen());

    QWidget* previous = nullptr;
    for (const ControlRow& row : kControls) {
        QWidget* control = MakeControl(row);
        controls_[IndexOf(row.control)] = control;
        if (row.kind == ControlKind::kTabControl) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, control);
        previous = control;
    }
    for (const CommandRow& command : kCommands) {
        auto* button = static_cast<QPushButton*>(Widget(command.button));
        connect(button, &QPushButton::clicked, this, [this, &command] { Run(command); });
    }
    bank_style_ = new QAction(kBankStyleEntry.toString(), this);
    bank_style_->setCheckable(true);
    bank_style_->setChecked(SavedAmountStyle() == AmountStyle::kBank);
    // Only kept: what the box shows changes with the next click on 按钮1.
    connect(bank_style_, &QAction::toggled, this,
            [](bool bank) { SaveAmountStyle(bank ? AmountStyle::kBank : AmountStyle::kPlain); });
    static_cast<EditBox&>(Box(Control::kWordsBox)).AddMenuAction(bank_style_);
    ShowPage(0);
    Box(Control::kAmountBox).setFocus();
}

QWidget* MainWindow::MakeControl(const ControlRow& row) {
    QWidget* control = nullptr;
    switch (row.kind) {
        case ControlKind::kTabControl:
            tabs_ = new QTabWidget(this);
            for (QStringView caption : kPageCaptions) {
                tabs_->addTab(new QWidget, caption.toString());
            }
            // Never reached by Tab; a click on a tab gives it the focus, and then
            // the arrow keys switch pages.
            tabs_->setFocusPolicy(Qt::NoFocus);
            tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);
            // Both captions always show in full: nothing is cut short and the
            // tab row never scrolls.
            tabs_->setUsesScrollButtons(false);
            tabs_->setElideMode(Qt::ElideNone);
            tabs_->installEventFilter(this);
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
    control->setObjectName(row.name.toString());
    if (!row.accessible_name.isEmpty()) control->setAccessibleName(row.accessible_name.toString());
    if (!row.accessible_description.isEmpty()) {
        control->setAccessibleDescription(row.accessible_description.toString());
    }
    // The members are children of the tab control itself rather than of its
    // pages, whose top depends on the height of the tab row: so their places
    // are measured from the tab control's corner, as the table gives them.
    control->setGeometry(row.place);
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
    for (const Control member : PageMembers(page)) {
        if (Widget(member)->isEnabled()) {
            Widget(member)->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].page != 0 && kControls[i].page != page) controls_[i]->hide();
    }
}

bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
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
    setFixedSize(on_screen ? ClientSizeFor(kWindowOuterSize, *on_screen, devicePixelRatioF())
                           : kWindowOuterSize.shrunkBy(frame));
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

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Pages switch by a click on a tab and by the arrow keys on the focused
    // tab row, nothing else. The toolkit's further routes (Ctrl+Tab and its
    // kin from any control, the wheel over the tabs) would switch pages
    // unasked and hand the focus to a Clear button, where a stray Space
    // empties a box.
    if (watched == tabs_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool page_key = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                              key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        if (page_key && key->modifiers().testFlag(Qt::ControlModifier)) return true;
    }
    if (watched == tabs_->tabBar() && event->type() == QEvent::Wheel) return true;
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // No control claims Esc, so it arrives here from wherever the focus is.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::Run(const CommandRow& command) {
    try {
        const AmountStyle style =
            bank_style_->isChecked() ? AmountStyle::kBank : AmountStyle::kPlain;
        RunCommand(command, {controls_, clipboard_, messages_, style});
    } catch (const std::bad_alloc&) {
        messages_.Show(OutOfMemoryMessage());
        QCoreApplication::exit(-1);
    }
}

}  // namespace morvane

#include "ui/qt/messagebox.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/qt/mainwindow.hpp"
#include "ui/qt/tables.hpp"
#include "ui/qt/widgets.hpp"

namespace morvane {

using namespace Qt::StringLiterals;

namespace {

// Only a close button beside the caption, as a message box has.
constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

class MessageDialog final : public QDialog {
public:
    explicit MessageDialog(const Message& message) : QDialog(nullptr, kBoxFlags) {
        const QString caption = ToQString(message.caption);
        setWindowTitle(caption);
        // The whole program waits for the answer, as the main window has no
        // hold on the box.
        setWindowModality(Qt::ApplicationModal);

        auto* text = new QLabel(ToQString(message.text));
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignCenter);
        auto* ok = new QPushButton(u"确定"_s);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);

        auto* row = new QHBoxLayout;
        if (message.icon == Message::Icon::kError) {
            auto* icon = new QLabel;
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()
                                ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                                .pixmap(QSize(size, size), devicePixelRatio()));
            row->addWidget(icon, 0, Qt::AlignTop);
        }
        row->addWidget(text, 1);
        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addLayout(row);
        layout->addWidget(ok, 0, Qt::AlignHCenter);
        layout->addSpacerItem(
            new QSpacerItem(CaptionRoom(caption), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                KeepExactSize(*this);
                Centre();
                break;
            case QEvent::WindowStateChange:
                // The box asks for no minimise button, but some window
                // managers (openbox) give it one all the same. Minimised, it
                // would leave the main window looking active while nothing
                // takes input, with nothing to say why: it comes back at once.
                if (isMinimized()) {
                    QMetaObject::invokeMethod(this, &MessageDialog::Restore, Qt::QueuedConnection);
                }
                break;
            default:
                break;
        }
        return QDialog::event(event);
    }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // Screen readers read a message box out as it appears.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

private:
    void Restore() {
        if (!isVisible()) return;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    }

    // Like the main window, centred on the whole screen by its outer size.
    // The window manager's frame is known only some time after the box
    // shows; until then the frame of the program's other window stands in,
    // as the same window manager draws both, so that the box rarely moves
    // once it is there.
    void Centre() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (placed_ || screen == nullptr) return;
        QMargins frame = FrameOf(*this);
        placed_ = !frame.isNull();
        if (!placed_) {
            for (const QWidget* other : QApplication::topLevelWidgets()) {
                if (other != this && other->isVisible() && !FrameOf(*other).isNull()) {
                    frame = FrameOf(*other);
                    break;
                }
            }
        }
        const QRect outer = geometry().marginsAdded(frame);
        const QPoint corner = CentredTopLeft(screen->geometry(), outer.size());
        // move() places the corner of the frame that the toolkit knows of,
        // which is none as yet when the frame is only guessed.
        const QPoint at = placed_ ? corner : corner + QPoint(frame.left(), frame.top());
        if (frameGeometry().topLeft() != at) move(at);
    }

    static QMargins FrameOf(const QWidget& window) {
        const QRect outer = window.frameGeometry();
        const QRect client = window.geometry();
        return {client.left() - outer.left(), client.top() - outer.top(),
                outer.right() - client.right(), outer.bottom() - client.bottom()};
    }

    bool placed_ = false;
};

}  // namespace

int CaptionRoom(const QString& caption) {
    // Title bars are often bold; beside the caption stand the window's icon
    // and up to three buttons, each about as wide as the bar is high, and
    // some space on either side.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 6 * bar;
}

std::unique_ptr<QDialog> BuildMessageBox(const Message& message) {
    return std::make_unique<MessageDialog>(message);
}

void SystemMessageBox::Show(const Message& message) {
    BuildMessageBox(message)->exec();
}

}  // namespace morvane

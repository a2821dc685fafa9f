// The program's own message boxes: the copy confirmation and the fatal error
// report. The program shows real, modal boxes; tests hand in a MessageBox that
// answers at once, so that no modal loop ever waits for a user.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace morvane {

struct Message {
    enum class Icon { kNone, kError };
    Icon icon;
    QString caption;
    QString text;
};

// "复制成功!" titled "提示", without an icon.
Message CopiedMessage();
// The window could not be made: the program ends.
Message WindowFailedMessage();
// Memory ran out: the program ends.
Message OutOfMemoryMessage();

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Shows `message` with a single OK button and returns once it is
    // dismissed; until then no window of the program takes input.
    virtual void Show(const Message& message) = 0;
};

class SystemMessageBox final : public MessageBox {
public:
    void Show(const Message& message) override;
};

// The box that SystemMessageBox shows, not yet shown: a window of its own,
// owned by no other, so that it is centred on the screen rather than over the
// main window and stays when the main window is minimised. It is at least
// wide enough for a window manager to show its caption beside its own icon
// and buttons; its text is centred above one OK button, 确定.
std::unique_ptr<QDialog> BuildMessageBox(const Message& message);

// The least width of a window whose title bar is to show `caption` in full
// beside a window manager's icon and buttons.
int CaptionRoom(const QString& caption);

}  // namespace morvane

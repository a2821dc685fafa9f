// The program's own message boxes, the copy confirmation and the fatal error
// report, as real, modal boxes of the desktop.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "ui/messages.hpp"

namespace morvane {

class SystemMessageBox final : public MessageBoxes {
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

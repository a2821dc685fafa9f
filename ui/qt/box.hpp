// Reading and writing the whole text of an edit box, as the commands do.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "ui/commands.hpp"

class QPlainTextEdit;

namespace morvane {

// Exactly the characters the box holds, with each line break as LF. Nothing
// else is touched: no-break spaces stay no-break spaces.
QString ReadBox(const QPlainTextEdit& box);

// Replaces the box's whole text as one edit that Ctrl+Z in the box takes back,
// and puts the caret before the first character, as with a freshly set text.
void WriteBox(QPlainTextEdit& box, const QString& text);

// An edit box as the commands see it.
class BoxText final : public Box {
public:
    explicit BoxText(QPlainTextEdit& box) : box_(box) {}
    std::u16string Read() const override;
    void Write(std::u16string_view text) override;

private:
    QPlainTextEdit& box_;
};

}  // namespace morvane

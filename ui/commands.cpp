#include "ui/commands.hpp"

#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "bridge/bridge.hpp"
#include "ui/box.hpp"
#include "ui/clipboard.hpp"
#include "ui/messagebox.hpp"

namespace morvane {
namespace {

std::u16string_view AsUtf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

void Convert(const CommandRow& command, const CommandContext& context) {
    const std::string_view function =
        context.amount_style == AmountStyle::kBank && !command.bank_function.empty()
            ? command.bank_function
            : command.function;
    const std::u16string answer = RunScriptFunction(*command.script, function,
                                                    AsUtf16(ReadBox(context.Box(*command.source))));
    WriteBox(context.Box(*command.target),
             QString::fromUtf16(answer.data(), static_cast<qsizetype>(answer.size())));
}

void Copy(const CommandRow& command, const CommandContext& context) {
    const QPlainTextEdit& box = context.Box(*command.source);
    if (!context.clipboard.PutText(ReadBox(box))) return;
    // Whether to confirm is decided on the box as it is once the clipboard
    // holds the text, read afresh rather than taken from the copy: the copy
    // has always looked twice, and the two differ only when something changed
    // the box while the clipboard took the text. One byte or none is copied
    // without a word; anything longer is confirmed.
    if (Utf8Length(ReadBox(box)) > 1) context.messages.Show(CopiedMessage());
}

}  // namespace

QPlainTextEdit& CommandContext::Box(Control box) const {
    Q_ASSERT(RowOf(box).kind == ControlKind::kEditBox);
    return *static_cast<QPlainTextEdit*>(controls[IndexOf(box)]);
}

void RunCommand(const CommandRow& command, const CommandContext& context) {
    switch (command.kind) {
        case CommandKind::kConvert:
            Convert(command, context);
            break;
        case CommandKind::kCopy:
            Copy(command, context);
            break;
        case CommandKind::kClear:
            WriteBox(context.Box(*command.target), QString());
            break;
    }
}

}  // namespace morvane

#include "ui/commands.hpp"

#include <cstdlib>
#include <new>

#include "bridge/bridge.hpp"
#include "ui/text.hpp"

namespace morvane {
namespace {

Box& BoxOf(const CommandContext& context, Control box) {
    Box* found = context.boxes[IndexOf(box)];
    // The tables are fixed and checked as they are compiled; a window that
    // hands in no box where one stands has been wired wrong.
    if (found == nullptr) std::abort();
    return *found;
}

// False when memory ran out during the conversion.
bool Convert(const CommandRow& command, const CommandContext& context) {
    const NamedFunction& function = *FindConversion(command.conversion, context.amount_style);
    ScriptResult answer = CallScriptFunction(ScriptOf(function.script), function.name,
                                             BoxOf(context, *command.source).Read());
    // Any other failure writes the empty answer, as the bridge gives it; a
    // box emptied because memory ran out would look like an answer.
    if (answer.error == ScriptError::kOutOfMemory) return false;
    BoxOf(context, *command.target).Write(answer.text);
    return true;
}

void Copy(const CommandRow& command, const CommandContext& context) {
    const Box& box = BoxOf(context, *command.source);
    if (!context.clipboard.PutText(box.Read())) return;
    // Whether to confirm is decided on the box as it is once the clipboard
    // holds the text, read afresh rather than taken from the copy: the copy
    // has always looked twice, and the two differ only when something changed
    // the box while the clipboard took the text. One byte or none is copied
    // without a word; anything longer is confirmed.
    if (context.length_in_bytes(box.Read()) > 1) context.messages.Show(CopiedMessage());
}

}  // namespace

CommandOutcome RunCommand(const CommandRow& command, const CommandContext& context) noexcept {
    try {
        switch (command.kind) {
            case CommandKind::kConvert:
                if (Convert(command, context)) return CommandOutcome::kDone;
                break;
            case CommandKind::kCopy:
                Copy(command, context);
                return CommandOutcome::kDone;
            case CommandKind::kClear:
                BoxOf(context, *command.target).Write(u"");
                return CommandOutcome::kDone;
        }
    } catch (const std::bad_alloc&) {
        // Reading or writing a box, or the clipboard, ran out of memory.
    }
    try {
        context.messages.Show(OutOfMemoryMessage());
    } catch (const std::bad_alloc&) {
        // Not even the report could be shown; the program ends all the same.
    }
    return CommandOutcome::kOutOfMemory;
}

}  // namespace morvane

#include "ui/commands.hpp"

#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

void Forget(std::vector<BoxChange>& changes) {
    if (changes.size() > CommandChanges::kDepth) {
        changes.erase(changes.begin(), changes.end() - CommandChanges::kDepth);
    }
}

// Writes `text` into `control` and keeps the change, when there is one, for
// the keys that take it back. Memory running out leaves the box and the
// changes as they were.
void WriteKept(const CommandContext& context, Control control, std::u16string_view text) {
    Box& box = BoxOf(context, control);
    CommandChanges* changes = context.changes;
    if (changes == nullptr) {
        box.Write(text);
        return;
    }
    BoxChange change{control, box.Read(), std::u16string(text)};
    // Writing what the box already shows changes nothing to take back.
    const bool changed = change.before != change.after;
    if (changed) changes->done.push_back(std::move(change));
    try {
        box.Write(text);
    } catch (...) {
        if (changed) changes->done.pop_back();
        throw;
    }
    changes->undone.clear();
    Forget(changes->done);
}

// The answer of `command`'s conversion in `style` for `source`; nothing when
// memory ran out. Any other failure gives the empty answer, as the bridge
// gives it; a box emptied because memory ran out would look like an answer.
std::optional<std::u16string> Answer(const CommandRow& command, AmountStyle style,
                                     std::u16string_view source) {
    const NamedFunction& function = *FindConversion(command.conversion, style);
    ScriptResult answer = CallScriptFunction(ScriptOf(function.script), function.name, source);
    if (answer.error == ScriptError::kOutOfMemory) return std::nullopt;
    return std::move(answer.text);
}

// False when memory ran out during the conversion.
bool Convert(const CommandRow& command, const CommandContext& context) {
    std::u16string source = BoxOf(context, *command.source).Read();
    std::optional<std::u16string> answer = Answer(command, context.amount_style, source);
    if (!answer) return false;
    std::optional<StyledConversion> styled;
    if (context.changes != nullptr && HasBankStyle(command.conversion)) {
        styled = StyledConversion{&command, std::move(source), *answer, context.amount_style};
    }
    WriteKept(context, *command.target, *answer);
    if (styled) context.changes->last_styled = std::move(styled);
    return true;
}

// Moves the newest change of `from` onto `to` and writes its text from before
// (`undo`) or after it, when the box still shows the other one.
void MoveChange(const CommandContext& context, std::vector<BoxChange>& from,
                std::vector<BoxChange>& to, bool undo) {
    if (from.empty()) return;
    const BoxChange& change = from.back();
    Box& box = BoxOf(context, change.box);
    if (box.Read() != (undo ? change.after : change.before)) return;
    to.push_back(change);
    try {
        box.Write(undo ? change.before : change.after);
    } catch (...) {
        to.pop_back();
        throw;
    }
    from.pop_back();
    Forget(to);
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

CommandOutcome OutOfMemory(const CommandContext& context) noexcept {
    try {
        context.messages.Show(OutOfMemoryMessage());
    } catch (const std::bad_alloc&) {
        // Not even the report could be shown; the program ends all the same.
    }
    return CommandOutcome::kOutOfMemory;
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
                WriteKept(context, *command.target, u"");
                return CommandOutcome::kDone;
        }
    } catch (const std::bad_alloc&) {
        // Reading or writing a box, or the clipboard, ran out of memory.
    }
    return OutOfMemory(context);
}

CommandOutcome UndoCommandChange(const CommandContext& context) noexcept {
    if (context.changes == nullptr) return CommandOutcome::kDone;
    try {
        MoveChange(context, context.changes->done, context.changes->undone, true);
        return CommandOutcome::kDone;
    } catch (const std::bad_alloc&) {
        return OutOfMemory(context);
    }
}

CommandOutcome RedoCommandChange(const CommandContext& context) noexcept {
    if (context.changes == nullptr) return CommandOutcome::kDone;
    try {
        MoveChange(context, context.changes->undone, context.changes->done, false);
        return CommandOutcome::kDone;
    } catch (const std::bad_alloc&) {
        return OutOfMemory(context);
    }
}

CommandOutcome RewriteInStyle(const CommandContext& context) noexcept {
    if (context.changes == nullptr || !context.changes->last_styled) return CommandOutcome::kDone;
    StyledConversion& last = *context.changes->last_styled;
    if (last.style == context.amount_style) return CommandOutcome::kDone;
    try {
        const CommandRow& command = *last.command;
        if (BoxOf(context, *command.target).Read() != last.answer) {
            // Edited since, or taken back: the user's text is left alone.
            return CommandOutcome::kDone;
        }
        std::optional<std::u16string> answer = Answer(command, context.amount_style, last.source);
        if (answer) {
            // A message reads the same in either style: nothing to write.
            if (*answer != last.answer) WriteKept(context, *command.target, *answer);
            last.answer = std::move(*answer);
            last.style = context.amount_style;
            return CommandOutcome::kDone;
        }
    } catch (const std::bad_alloc&) {
    }
    return OutOfMemory(context);
}

}  // namespace morvane

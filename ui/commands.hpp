// What each of the eight buttons does, as a fixed table, and the runner that
// does it over small seams: a box, the clipboard and the message box, which
// each toolkit's window implements and tests fake.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scripts/amount_style.hpp"
#include "scripts/script.hpp"
#include "ui/changes.hpp"
#include "ui/controls.hpp"
#include "ui/messages.hpp"
#include "ui/text.hpp"

namespace morvane {

// One edit box of the window. Its text has each line break as one LF.
class Box {
public:
    virtual ~Box() = default;
    // Exactly the characters the box holds: a fresh copy of its whole text.
    virtual std::u16string Read() const = 0;
    // Replaces the box's whole text with `text` ("" empties it) as one edit
    // that the box's undo takes back, so that a click never destroys what
    // the user typed, and puts the caret before the first character, as with
    // a freshly set text.
    virtual void Write(std::u16string_view text) = 0;
};

// Where the copy commands put text. A window uses its desktop's clipboard;
// tests hand in one that can refuse.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts `text` on the clipboard as plain text. False when it did not get
    // there, for instance because another program would not let go of it.
    virtual bool PutText(std::u16string_view text) = 0;
};

enum class CommandKind {
    kConvert,  // source box through a conversion into the target box
    kCopy,     // source box onto the clipboard, confirmed when longer than one byte
    kClear,    // empties the target box
};

struct CommandRow {
    Control button;
    CommandKind kind;
    std::optional<Control> source;  // the box read; a clear reads none
    std::optional<Control> target;  // the box written; a copy writes none
    // The conversion of kConversions, run in the style the user asked for
    // where it has that style.
    std::string_view conversion = {};
};

// clang-format off
inline constexpr std::array kCommands = {
    CommandRow{Control::kConvertAmountButton, CommandKind::kConvert, Control::kAmountBox, Control::kWordsBox, "amount"},
    CommandRow{Control::kCopyWordsButton,     CommandKind::kCopy,    Control::kWordsBox, std::nullopt},
    CommandRow{Control::kClearWordsButton,    CommandKind::kClear,   std::nullopt, Control::kWordsBox},
    CommandRow{Control::kUpperCaseButton,     CommandKind::kConvert, Control::kEnglishBox, Control::kEnglishBox, "upper"},
    CommandRow{Control::kLowerCaseButton,     CommandKind::kConvert, Control::kEnglishBox, Control::kEnglishBox, "lower"},
    CommandRow{Control::kCapitalizeButton,    CommandKind::kConvert, Control::kEnglishBox, Control::kEnglishBox, "capitalize"},
    CommandRow{Control::kCopyEnglishButton,   CommandKind::kCopy,    Control::kEnglishBox, std::nullopt},
    CommandRow{Control::kClearEnglishButton,  CommandKind::kClear,   std::nullopt, Control::kEnglishBox},
};
// clang-format on

// Where the command of `button` stands in kCommands; none for a control that
// runs none. (Checks made as the tables are compiled use indexes: some
// compilers can't compare addresses while compiling with sanitizers.)
constexpr std::optional<std::size_t> CommandIndex(Control button) {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (kCommands[i].button == button) return i;
    }
    return std::nullopt;
}

// The command of `button`, or nullptr for a control that runs none.
constexpr const CommandRow* CommandOf(Control button) {
    const std::optional<std::size_t> index = CommandIndex(button);
    return index ? &kCommands[*index] : nullptr;
}

namespace detail {

// Each command sits on a push button of its own and works on edit boxes, and
// has the boxes and the conversion its kind needs; every button has one.
constexpr bool CommandsFitControls() {
    for (const ControlRow& row : kControls) {
        if ((row.kind == ControlKind::kPushButton) != CommandIndex(row.control).has_value()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const CommandRow& command = kCommands[i];
        if (CommandIndex(command.button) != i) return false;
        for (const std::optional<Control>& box : {command.source, command.target}) {
            if (box && RowOf(*box).kind != ControlKind::kEditBox) return false;
        }
        const bool converts = command.kind == CommandKind::kConvert;
        if (converts != !command.conversion.empty()) return false;
        const bool fits =
            converts ? command.source && command.target &&
                           ConversionIndex(command.conversion).has_value()
                     : (command.kind == CommandKind::kCopy ? command.source && !command.target
                                                           : !command.source && command.target);
        if (!fits) return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::CommandsFitControls(), "a row of kCommands does not fit its controls");

// What the commands work on: the window's boxes, the clipboard and the
// message box, and the style the user asked the amount in. It holds no state
// of its own.
struct CommandContext {
    // Indexed by Control: each edit box, and nullptr for every other control.
    std::span<Box* const, kControlCount> boxes;
    Clipboard& clipboard;
    MessageBoxes& messages;
    AmountStyle amount_style = AmountStyle::kPlain;
    // A text's length in bytes in the system's encoding, by which a copy is
    // confirmed: UTF-8 on Linux; on Windows the ANSI code page, line breaks
    // counted as the CR LF that its boxes hold.
    std::size_t (*length_in_bytes)(std::u16string_view text) noexcept = Utf8Length;
    // Where the changes to the boxes are kept for the keys that take them
    // back; none kept without it.
    CommandChanges* changes = nullptr;
};

enum class CommandOutcome {
    kDone,
    // Memory ran out: the out-of-memory report has been shown (where memory
    // was left for it), and the window ends the program with -1 at once.
    kOutOfMemory,
};

// Runs `command`; it returns once done, after the confirmation was dismissed
// if there was one. Nothing is thrown: memory running out anywhere on the
// way, in the conversion too, is the one failure that is told.
[[nodiscard]] CommandOutcome RunCommand(const CommandRow& command,
                                        const CommandContext& context) noexcept;

// Takes back the last change that a command made, as Ctrl+Z with the focus on
// a button: its box gets its text from before the change once more, as a new
// edit of the box. Only while the box still shows what the command left;
// once the user has edited it, that edit is the box's last change, and the
// box's own Ctrl+Z takes it back. Nothing happens without context.changes.
[[nodiscard]] CommandOutcome UndoCommandChange(const CommandContext& context) noexcept;

// Makes the change taken back last once more, while its box still shows the
// text that taking it back left. A command run since forgets it.
[[nodiscard]] CommandOutcome RedoCommandChange(const CommandContext& context) noexcept;

// The style has just become context.amount_style. When the box that the last
// conversion with a choice of style wrote still holds exactly its answer, the
// same source is converted again in the new style and written there, as a
// change that UndoCommandChange and the box's own undo take back: words left
// in the other style would otherwise be copied as if they were current.
// Words that the user has changed since stay as they are.
[[nodiscard]] CommandOutcome RewriteInStyle(const CommandContext& context) noexcept;

}  // namespace morvane

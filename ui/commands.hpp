// What each of the eight buttons does, as a fixed table, and what the commands
// work on.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "scripts/amount_style.hpp"
#include "scripts/script.hpp"
#include "ui/controls.hpp"

class QPlainTextEdit;
class QWidget;

namespace morvane {

class Clipboard;
class MessageBox;

enum class CommandKind {
    kConvert,  // source box through a script function into the target box
    kCopy,     // source box onto the clipboard, confirmed when longer than one byte
    kClear,    // empties the target box
};

struct CommandRow {
    Control button;
    CommandKind kind;
    std::optional<Control> source;  // the box read; a clear reads none
    std::optional<Control> target;  // the box written; a copy writes none
    const Script* script = nullptr;
    std::string_view function = {};
    // The function instead when the user has asked for the style banks
    // require; none for a conversion that has only the one.
    std::string_view bank_function = {};
};

// clang-format off
inline constexpr std::array kCommands = {
    CommandRow{Control::kConvertAmountButton, CommandKind::kConvert, Control::kAmountBox, Control::kWordsBox, &AmountScript, "ToTrans", "ToTransBank"},
    CommandRow{Control::kCopyWordsButton,     CommandKind::kCopy,    Control::kWordsBox, std::nullopt},
    CommandRow{Control::kClearWordsButton,    CommandKind::kClear,   std::nullopt, Control::kWordsBox},
    CommandRow{Control::kUpperCaseButton,     CommandKind::kConvert, Control::kEnglishBox, Control::kEnglishBox, &CaseScript, "toUpperCase"},
    CommandRow{Control::kLowerCaseButton,     CommandKind::kConvert, Control::kEnglishBox, Control::kEnglishBox, &CaseScript, "toLowerCase"},
    CommandRow{Control::kCapitalizeButton,    CommandKind::kConvert, Control::kEnglishBox, Control::kEnglishBox, &CaseScript, "FirstLetterCase"},
    CommandRow{Control::kCopyEnglishButton,   CommandKind::kCopy,    Control::kEnglishBox, std::nullopt},
    CommandRow{Control::kClearEnglishButton,  CommandKind::kClear,   std::nullopt, Control::kEnglishBox},
};
// clang-format on

namespace detail {

// Each command sits on a push button and works on edit boxes, and has the
// boxes and the script function its kind needs.
constexpr bool CommandsFitControls() {
    for (const CommandRow& command : kCommands) {
        if (RowOf(command.button).kind != ControlKind::kPushButton) return false;
        for (const std::optional<Control>& box : {command.source, command.target}) {
            if (box && RowOf(*box).kind != ControlKind::kEditBox) return false;
        }
        const bool fits = command.kind == CommandKind::kConvert
                              ? command.source && command.target && command.script != nullptr
                              : (command.kind == CommandKind::kCopy ? command.source.has_value()
                                                                    : command.target.has_value());
        if (!fits) return false;
        if (!command.bank_function.empty() && command.kind != CommandKind::kConvert) return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::CommandsFitControls(), "a row of kCommands does not fit its controls");

// What the commands work on: the window's boxes, the clipboard and the
// message box, and the style the user asked the amount in. It holds no state
// of its own.
struct CommandContext {
    // Every control of the window, indexed by Control.
    std::span<QWidget* const, kControlCount> controls;
    Clipboard& clipboard;
    MessageBox& messages;
    AmountStyle amount_style = AmountStyle::kPlain;

    QPlainTextEdit& Box(Control box) const;
};

// Runs `command`; it returns once done, after the confirmation was dismissed
// if there was one.
void RunCommand(const CommandRow& command, const CommandContext& context);

}  // namespace morvane

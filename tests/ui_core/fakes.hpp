// Stand-ins for a window's boxes, the clipboard and the message box, so that
// the commands run without a toolkit.
#pragma once

#include <array>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/commands.hpp"
#include "ui/controls.hpp"
#include "ui/messages.hpp"

namespace morvane::testing {

class FakeBox final : public Box {
public:
    explicit FakeBox(std::u16string_view text = {}) : text(text) {}
    std::u16string Read() const override {
        ++reads;
        std::u16string copy = text;
        if (after_read) after_read();
        return copy;
    }
    void Write(std::u16string_view written) override {
        // All or nothing, as a box's own write is.
        std::u16string copy(written);
        writes.push_back(copy);
        text = std::move(copy);
    }

    std::u16string text;
    mutable int reads = 0;
    std::vector<std::u16string> writes;  // every text written, in order
    // Runs after each read, as something else changing the box would.
    std::function<void()> after_read;
};

class FakeClipboard final : public Clipboard {
public:
    bool PutText(std::u16string_view text) override {
        offered.emplace_back(text);
        if (!accepts) return false;
        held = text;
        return true;
    }
    bool accepts = true;
    std::vector<std::u16string> offered;  // every text the program tried to put there
    std::u16string held = u"held before";
};

class RecordingMessageBox final : public MessageBoxes {
public:
    void Show(const Message& message) override {
        if (out_of_memory) throw std::bad_alloc();
        shown.push_back(message);
    }
    bool out_of_memory = false;  // memory runs out as a box is made
    std::vector<Message> shown;
};

// The three boxes with their initial texts, the clipboard and the message
// box, as a window hands them to the commands.
struct FakeWindow {
    FakeWindow() {
        for (const ControlRow& row : kControls) {
            if (row.kind == ControlKind::kEditBox) {
                boxes[IndexOf(row.control)] = &owned[owned_count++];
                owned[owned_count - 1].text = row.text;
            }
        }
    }
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    FakeBox& Box(Control box) { return *static_cast<FakeBox*>(boxes[IndexOf(box)]); }
    CommandOutcome Click(Control button, AmountStyle style = AmountStyle::kPlain) {
        return RunCommand(*CommandOf(button), Context(style));
    }
    // Ctrl+Z and Ctrl+Y with the focus on a button.
    CommandOutcome Undo() { return UndoCommandChange(Context()); }
    CommandOutcome Redo() { return RedoCommandChange(Context()); }
    // The style has just become `style`.
    CommandOutcome Restyle(AmountStyle style) { return RewriteInStyle(Context(style)); }
    CommandContext Context(AmountStyle style = AmountStyle::kPlain) {
        return {boxes, clipboard, messages, style, morvane::Utf8Length, &changes};
    }

    std::array<FakeBox, 3> owned;
    std::size_t owned_count = 0;
    std::array<morvane::Box*, kControlCount> boxes{};
    FakeClipboard clipboard;
    RecordingMessageBox messages;
    CommandChanges changes;
};

}  // namespace morvane::testing

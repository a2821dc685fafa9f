// A click on 按钮4 with much English text in 编辑框3, against the same box
// showing the same upper-case text set directly.
//
//   ui_convert_bench [REPEATS]
//
// Each figure runs from a box that holds the original text to the converted
// text laid out and painted. Without a display it runs on Qt's offscreen
// platform.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bridge/bridge.hpp"
#include "ui/qt/box.hpp"
#include "ui/qt/clipboard.hpp"
#include "ui/qt/mainwindow.hpp"
#include "ui/qt/messagebox.hpp"
#include "ui/qt/tables.hpp"

namespace {

// Accepts any text and reports success without touching the system clipboard.
class NoClipboard final : public morvane::Clipboard {
public:
    bool PutText(std::u16string_view) override { return true; }
};

// Discards every message, so no dialog can block the timed loop.
class NoMessages final : public morvane::MessageBoxes {
public:
    void Show(const morvane::Message&) override {}
};

// English prose: short lines, or one paragraph of the same words.
QString English(qsizetype units, bool lines) {
    // The words mix upper and lower case, so upper-casing changes only part of the text.
    static const QString kWords[] = {QStringLiteral("the "),   QStringLiteral("Quick "),
                                     QStringLiteral("brown "), QStringLiteral("fox "),
                                     QStringLiteral("JUMPS "), QStringLiteral("over "),
                                     QStringLiteral("a "),     QStringLiteral("lazy "),
                                     QStringLiteral("dog, "),  QStringLiteral("again. ")};
    QString text;
    // The slack covers the last word, which can run past units before the text is truncated.
    text.reserve(units + 16);
    qsizetype column = 0;
    for (std::size_t i = 0; text.size() < units; ++i) {
        const QString& word = kWords[i % std::size(kWords)];
        text += word;
        column += word.size();
        // Once a line passes 40 columns, the word's trailing space becomes a newline. For example,
        // "the Quick brown fox JUMPS over a lazy dog, " reaches 43, so the space after "dog,"
        // becomes the line break.
        if (lines && column > 40) {
            text.back() = u'\n';
            column = 0;
        }
    }
    // Cuts the text to exactly units characters, dropping any overshoot from the last word.
    text.truncate(units);
    return text;
}

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Sorts a copy and takes the upper middle for an even count. It needs at least one value, which
// repeats of 1 or more guarantee.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lays out and paints what the box now holds, as the user would see it.
void Settle(QPlainTextEdit& box) {
    // The first pass handles pending layout, repaint paints the viewport synchronously, and the
    // second pass handles anything the paint queued.
    QCoreApplication::processEvents();
    box.viewport()->repaint();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when there is no display and no platform was
    // requested. It has to be set before QApplication is built, because the platform is fixed
    // then.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // A non-numeric or zero argument gives 1 repeat, not 0; without an argument the default is 5.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    NoClipboard clipboard;
    NoMessages messages;
    morvane::MainWindow window(clipboard, messages);
    window.show();
    using morvane::Control;
    window.findChild<QTabWidget*>(morvane::NameOf(Control::kTabControl))->setCurrentIndex(1);
    QPlainTextEdit& box = window.Box(Control::kEnglishBox);
    QPushButton& upper =
        *window.findChild<QPushButton*>(morvane::NameOf(Control::kUpperCaseButton));
    // Settling once here keeps the window's first layout out of the first measured run.
    Settle(box);

    std::printf("platform %s, median of %d\n", qPrintable(QGuiApplication::platformName()),
                repeats);
    std::printf("%-22s %10s %10s %8s %10s %10s\n", "text in 编辑框3", "set (ms)", "按钮4 (ms)",
                "ratio", "read (ms)", "convert");
    bool within = true;
    // Two sizes, each as short lines and as one paragraph, give four rows.
    for (const qsizetype megabytes : {1, 10}) {
        for (const bool lines : {true, false}) {
            // ASCII text: a megabyte is a million characters in UTF-8.
            const QString original = English(megabytes * 1000 * 1000, lines);
            // The expected text is computed once, outside the timing, through the case script.
            // Each click's result is then compared against it.
            const std::u16string upper_case =
                morvane::RunScriptFunction(morvane::CaseScript, "toUpperCase",
                                           {reinterpret_cast<const char16_t*>(original.utf16()),
                                            static_cast<std::size_t>(original.size())});
            const QString converted = QString::fromUtf16(upper_case.data(), upper_case.size());

            std::vector<double> direct, clicked, read, convert;
            for (int i = 0; i < repeats; ++i) {
                // Both start from the box holding the original text.
                box.setPlainText(original);
                // The box settles on the original text before timing, so its layout is not charged
                // to either measurement.
                Settle(box);
                direct.push_back(Milliseconds([&] {
                    box.setPlainText(converted);
                    Settle(box);
                }));

                box.setPlainText(original);
                Settle(box);
                clicked.push_back(Milliseconds([&] {
                    upper.click();
                    Settle(box);
                }));
                // A click that leaves a different text stops the run with exit code 1 before any
                // figures are printed.
                if (morvane::ReadBox(box) != converted) {
                    std::fprintf(stderr, "按钮4 gave a different text\n");
                    return 1;
                }

                // Reading the box and converting alone split the click's cost into its parts,
                // apart from layout and painting.
                QString held;
                read.push_back(Milliseconds([&] { held = morvane::ReadBox(box); }));
                convert.push_back(Milliseconds([&] {
                    morvane::RunScriptFunction(morvane::CaseScript, "toUpperCase",
                                               {reinterpret_cast<const char16_t*>(held.utf16()),
                                                static_cast<std::size_t>(held.size())});
                }));
            }
            // For example, clicks at 120 ms against 100 ms set directly give 1.20, within the
            // limit; 160 ms gives 1.60, over it.
            const double ratio = Median(clicked) / Median(direct);
            // One row over 1.5 is enough to turn the final verdict to OVER.
            within = within && ratio <= 1.5;
            const std::string label =
                std::to_string(megabytes) + " MB, " + (lines ? "short lines" : "one paragraph");
            std::printf("%-22s %10.1f %10.1f %7.2fx %10.1f %10.1f\n", label.c_str(), Median(direct),
                        Median(clicked), ratio, Median(read), Median(convert));
        }
    }
    std::printf("按钮4 against setting the text directly (limit 1.5x): %s\n",
                within ? "within" : "OVER");
    // The exit status stays 0 even when the verdict is OVER; only a wrong text ends the run with
    // an error.
    return 0;
}

// The program's own start, exactly as main() runs it, up to the window shown.
#include <QApplication>
#include <memory>

#include "bench/ui/shown_probe.hpp"
#include "ui/qt/clipboard.hpp"
#include "ui/qt/mainwindow.hpp"
#include "ui/qt/messagebox.hpp"
#include "ui/qt/program.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ShownProbe probe;
    morvane::PrepareApplication(app);
    morvane::SystemClipboard clipboard;
    morvane::SystemMessageBox messages;
    return morvane::RunMainWindow(
        messages, [&] { return std::make_unique<morvane::MainWindow>(clipboard, messages); });
}

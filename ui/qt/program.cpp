#include "ui/qt/program.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <new>
#include <vector>

#include "ui/messages.hpp"
#include "ui/qt/clipboard.hpp"
#include "ui/qt/commandline.hpp"
#include "ui/qt/mainwindow.hpp"
#include "ui/qt/messagebox.hpp"
#include "ui/qt/tables.hpp"
#include "ui/settings.hpp"

// The icons are compiled into this library, which the linker would otherwise
// drop as unreferenced; Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconResource() {
    Q_INIT_RESOURCE(morvane);
}

namespace morvane {
namespace {

QtMessageHandler previous_handler = nullptr;

// Without a display the toolkit gives up inside QApplication's constructor,
// before a window or a message box could exist. Its reason has been printed;
// the program then ends with its failure status instead of aborting.
void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (previous_handler != nullptr) previous_handler(type, context, text);
    if (type == QtFatalMsg) std::_Exit(-1);
}

}  // namespace

QIcon ProgramIcon() {
    InitIconResource();
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/morvane.png").arg(size), QSize(size, size));
    }
    return icon;
}

void PrepareApplication(QApplication& app) {
    // Matches the installed desktop entry, so docks group the window under its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.morvane.Morvane"));
    // Whose settings the toolkit keeps: ~/.config/morvane/morvane.conf.
    QCoreApplication::setOrganizationName(ToQString(kOrganisationName));
    QCoreApplication::setApplicationName(ToQString(kApplicationName));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

int RunMainWindow(MessageBoxes& messages, const std::function<std::unique_ptr<QWidget>()>& create) {
    std::unique_ptr<QWidget> window;
    try {
        window = create();
        // show() makes the native window; made any earlier, it would be set
        // up twice, which costs a sixth of the start-up time.
        if (window != nullptr) window->show();
    } catch (const std::bad_alloc&) {
        window.reset();
    }
    if (window == nullptr || window->windowHandle() == nullptr ||
        window->windowHandle()->handle() == nullptr) {
        window.reset();
        messages.Show(WindowFailedMessage());
        return -1;
    }
    return QApplication::exec();
}

int RunProgram(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = ReadCommandLine(arguments);
    if (line.action != CommandLine::Action::kRun) return Answer(line);

    // The toolkit keeps pointers into its arguments while it runs.
    std::vector<QByteArray> toolkit_arguments;
    for (const QString& argument : line.toolkit_arguments) {
        toolkit_arguments.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> toolkit_argv;
    for (QByteArray& argument : toolkit_arguments) toolkit_argv.push_back(argument.data());
    toolkit_argv.push_back(nullptr);
    int toolkit_argc = static_cast<int>(toolkit_arguments.size());

    previous_handler = qInstallMessageHandler(EndOnFatal);
    QApplication app(toolkit_argc, toolkit_argv.data());
    qInstallMessageHandler(previous_handler);
    PrepareApplication(app);
    SystemClipboard clipboard;
    SystemMessageBox messages;
    return RunMainWindow(messages,
                         [&] { return std::make_unique<MainWindow>(clipboard, messages); });
}

}  // namespace morvane

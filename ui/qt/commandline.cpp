/*
 * Reads the program's command line before any window exists and tells the caller what to do with
 * it. ReadCommandLine registers --help, --version and the toolkit's standard options with a
 * parser, then sorts the result into one of four actions. For kRun it also rebuilds the given
 * toolkit options in single-dash form. Answer then prints the help, version or error text and
 * gives the exit status.
 */
#include "ui/qt/commandline.hpp"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <array>
#include <cstdio>

#include "version.hpp"

namespace morvane {
namespace {

using namespace Qt::StringLiterals;

// One toolkit option as the parser and the help text show it. `value` becomes the placeholder name
// of the option's argument in the help.
struct ToolkitOption {
    const char* name;
    const char* value;  // nullptr for a switch
    const char* description;
};

// The standard options that QGuiApplication and QApplication read (and take
// away) themselves, for every program. They stay usable and are listed.
// clang-format off
constexpr std::array kToolkitOptions = {
    ToolkitOption{"platform", "name", "the Qt platform plugin to use: xcb, wayland, offscreen ..."},
    ToolkitOption{"platformpluginpath", "path", "where to look for Qt platform plugins"},
    ToolkitOption{"platformtheme", "name", "the Qt platform theme to use"},
    ToolkitOption{"plugin", "plugin", "an additional Qt plugin to load"},
    ToolkitOption{"display", "display", "the X display to use (xcb)"},
    ToolkitOption{"geometry", "geometry", "the window's place on the X display (xcb)"},
    ToolkitOption{"qwindowgeometry", "geometry", "the window's place"},
    ToolkitOption{"qwindowicon", "file", "the window's icon"},
    ToolkitOption{"qwindowtitle", "title", "the window's caption"},
    ToolkitOption{"reverse", nullptr, "lay the window out from right to left"},
    ToolkitOption{"session", "session", "the session to restore"},
    ToolkitOption{"style", "style", "the widget style to use: Fusion, Windows ..."},
    ToolkitOption{"stylesheet", "file", "a Qt style sheet for the whole program"},
    ToolkitOption{"widgetcount", nullptr, "report at the end how many widgets were left"},
};
// clang-format on

constexpr char kDescription[] =
    "Open Morvane's window, which writes an amount of money in Chinese capital\n"
    "figures (1234.5 gives 壹仟贰佰叁拾肆元伍角整) and turns English text to\n"
    "upper case, lower case, or a capital at the start of every word.\n"
    "\n"
    "With 按银行规范书写 ticked in the context menu of the words box, amounts are\n"
    "written as banks require on cheques (1.05 gives 壹元零伍分). The window keeps\n"
    "that choice in $XDG_CONFIG_HOME/morvane/morvane.conf, by default\n"
    "~/.config/morvane/morvane.conf.\n"
    "\n"
    "For scripts and batch work, morvane-convert gives the same conversions and\n"
    "reads capital figures back.";

// For the reason "unknown option 'x'" this gives "morvane: unknown option 'x'; try 'morvane
// --help'" and a line break.
QString UsageError(const QString& reason) {
    return u"morvane: %1; try 'morvane --help'\n"_s.arg(reason);
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // -style and -platform are the toolkit's own spelling, one dash and a word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"display this help and exit"_s);
    const QCommandLineOption version({u"V"_s, u"version"_s},
                                     u"output version information and exit"_s);
    parser.addOption(help);
    parser.addOption(version);
    // A null `value` becomes an empty value name, which makes the parser treat the option as a
    // switch that takes no argument.
    for (const ToolkitOption& option : kToolkitOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name),
                                            QString::fromLatin1(option.description),
                                            QString::fromLatin1(option.value)));
    }

    // parse() rather than process(): a failure comes back here instead of ending the program, so
    // the wording and the status 2 are this code's own.
    if (!parser.parse(arguments)) {
        // The parser's own words, as the start of a sentence: "Unknown
        // option 'x'." becomes "unknown option 'x'".
        QString reason = parser.errorText();
        if (reason.endsWith(u'.')) reason.chop(1);
        // The check guards index 0 when the parser gave no text at all.
        if (!reason.isEmpty()) reason[0] = reason[0].toLower();
        return {CommandLine::Action::kUsageError, UsageError(reason)};
    }
    // Only the first stray argument is named: "morvane foo bar" reports 'foo'.
    if (!parser.positionalArguments().isEmpty()) {
        return {
            CommandLine::Action::kUsageError,
            UsageError(u"unexpected argument '%1'"_s.arg(parser.positionalArguments().first()))};
    }
    if (parser.isSet(help)) {
        // The parser names the program as it was started, or not at all
        // before the toolkit is set up; the help names it as installed.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(u'\n'), u"Usage: morvane [OPTION...]"_s);
        return {CommandLine::Action::kHelp, text};
    }
    // Help is tested first, so with both --help and --version given only the help is printed.
    if (parser.isSet(version)) {
        return {CommandLine::Action::kVersion, u"morvane " MORVANE_VERSION "\n"_s};
    }
    // Falls back to "morvane" when `arguments` is empty and has no program name.
    QStringList toolkit_arguments{arguments.value(0, u"morvane"_s)};
    for (const ToolkitOption& option : kToolkitOptions) {
        const QString name = QString::fromLatin1(option.name);
        // A switch given twice is passed on once. An option with a value is passed once per value,
        // so "--style=Fusion" becomes the two words "-style" and "Fusion".
        if (option.value == nullptr) {
            if (parser.isSet(name)) toolkit_arguments << u'-' + name;
            continue;
        }
        for (const QString& value : parser.values(name)) toolkit_arguments << u'-' + name << value;
    }
    return {CommandLine::Action::kRun, {}, toolkit_arguments};
}

int Answer(const CommandLine& line) {
    const QByteArray text = line.text.toUtf8();
    switch (line.action) {
        case CommandLine::Action::kRun:
            return 0;
        case CommandLine::Action::kHelp:
        case CommandLine::Action::kVersion:
            std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
            // Status 1 when the flush or the stream reports an error, so output that was lost is
            // not taken for success.
            return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
        case CommandLine::Action::kUsageError:
            std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
            return 2;
    }
    // Reached only if `action` holds a value outside the enumeration.
    return 2;
}

}  // namespace morvane

// The program's command line, read before the window's toolkit wants a
// display, so that --help and --version answer anywhere and a mistake is told
// as such rather than as a missing display.
#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

struct CommandLine {
    enum class Action {
        kRun,         // open the window
        kHelp,        // print `text` on standard output, end with 0
        kVersion,     // likewise
        kUsageError,  // print `text` on standard error, end with 2
    };
    Action action;
    QString text;
    // For kRun: the program's name and the toolkit's options that were
    // given, each as "-name" and its value in two words, the one spelling
    // that the toolkit reads ("--style=Fusion" would pass it by unseen).
    QStringList toolkit_arguments = {};
};

// Reads `arguments`, the program's name first. Besides --help and --version
// it accepts the toolkit's own standard options (-style, -platform ...),
// which the toolkit then takes from the command line itself; anything else
// is a usage error.
CommandLine ReadCommandLine(const QStringList& arguments);

// Prints what `line` asks for, and gives the exit status.
int Answer(const CommandLine& line);

}  // namespace morvane

// The program's own command line: --help and --version answer on standard
// output without a display and without a window, and a mistake ends with a
// clear message and status 2.
#include "ui/qt/commandline.hpp"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "version.hpp"

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void withoutDisplay_data();
    void withoutDisplay();
    void toolkitOptionsPassedOn_data();
    void toolkitOptionsPassedOn();
};

// Each row pairs arguments with the expected exit status, the start of standard output and the
// exact standard error. In "--bogus --help" the unknown option is reported and help is never
// printed. "-style Fusion -h" still prints usage, so a toolkit option and its value are stepped
// over before -h is read.
void CommandLineTest::withoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // all of standard error

    // Only the first line of usage is given because out is compared as a prefix, so the rest of
    // the help text can change without touching this test.
    const QString usage = QStringLiteral("Usage: morvane [OPTION...]\n");
    const QString version = QStringLiteral("morvane " MORVANE_VERSION "\n");
    // Builds the single line every mistake must print, with the option named without its dashes:
    // -x gives "morvane: unknown option 'x'; try 'morvane --help'".
    const auto error = [](const char* reason) {
        return QStringLiteral("morvane: %1; try 'morvane --help'\n").arg(QString::fromUtf8(reason));
    };
    // clang-format off
    QTest::newRow("--help")                     << QStringList{"--help"}                 << 0 << usage   << "";
    QTest::newRow("-h")                         << QStringList{"-h"}                     << 0 << usage   << "";
    QTest::newRow("help after a toolkit option") << QStringList{"-style", "Fusion", "-h"} << 0 << usage   << "";
    QTest::newRow("--version")                  << QStringList{"--version"}              << 0 << version << "";
    QTest::newRow("-V")                         << QStringList{"-V"}                     << 0 << version << "";
    QTest::newRow("unknown option")             << QStringList{"--bogus"}                << 2 << ""      << error("unknown option 'bogus'");
    QTest::newRow("unknown letter")             << QStringList{"-x"}                     << 2 << ""      << error("unknown option 'x'");
    QTest::newRow("unknown option and --help")  << QStringList{"--bogus", "--help"}      << 2 << ""      << error("unknown option 'bogus'");
    QTest::newRow("an argument")                << QStringList{"notes.txt"}              << 2 << ""      << error("unexpected argument 'notes.txt'");
    QTest::newRow("option without its value")   << QStringList{"-style"}                 << 2 << ""      << error("missing value after '-style'");
    QTest::newRow("value for a switch")         << QStringList{"--help=all"}             << 2 << ""      << error("unexpected value after '--help'");
    // clang-format on
}

void CommandLineTest::withoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // An X display that is not there: any attempt to open a window would
    // end the program with its failure status, 255.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":65534"));
    // With WAYLAND_DISPLAY gone too, the child's environment names only the absent X display, so a
    // row passes only if the program answers before it opens anything on screen.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MORVANE_PROGRAM), arguments);
    // Ten seconds at most; a child that hangs fails here instead of stalling the suite.
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    QCOMPARE(program.exitCode(), status);
    // An empty expected output means nothing may be printed at all; otherwise QVERIFY2 shows
    // everything printed when the prefix is wrong.
    if (out.isEmpty()) {
        QCOMPARE(printed, QString());
    } else {
        QVERIFY2(printed.startsWith(out), qPrintable(printed));
    }
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
}

// The first element stands for the program name and is passed on unchanged. In the two-dashes row
// "--style=Fusion" comes before "--reverse" in the input but after it in the expected list, so the
// order is fixed too. In the given-twice row the repeat survives, and "-plugin=b" is split
// although it has one dash.
void CommandLineTest::toolkitOptionsPassedOn_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("passed");
    QTest::newRow("none") << QStringList{"morvane"} << QStringList{"morvane"};
    QTest::newRow("as the toolkit spells them")
        << QStringList{"morvane", "-platform", "offscreen", "-reverse"}
        << QStringList{"morvane", "-platform", "offscreen", "-reverse"};
    QTest::newRow("two dashes and equals signs")
        << QStringList{"morvane", "--platform=offscreen", "--style=Fusion", "--reverse"}
        << QStringList{"morvane", "-platform", "offscreen", "-reverse", "-style", "Fusion"};
    QTest::newRow("given twice") << QStringList{"morvane", "-plugin", "a", "-plugin=b"}
                                 << QStringList{"morvane", "-plugin", "a", "-plugin", "b"};
}

void CommandLineTest::toolkitOptionsPassedOn() {
    // The toolkit reads its options only as "-name value": every spelling
    // that the command line accepts reaches it in that one.
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, passed);
    const morvane::CommandLine line = morvane::ReadCommandLine(arguments);
    // None of these rows asks for help or version, so each must leave the action at running the
    // window.
    QCOMPARE(line.action, morvane::CommandLine::Action::kRun);
    QCOMPARE(line.toolkit_arguments, passed);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"

// zelva's own arguments: "--help" and "--version" print and end the program,
// with no display needed; anything else, Qt's options included, starts the
// window as before.

#include "app/help_and_version.h"

#include <QProcess>
#include <QTest>

#include <vector>

// Tests the argument handling on two levels. The table-driven test calls helpOrVersionText inside
// this process, through a helper that builds an argc and argv as main would receive them. The
// other test starts the built program as a child process without display variables and checks its
// exit, its error output and its printed text. Both compare version output with the same constant,
// so the function and the program are held to one exact line.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void printsWithoutDisplay_data();
    void printsWithoutDisplay();
};

namespace {

// The macro has to be a string literal, since it is joined to its neighbours at compile time. The
// newline counts: both tests compare the whole text.
const QString kVersionLine = QStringLiteral("zelva " ZELVA_EXPECTED_VERSION "\n");

// The byte arrays own the characters argv points into, so they must live until the call returns.
// For {"--help"} the call gets argc 2 and three pointers: "zelva", "--help" and null.
QString textFor(const QStringList& arguments)
{
    std::vector<QByteArray> bytes{"zelva"};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    // A real argv ends in a null pointer that argc does not count, which is why the count comes
    // from bytes and not from argv.
    argv.push_back(nullptr);
    const auto text = helpOrVersionText(int(bytes.size()), argv.data());
    return text ? QString::fromStdString(*text) : QStringLiteral("(window)");
}

}  // namespace

void CommandLineTest::arguments_data()
{
    // "help" stands for the help text, "(window)" for starting the window.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << "(window)";
    QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen"} << "(window)";
    QTest::newRow("Qt's -display") << QStringList{"-display", ":1"} << "(window)";
    QTest::newRow("unknown, left to Qt") << QStringList{"--frobnicate"} << "(window)";
    QTest::newRow("--version") << QStringList{"--version"} << kVersionLine;
    // An option that belongs to Qt, or its value, must not end the search for zelva's own.
    QTest::newRow("--version after Qt's options")
        << QStringList{"-platform", "offscreen", "--version"} << kVersionLine;
    QTest::newRow("--help") << QStringList{"--help"} << "help";
    QTest::newRow("-h") << QStringList{"-h"} << "help";
    QTest::newRow("the first of the two") << QStringList{"--version", "--help"} << kVersionLine;
}

void CommandLineTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const QString text = textFor(arguments);
    // Only the opening of the help is compared, so its wording can change without touching the
    // table.
    if (expected == "help") {
        QVERIFY2(text.startsWith("Usage: zelva"), qPrintable(text));
    } else {
        QCOMPARE(text, expected);
    }
}

void CommandLineTest::printsWithoutDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("--help") << "--help";
    QTest::newRow("--version") << "--version";
}

// The help says where the window works and fits a terminal of 80 columns.
void CommandLineTest::printsWithoutDisplay()
{
    QFETCH(QString, argument);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: set to "offscreen", it would let a window open without a display
    // and hide the mistake.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    QProcess zelva;
    zelva.setProcessEnvironment(environment);
    zelva.start(QStringLiteral(ZELVA_APP), {argument});
    // Only so that a zelva that opens a window instead cannot block the run.
    QVERIFY(zelva.waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(zelva.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zelva.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(zelva.readAllStandardError()), QString());
    const QString printed = QString::fromLocal8Bit(zelva.readAllStandardOutput());
    if (argument == "--version") {
        QCOMPARE(printed, kVersionLine);
        return;
    }
    QVERIFY(printed.endsWith(u'\n'));
    // The final newline makes the last piece empty, which passes the width check.
    for (const QString& line : printed.split(u'\n'))
        QVERIFY2(line.size() <= 80, qPrintable(QString("%1 columns: %2").arg(line.size()).arg(line)));
    QVERIFY2(printed.contains("current folder"), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("~/" ZELVA_MENU_FOLDER)), qPrintable(printed));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

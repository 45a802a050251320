// The two text rules of the application shell: the title made from the
// executable's name, and the full stop of the error box.

#include "app/application_title.h"
#include "app/error_text.h"

#include <QTest>

// Runs applicationTitle() and errorBoxText() over tables of input and expected text, one row per
// edge of each rule. Both are plain calls from string to string, so the rows share no state and
// their order does not matter.
class ShellRulesTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data();
    void titleFromExecutable();
    void fullStop_data();
    void fullStop();
};

void ShellRulesTest::titleFromExecutable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "C:\\Programs\\DRAW.EXE"
                                               << "Draw";
    // The name is cut at its first dot, not its last: draw.old.exe gives draw, not draw.old.
    QTest::newRow("two dots") << "/opt/draw.old.exe"
                              << "draw";
    QTest::newRow("no extension") << "/usr/bin/zelva"
                                  << "zelva";
    // Only the letters after the first are lowered; the first stays as it is, so dRAW gives draw
    // and not Draw.
    QTest::newRow("first keeps lower case") << "dRAW.exe"
                                            << "draw";
    QTest::newRow("mixed case inside") << "/x/ZeLvA"
                                       << "Zelva";
    QTest::newRow("dot in a folder name") << "/a.b/Tool"
                                          << "Tool";
    // The first dot opens the name, so nothing is left in front of it and the title is empty.
    QTest::newRow("name is only an extension") << "/bin/.exe"
                                               << "";
    QTest::newRow("accented letters") << QString::fromUtf8("/bin/ŽELVA.exe") << QString::fromUtf8("Želva");
}

void ShellRulesTest::titleFromExecutable()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
}

void ShellRulesTest::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "abc"
                            << "abc.";
    QTest::newRow("digit") << "x9"
                           << "x9.";
    QTest::newRow("question mark") << "x?"
                                   << "x?.";
    // The expected texts turn on the code of the last character: above the full stop's 46 a stop
    // is added, otherwise the message stays as it is. The slash is 47 and gets one; the minus is
    // 45 and does not.
    QTest::newRow("slash, just above the stop") << "x/"
                                                << "x/.";
    QTest::newRow("full stop") << "x."
                               << "x.";
    QTest::newRow("exclamation mark") << "x!"
                                      << "x!";
    QTest::newRow("parenthesis") << "x)"
                                 << "x)";
    QTest::newRow("minus, just below the stop") << "x-"
                                                << "x-";
    QTest::newRow("blank") << "x "
                           << "x ";
    QTest::newRow("line break") << "x\n"
                                << "x\n";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("file name") << "Cannot create file /no/such/pic.bmp"
                               << "Cannot create file /no/such/pic.bmp.";
}

void ShellRulesTest::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

// No application object is created, so both functions under test have to work without one.
QTEST_APPLESS_MAIN(ShellRulesTest)
#include "shell_rules_test.moc"

// Starting without a display: the check made before the application exists,
// and the zelva executable itself, which must end with one line of advice
// and exit status 1 rather than abort. Run under xvfb-run, so that a live X
// display is there to compare with.

#include "app/display_check.h"

#include <QProcess>
#include <QTest>

#include <vector>

// Compares the verdict of the display check with the expected one for a table of environments and
// command lines, then runs the real executable with no display settings and checks how it ends.
// The live display's name is saved once before the first test, because the rows overwrite the very
// variable it comes from. Each row puts its settings into this process's own environment, and the
// cleanup after each test undoes them. The executable gets its settings through a separate copy of
// the environment instead.
class NoDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void displayCheck_data();
    void displayCheck();
    void zelvaWithoutDisplayExitsWithAdvice();

private:
    QByteArray liveDisplay_;
};

namespace {

// The order matters: displayCheck() pairs these names by index with its row's display, wayland and
// platform values.
const char* const kVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

}  // namespace

void NoDisplayTest::initTestCase()
{
    liveDisplay_ = qgetenv("DISPLAY");
    // A failure here keeps the test functions from running, so no row ever puts an empty name in
    // place of "live".
    QVERIFY2(!liveDisplay_.isEmpty(), "run this test under xvfb-run");
}

// Runs after each data row, also after a failed one, so settings such as "offscreen" cannot leak
// into the next test.
void NoDisplayTest::cleanup()
{
    qputenv("DISPLAY", liveDisplay_);
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
}

void NoDisplayTest::displayCheck_data()
{
    // "live" stands for the test's own X display; "" leaves a variable unset.
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << QStringList() << false;
    // DISPLAY is set here but expected to fail, so a check that only looked for the variable would
    // not pass.
    QTest::newRow("no X server there") << ":4242"
                                       << ""
                                       << "" << QStringList() << false;
    QTest::newRow("live X display") << "live"
                                    << ""
                                    << "" << QStringList() << true;
    QTest::newRow("live X display by argument") << ""
                                                << ""
                                                << "" << QStringList{"-display", "live"} << true;
    QTest::newRow("offscreen forced") << ""
                                      << ""
                                      << "offscreen" << QStringList() << true;
    QTest::newRow("offscreen by argument") << ""
                                           << ""
                                           << "" << QStringList{"-platform", "offscreen"} << true;
    QTest::newRow("offscreen by --argument") << ""
                                             << ""
                                             << "" << QStringList{"--platform", "offscreen"} << true;
    QTest::newRow("live X display by --argument") << ""
                                                  << ""
                                                  << "" << QStringList{"--display", "live"} << true;
    QTest::newRow("xcb forced, no X server") << ""
                                             << ""
                                             << "xcb" << QStringList() << false;
    // The part after the colon must not hide that the platform is still xcb.
    QTest::newRow("xcb forced with options, no X server") << ""
                                                          << ""
                                                          << "xcb:foo" << QStringList() << false;
    // Counts as available although the test starts no Wayland server.
    QTest::newRow("Wayland left to Qt") << ""
                                        << "wayland-0"
                                        << "" << QStringList() << true;
}

void NoDisplayTest::displayCheck()
{
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(bool, available);
    const auto value
        = [this](const QString& text) { return text == "live" ? liveDisplay_ : text.toLocal8Bit(); };
    const QString values[] = {display, wayland, platform};
    for (int i = 0; i < 3; ++i) {
        // Empty text removes the variable, since one set to an empty string would still exist.
        if (values[i].isEmpty()) {
            qunsetenv(kVariables[i]);
        } else {
            qputenv(kVariables[i], value(values[i]));
        }
    }
    std::vector<QByteArray> argumentBytes{"zelva"};
    for (const QString& argument : arguments)
        argumentBytes.push_back(value(argument));
    // The pointers are taken only once argumentBytes has its final size. data() detaches each
    // array, so a write through argv could not reach liveDisplay_.
    std::vector<char*> argv;
    for (QByteArray& argument : argumentBytes)
        argv.push_back(argument.data());
    // The closing null is not counted: "-display live" gives a count of 3 and four entries in
    // argv.
    argv.push_back(nullptr);
    QCOMPARE(displayAvailable(int(argumentBytes.size()), argv.data()), available);
}

// A mend: Qt's own failure is an abort, exit status 134 and maybe a core dump.
void NoDisplayTest::zelvaWithoutDisplayExitsWithAdvice()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : kVariables)
        environment.remove(QString::fromLatin1(variable));
    QProcess zelva;
    zelva.setProcessEnvironment(environment);
    zelva.start(QStringLiteral(ZELVA_APP), QStringList());
    // Only so that a zelva that never ends cannot block the test run.
    QVERIFY(zelva.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(zelva.readAllStandardError());
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(zelva.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zelva.exitCode(), 1);
    // One newline in all, and that at the very end, means exactly one line of output.
    QCOMPARE(errors.count(u'\n'), 1);
    QVERIFY(errors.endsWith(u'\n'));
    QVERIFY2(errors.contains("no display"), qPrintable(errors));
    QVERIFY2(errors.contains("xvfb-run -a zelva"), qPrintable(errors));
    QVERIFY2(errors.contains("zelva-render"), qPrintable(errors));
    QVERIFY(zelva.readAllStandardOutput().isEmpty());
}

// The test gets an application object without a GUI, so it needs no display connection of its own
// while the rows change DISPLAY.
QTEST_GUILESS_MAIN(NoDisplayTest)
#include "no_display_test.moc"

// Drawing runs started by the draw button, what other handlers do in the
// middle of a run, and a failed run's error box.

#include "app/application_title.h"
#include "main_window_support.h"

#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

using namespace test_support;
using zelva::Color;

class MainWindowRunsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window_.start(); }
    void cleanup() { window_.stop(); }

    void drawRunWritesWorkFileAndPicture();
    void secondPressDuringRunIsIgnored();
    void clearDuringRun();
    void moveLimitChangeDuringRun_data();
    void moveLimitChangeDuringRun();
    void failedRunShowsErrorAndWindowCloses_data();
    void failedRunShowsErrorAndWindowCloses();

private:
    WindowUnderTest window_;
};

void MainWindowRunsTest::drawRunWritesWorkFileAndPicture()
{
    window_.draw("p(1)f(100)r(90)f(100)");
    QCOMPARE(readFile("data.txt"), QByteArray("p 1\r\nf 100\r\nr 90\r\nf 100\r\n"));
    // Up from the centre, then right; each line leaves out its end point.
    const QString mismatch = firstMismatch(window_.picture(), [](int x, int y) {
        const bool up = x == 350 && y > 250 && y <= 350;
        const bool right = y == 250 && x >= 350 && x < 450;
        return up || right ? kBlack : kWhite;
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The second press finds a different command file; had it started a run,
// the work file would hold that file's commands and the picture its line.
void MainWindowRunsTest::secondPressDuringRunIsIgnored()
{
    const QByteArray firstRun = repeated("p(1)", "f(0)", 200000, "");
    bool pressed = false;
    QTimer::singleShot(0, &window_.window(), [&] {
        writeFile("cmd.txt", "p(1)f(100)");
        QTest::mouseClick(window_.button("Button2"), Qt::LeftButton);
        pressed = true;
    });
    window_.draw(firstRun);
    QVERIFY(pressed);
    QCOMPARE(readFile("data.txt"), repeated("p 1\r\n", "f 0\r\n", 200000, ""));
    QCOMPARE(window_.picture().pixel(350, 300), kWhite);
}

// Red and 5 wide at first; after Clear the run goes on black and 1 wide.
void MainWindowRunsTest::clearDuringRun()
{
    bool clearedMidRun = false;
    QTimer::singleShot(0, &window_.window(), [&] {
        QTest::mouseClick(window_.button("Button4"), Qt::LeftButton);
        clearedMidRun = true;
    });
    window_.draw(repeated("c(255,0,0)p(5)", "f(100)r(180)", 100000, ""));
    QVERIFY(clearedMidRun);
    const QString mismatch = firstMismatch(
        window_.picture(), [](int x, int y) { return x == 350 && y >= 250 && y <= 350 ? kBlack : kWhite; });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void MainWindowRunsTest::moveLimitChangeDuringRun_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<Color>("lastLine");
    QTest::newRow("unchanged runs to the end") << false << ""
                                               << "1000000" << kBlack;
    QTest::newRow("lowered below the moves made") << true << "5"
                                                  << "5" << kWhite;
    QTest::newRow("half-typed minus reads as 0") << true << "-"
                                                 << "0" << kWhite;
    QTest::newRow("emptied reads as 0") << true << ""
                                        << "0" << kWhite;
}

// 200000 moves that draw nothing, then one line that shows whether the run
// got to its end.
void MainWindowRunsTest::moveLimitChangeDuringRun()
{
    QFETCH(bool, change);
    QFETCH(QString, newText);
    QFETCH(QString, textAfter);
    QFETCH(Color, lastLine);
    bool changedMidRun = false;
    if (change) {
        QTimer::singleShot(0, &window_.window(), [&] {
            window_.moveLimit()->setText(newText);
            changedMidRun = true;
        });
    }
    window_.draw(repeated("p(1)", "f(0)", 200000, "f(100)"));
    QCOMPARE(changedMidRun, change);
    QCOMPARE(window_.moveLimit()->text(), textAfter);
    QCOMPARE(window_.picture().pixel(350, 300), lastLine);
}

void MainWindowRunsTest::failedRunShowsErrorAndWindowCloses_data()
{
    // The reasons are the C library's own texts for the error numbers.
    const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QString folder = QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::addColumn<QString>("commandFile");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing file") << "no such file.txt"
                                  << "Cannot open file no such file.txt: " + missing + ".";
    QTest::newRow("folder") << "folder"
                            << "Cannot open file folder: " + folder + ".";
    QTest::newRow("no name") << ""
                             << "Cannot open file: no file name given.";
}

// The box shows the run's message with the full stop rule under the
// application's title. A run's error leaves the window as usable as before:
// idle again, it closes at once.
void MainWindowRunsTest::failedRunShowsErrorAndWindowCloses()
{
    QFETCH(QString, commandFile);
    QFETCH(QString, text);
    QVERIFY(QDir().mkdir("folder"));
    QString shownText;
    QString title;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        title = box->windowTitle();
        box->accept();
    });
    window_.edit1()->setText(commandFile);
    QTest::mouseClick(window_.button("Button2"), Qt::LeftButton);
    QCOMPARE(shownText, text);
    QCOMPARE(title, applicationTitle(QCoreApplication::applicationFilePath()));
    QVERIFY(window_.window().close());
    QVERIFY(!window_.window().isVisible());
}

QTEST_MAIN(MainWindowRunsTest)
#include "main_window_runs_test.moc"

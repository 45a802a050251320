// Closing the main window during a drawing run: the window stays and keeps
// working until the run is over, then the application quits. Its own
// executable, because it ends the application's event loop.

#include "picture_view.h"
#include "test_support.h"
#include "tform1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace test_support;

class CloseDuringRunTest : public QObject {
    Q_OBJECT

private slots:
    void closeWaitsForTheRunThenQuits();
};

void CloseDuringRunTest::closeWaitsForTheRunThenQuits()
{
    WorkDir workDir;
    QVERIFY(workDir.isValid());
    // Many moves that draw nothing, then one line that shows the run got to its end.
    QVERIFY(writeFile("cmd.txt", repeated("p(1)", "f(0)", 200000, "f(100)")));
    TForm1 window;
    control<QLineEdit>(window, "Edit1")->setText("cmd.txt");
    QVERIFY(showActive(&window));

    bool closeAccepted = true;
    bool visibleAfterClose = false;
    QTimer::singleShot(0, &window, [&] {
        QTimer::singleShot(0, &window, [&] {
            closeAccepted = window.close();
            visibleAfterClose = window.isVisible();
        });
        QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
    });
    // A run that never ends, or a close that never comes, fails instead of hanging.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!closeAccepted);
    QVERIFY(visibleAfterClose);
    QVERIFY(!window.isVisible());
    QCOMPARE(control<PictureView>(window, "Image1")->picture().pixel(350, 300), zelva::kBlack);
}

QTEST_MAIN(CloseDuringRunTest)
#include "close_during_run_test.moc"

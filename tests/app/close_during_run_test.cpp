// Ending the program during a drawing run: closed by the user, the window
// stays and keeps working until the run is over, then the application
// quits; ended by the session, it quits at once. Its own executable,
// because it ends the application's event loop.

#include "app/picture_view.h"
#include "app/tform1.h"
#include "test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace test_support;

namespace {

enum class Closer { User, SessionQuitEvent, ApplicationQuit };

// Asks for the end the way `closer` does, from inside the run.
void askToEnd(Closer closer, TForm1& window)
{
    switch (closer) {
    case Closer::User: window.close(); break;
    case Closer::SessionQuitEvent: {
        // What the session manager's "die" message becomes: a Quit event sent
        // to the application, which asks every window to close.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        break;
    }
    case Closer::ApplicationQuit: QCoreApplication::quit(); break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Closer)

class CloseDuringRunTest : public QObject {
    Q_OBJECT

private slots:
    void endDuringRun_data();
    void endDuringRun();
};

void CloseDuringRunTest::endDuringRun_data()
{
    QTest::addColumn<Closer>("closer");
    QTest::addColumn<bool>("runFinishes");
    QTest::newRow("user closes: the window stays until the run is over") << Closer::User << true;
    QTest::newRow("session ends: the run is cut short") << Closer::SessionQuitEvent << false;
    QTest::newRow("application quits: the run is cut short") << Closer::ApplicationQuit << false;
}

// Either way the program ends. A close by the user waits for the run, and
// the window keeps working meanwhile; a log-off or shut-down is not refused.
void CloseDuringRunTest::endDuringRun()
{
    QFETCH(Closer, closer);
    QFETCH(bool, runFinishes);
    const zelva::test_support::ScratchDir workDir;  // where the run writes data.txt
    // Many moves that draw nothing, then one line that shows the run got to its end.
    writeFile("cmd.txt", repeated("p(1)", "f(0)", 200000, "f(100)"));
    TForm1 window;
    control<QLineEdit>(window, "Edit1")->setText("cmd.txt");
    QVERIFY(showActive(&window));

    bool visibleAfterAsking = false;
    QTimer::singleShot(0, &window, [&] {
        QTimer::singleShot(0, &window, [&] {
            askToEnd(closer, window);
            visibleAfterAsking = window.isVisible();
        });
        QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
    });
    // A run that never ends, or an end that never comes, fails instead of hanging.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });

    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(visibleAfterAsking, runFinishes);
    QVERIFY(!window.isVisible());
    const zelva::Color lastLine = runFinishes ? zelva::kBlack : zelva::kWhite;
    QCOMPARE(control<PictureView>(window, "Image1")->picture().pixel(350, 300), lastLine);
}

QTEST_MAIN(CloseDuringRunTest)
#include "close_during_run_test.moc"

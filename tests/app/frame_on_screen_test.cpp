// Where a window's frame goes on a screen's available area: it stays where it
// lies wholly inside, and in each direction where it does not it starts at the
// area's top or left edge, also when it is larger than the area.

#include "app/frame_on_screen.h"

#include <QTest>

class FrameOnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();
};

void FrameOnScreenTest::place_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");
    const QRect designed(216, 181, 991, 754);
    QTest::newRow("fits") << designed << QRect(0, 0, 1920, 1080) << QPoint(216, 181);
    QTest::newRow("bottom edge on the area's") << designed << QRect(0, 0, 1920, 935) << QPoint(216, 181);
    QTest::newRow("one pixel too low") << designed << QRect(0, 0, 1920, 934) << QPoint(216, 0);
    QTest::newRow("1366 x 768") << designed << QRect(0, 0, 1366, 768) << QPoint(216, 0);
    QTest::newRow("panel at the top") << designed << QRect(0, 24, 1366, 744) << QPoint(216, 24);
    QTest::newRow("right edge on the area's") << designed << QRect(0, 0, 1207, 1080) << QPoint(216, 181);
    QTest::newRow("one pixel too wide") << designed << QRect(0, 0, 1206, 1080) << QPoint(0, 181);
    QTest::newRow("panel on the left, over the frame")
        << designed << QRect(300, 0, 1620, 1080) << QPoint(300, 181);
    QTest::newRow("above and left of the area")
        << QRect(-40, -50, 400, 300) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("larger than the area") << designed << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("higher than the area only") << designed << QRect(0, 0, 1920, 700) << QPoint(216, 0);
    QTest::newRow("second screen, fits")
        << QRect(2136, 181, 991, 754) << QRect(1920, 0, 1920, 1080) << QPoint(2136, 181);
    QTest::newRow("second screen, too low")
        << QRect(2136, 181, 991, 754) << QRect(1920, 0, 1366, 768) << QPoint(2136, 0);
    QTest::newRow("on the first screen, for the second")
        << designed << QRect(1920, 0, 1920, 1080) << QPoint(1920, 181);
}

void FrameOnScreenTest::place()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(frameOnScreen(frame, area), place);
}

QTEST_APPLESS_MAIN(FrameOnScreenTest)
#include "frame_on_screen_test.moc"

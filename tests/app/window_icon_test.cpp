// The icon built into the program is the one the desktop installs, in each
// of its sizes, so the window and the menu show the same picture.

#include "app/window_icon.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void everyInstalledSize();
    void sameImageAsInstalled_data();
    void sameImageAsInstalled();
};

void WindowIconTest::everyInstalledSize()
{
    const QIcon icon = windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> expected{QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)};
    QCOMPARE(icon.availableSizes(), expected);
}

void WindowIconTest::sameImageAsInstalled_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

// A file put under the wrong size would still give an icon, only a blurred
// one at that size.
void WindowIconTest::sameImageAsInstalled()
{
    QFETCH(int, size);
    const QString installed = QStringLiteral(ZELVA_ICON_DIR "/%1x%1/zelva.png").arg(size);
    const QImage expected = QImage(installed).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY2(!expected.isNull(), qPrintable(installed));
    QCOMPARE(expected.size(), QSize(size, size));

    const QImage shown = windowIcon()
                             .pixmap(QSize(size, size), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), QSize(size, size));
    QVERIFY(shown == expected);
}

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"

// The first run as scripts/run.sh makes it: scripts/demo-folder.sh sets up
// a folder, the window starts there, and one press of "Vykreslit" draws the
// demo; and the set-up never changes a file the folder already has.

#include "app/picture_view.h"
#include "app/tform1.h"
#include "test_support.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace test_support;

namespace {

// Runs a program to its end; an empty string when it ended well, else why not.
QString runToEnd(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(180000)) return program + " did not end: " + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return program + " failed: " + QString::fromLocal8Bit(process.readAllStandardError());
    }
    return {};
}

// As run.sh sets up its demo folder.
QString setUpDemoFolder(const QString& folder)
{
    return runToEnd(QStringLiteral(ZELVA_DEMO_FOLDER_SCRIPT), {folder});
}

QString path(const zelva::test_support::ScratchFolder& folder, const char* name)
{
    return QString::fromStdString(folder.path(name).string());
}

// The current directory changed for as long as this lives, as run.sh's cd.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString& folder) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentDirectory() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

// The first pixel where the window's picture and the image differ, as text;
// empty if none. The picture's colours are 0x00BBGGRR.
QString firstDifference(const zelva::picture::Picture& picture, const QImage& expected)
{
    if (expected.size() != QSize(700, 700)) {
        return QStringLiteral("the expected image is %1 x %2").arg(expected.width()).arg(expected.height());
    }
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            const zelva::Color colour = picture.pixel(x, y);
            const QRgb shown = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
            if (shown != (expected.pixel(x, y) | 0xFF000000)) {
                return QString::asprintf("pixel (%d, %d) is %06X, not %06X", x, y, shown & 0xFFFFFF,
                                         expected.pixel(x, y) & 0xFFFFFF);
            }
        }
    }
    return {};
}

}  // namespace

class DemoFolderTest : public QObject {
    Q_OBJECT

private slots:
    void firstPressDrawsTheDemo();
    void setUpKeepsFilesAlreadyThere();
};

void DemoFolderTest::firstPressDrawsTheDemo()
{
    // The demo, drawn by zelva-render in a folder of its own.
    const zelva::test_support::ScratchFolder reference;
    const QString expected = path(reference, "demo.bmp");
    const QString drawn
        = runToEnd(QStringLiteral(ZELVA_RENDER),
                   {"--work-file", path(reference, "data.txt"), "--output", expected, ZELVA_DEMO_EXAMPLE});
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));

    // A folder that is not there yet, as build/demo/ before the first run.
    const zelva::test_support::ScratchFolder scratch;
    const QString demo = path(scratch, "demo");
    const QString setUp = setUpDemoFolder(demo);
    QVERIFY2(setUp.isEmpty(), qPrintable(setUp));

    const CurrentDirectory inDemo(demo);
    TForm1 window;
    QVERIFY(showActive(&window));
    QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);

    const QString difference
        = firstDifference(control<PictureView>(window, "Image1")->picture(), QImage(expected));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(QFile::exists(demo + "/data.txt"));
}

void DemoFolderTest::setUpKeepsFilesAlreadyThere()
{
    const zelva::test_support::ScratchFolder folder;
    // A user's own drawing, a changed example and one standing in for the
    // generated example.
    const QHash<QString, QByteArray> ownFiles = {
        {"soubor.txt", "p(2) f(50) r(90) f(50)\n"},
        {"koch.txt", "p(1) f(10)\n"},
        {"million_moves.txt", "p(1) f(1)\n"},
    };
    for (auto file = ownFiles.begin(); file != ownFiles.end(); ++file)
        writeFile(path(folder, file.key().toUtf8()), file.value());

    const QString setUp = setUpDemoFolder(QString::fromStdString(folder.path().string()));
    QVERIFY2(setUp.isEmpty(), qPrintable(setUp));

    for (auto file = ownFiles.begin(); file != ownFiles.end(); ++file)
        QCOMPARE(readFile(path(folder, file.key().toUtf8())), file.value());
    // What the folder lacked is there, as in examples/.
    for (const char* name : {"tree.txt", "spiral.txt", "make_koch.py"})
        QCOMPARE(readFile(path(folder, name)), readFile(QStringLiteral(ZELVA_EXAMPLES "/") + name));
}

QTEST_MAIN(DemoFolderTest)
#include "demo_folder_test.moc"

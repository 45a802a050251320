// The main window: its first state, drawing runs started by the draw
// button, what other handlers do in the middle of a run, the dialogs and the
// error box.

#include "app/application_title.h"
#include "app/picture_view.h"
#include "app/tcspinedit.h"
#include "app/tform1.h"
#include "test_support.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace test_support;
using zelva::Color;

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0x0000FF;

// The first pixel whose colour differs from `expected`, as text; empty if none.
template <typename Expected>
QString firstMismatch(const zelva::picture::Picture& picture, Expected expected)
{
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (picture.pixel(x, y) != expected(x, y))
                return QString::asprintf("pixel (%d, %d) is %06X", x, y, picture.pixel(x, y));
        }
    }
    return {};
}

bool anyPixel(const zelva::picture::Picture& picture, Color colour)
{
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (picture.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstShow();
    void controls_data();
    void controls();
    void tabOrder();
    void drawRunWritesWorkFileAndPicture();
    void keyOnFocusedControl_data();
    void keyOnFocusedControl();
    void secondPressDuringRunIsIgnored();
    void clearDuringRun();
    void moveLimitChangeDuringRun_data();
    void moveLimitChangeDuringRun();
    void failedRunShowsErrorAndWindowCloses_data();
    void failedRunShowsErrorAndWindowCloses();
    void saveIntoMissingFolderShowsError();
    void saveWritesBitmapAndDialogRemembers();
    void browse_data();
    void browse();
    void openDialogShowsColumnsWhole();

private:
    QPushButton* button(const char* name) { return control<QPushButton>(*window_, name); }
    QLineEdit* edit1() { return control<QLineEdit>(*window_, "Edit1"); }
    TCSpinEdit* moveLimit() { return control<TCSpinEdit>(*window_, "CSTahu"); }
    zelva::picture::Picture& picture() { return control<PictureView>(*window_, "Image1")->picture(); }
    // Clicks the draw button with `commands` as the command file "cmd.txt".
    void draw(const QByteArray& commands);

    std::unique_ptr<zelva::testing::ScratchDir> workDir_;
    std::unique_ptr<TForm1> window_;
};

void MainWindowTest::init()
{
    // Drawing runs write "data.txt" into the current directory: each test
    // gets its own, removed afterwards.
    workDir_ = std::make_unique<zelva::testing::ScratchDir>();
    window_ = std::make_unique<TForm1>();
    QVERIFY(showActive(window_.get()));
}

void MainWindowTest::cleanup()
{
    window_.reset();
    workDir_.reset();
}

void MainWindowTest::draw(const QByteArray& commands)
{
    QVERIFY(writeFile("cmd.txt", commands));
    edit1()->setText("cmd.txt");
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
}

void MainWindowTest::firstShow()
{
    QCOMPARE(Form1, window_.get());
    QCOMPARE(window_->windowTitle(), QString("Form1"));
    QVERIFY(edit1()->hasFocus());
    QCOMPARE(edit1()->selectedText(), QString("soubor.txt"));
    QCOMPARE(moveLimit()->text(), QString("1000000"));
    QVERIFY(!anyPixel(picture(), kBlack));
    // Everything fits inside the window.
    QVERIFY(window_->childrenRect().right() < window_->width());
    QVERIFY(window_->childrenRect().bottom() < window_->height());
}

void MainWindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Image1") << "Image1" << QRect(8, 8, 700, 700) << "";
    QTest::newRow("Edit1") << "Edit1" << QRect(712, 8, 225, 21) << "soubor.txt";
    QTest::newRow("Button1") << "Button1" << QRect(944, 8, 33, 25) << "...";
    QTest::newRow("Button2") << "Button2" << QRect(712, 64, 265, 33) << "Vykreslit";
    QTest::newRow("CSTahu") << "CSTahu" << QRect(776, 32, 201, 22) << "1000000";
    QTest::newRow("Button3") << "Button3" << QRect(712, 112, 265, 33) << "Ulozit vysledek";
    QTest::newRow("Button4") << "Button4" << QRect(712, 152, 265, 33) << "Clear";
}

void MainWindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    auto* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    if (auto* pushButton = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(pushButton->text(), caption);
        QVERIFY(!pushButton->autoDefault() && !pushButton->isDefault());
    } else if (auto* lineEdit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(lineEdit->text(), caption);
    }
}

void MainWindowTest::tabOrder()
{
    const char* order[] = {"Button1", "Button2", "CSTahu", "Button3", "Button4", "Edit1"};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
    }
}

void MainWindowTest::drawRunWritesWorkFileAndPicture()
{
    draw("p(1)f(100)r(90)f(100)");
    QCOMPARE(readFile("data.txt"), QByteArray("p 1\r\nf 100\r\nr 90\r\nf 100\r\n"));
    // Up from the centre, then right; each line leaves out its end point.
    const QString mismatch = firstMismatch(picture(), [](int x, int y) {
        const bool up = x == 350 && y > 250 && y <= 350;
        const bool right = y == 250 && x >= 350 && x < 450;
        return up || right ? kBlack : kWhite;
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void MainWindowTest::keyOnFocusedControl_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("draws");
    QTest::addColumn<bool>("clears");
    QTest::addColumn<bool>("opensDialog");
    const int enter = Qt::Key_Return;
    const int keypadEnter = Qt::Key_Enter;
    const int space = Qt::Key_Space;
    QTest::newRow("draw button, Enter") << "Button2" << enter << true << false << false;
    QTest::newRow("draw button, keypad Enter") << "Button2" << keypadEnter << true << false << false;
    QTest::newRow("draw button, Space") << "Button2" << space << true << false << false;
    QTest::newRow("browse button, Enter") << "Button1" << enter << false << false << true;
    QTest::newRow("save button, Enter") << "Button3" << enter << false << false << true;
    QTest::newRow("clear button, Enter") << "Button4" << enter << false << true << false;
    QTest::newRow("move limit, Enter") << "CSTahu" << enter << false << false << false;
    QTest::newRow("move limit, keypad Enter") << "CSTahu" << keypadEnter << false << false << false;
    QTest::newRow("file name, Enter") << "Edit1" << enter << false << false << false;
    QTest::newRow("file name, keypad Enter") << "Edit1" << keypadEnter << false << false << false;
}

// A line is drawn first and the command file then changed, so each effect
// shows on its own: a run writes the new commands and adds a second line,
// Clear leaves no black, and neither happens otherwise.
void MainWindowTest::keyOnFocusedControl()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(bool, draws);
    QFETCH(bool, clears);
    QFETCH(bool, opensDialog);
    draw("p(1)f(100)");
    QVERIFY(writeFile("cmd.txt", "p(1)r(90)f(100)"));
    QVERIFY(QFile::remove("data.txt"));
    // Answered in every row, so that a dialog where none belongs fails the
    // row instead of blocking it.
    bool dialogOpened = false;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        dialogOpened = true;
        dialog->reject();
    });
    auto* target = window_->findChild<QWidget*>(focused);
    QVERIFY(target);
    target->setFocus();
    QVERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(dialogOpened, opensDialog);
    QCOMPARE(readFile("data.txt"), draws ? QByteArray("p 1\r\nr 90\r\nf 100\r\n") : QByteArray());
    QCOMPARE(picture().pixel(400, 350), draws ? kBlack : kWhite);
    QCOMPARE(picture().pixel(350, 300), clears ? kWhite : kBlack);
}

// The second press finds a different command file; had it started a run,
// the work file would hold that file's commands and the picture its line.
void MainWindowTest::secondPressDuringRunIsIgnored()
{
    const QByteArray firstRun = repeated("p(1)", "f(0)", 200000, "");
    bool pressed = false;
    QTimer::singleShot(0, window_.get(), [&] {
        QVERIFY(writeFile("cmd.txt", "p(1)f(100)"));
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
        pressed = true;
    });
    draw(firstRun);
    QVERIFY(pressed);
    QCOMPARE(readFile("data.txt"), repeated("p 1\r\n", "f 0\r\n", 200000, ""));
    QCOMPARE(picture().pixel(350, 300), kWhite);
}

// Red and 5 wide at first; after Clear the run goes on black and 1 wide.
void MainWindowTest::clearDuringRun()
{
    bool clearedMidRun = false;
    QTimer::singleShot(0, window_.get(), [&] {
        QTest::mouseClick(button("Button4"), Qt::LeftButton);
        clearedMidRun = true;
    });
    draw(repeated("c(255,0,0)p(5)", "f(100)r(180)", 100000, ""));
    QVERIFY(clearedMidRun);
    const QString mismatch = firstMismatch(picture(), [](int x, int y) {
        return x == 350 && y >= 250 && y <= 350 ? kBlack : kWhite;
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void MainWindowTest::moveLimitChangeDuringRun_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<Color>("lastLine");
    QTest::newRow("unchanged runs to the end") << false << "" << "1000000" << kBlack;
    QTest::newRow("lowered below the moves made") << true << "5" << "5" << kWhite;
    QTest::newRow("half-typed minus reads as 0") << true << "-" << "0" << kWhite;
    QTest::newRow("emptied reads as 0") << true << "" << "0" << kWhite;
}

// 200000 moves that draw nothing, then one line that shows whether the run
// got to its end.
void MainWindowTest::moveLimitChangeDuringRun()
{
    QFETCH(bool, change);
    QFETCH(QString, newText);
    QFETCH(QString, textAfter);
    QFETCH(Color, lastLine);
    bool changedMidRun = false;
    if (change) {
        QTimer::singleShot(0, window_.get(), [&] {
            moveLimit()->setText(newText);
            changedMidRun = true;
        });
    }
    draw(repeated("p(1)", "f(0)", 200000, "f(100)"));
    QCOMPARE(changedMidRun, change);
    QCOMPARE(moveLimit()->text(), textAfter);
    QCOMPARE(picture().pixel(350, 300), lastLine);
}

void MainWindowTest::failedRunShowsErrorAndWindowCloses_data()
{
    // The reasons are the C library's own texts for the error numbers.
    const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QString folder = QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::addColumn<QString>("commandFile");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing file") << "no such file.txt" << "Cannot open file no such file.txt: " + missing + ".";
    QTest::newRow("folder") << "folder" << "Cannot open file folder: " + folder + ".";
    QTest::newRow("no name") << "" << "Cannot open file: no file name given.";
}

// The box shows the run's message with the full stop rule under the
// application's title. A run's error leaves the window as usable as before:
// idle again, it closes at once.
void MainWindowTest::failedRunShowsErrorAndWindowCloses()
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
    edit1()->setText(commandFile);
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    QCOMPARE(shownText, text);
    QCOMPARE(title, applicationTitle(QCoreApplication::applicationFilePath()));
    QVERIFY(window_->close());
    QVERIFY(!window_->isVisible());
}

void MainWindowTest::saveIntoMissingFolderShowsError()
{
    draw("p(1)f(100)");
    const QString target = scratchPath(*workDir_, "missing/pic.bmp");
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->accept();
        });
        enterFileName(dialog, target);
        confirmDialog(dialog);
    });
    QTest::mouseClick(button("Button3"), Qt::LeftButton);
    QCOMPARE(text, "Cannot create file " + target + ".");
    QCOMPARE(title, applicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(picture().pixel(350, 300), kBlack);
    QVERIFY(!QFile::exists(target));
}

// A name without an extension is used as typed, whatever the file type; the
// next use starts with the last confirmed name and type; cancel keeps them.
void MainWindowTest::saveWritesBitmapAndDialogRemembers()
{
    draw("p(1)f(100)");
    const QString target = scratchPath(*workDir_, "picture");
    QStringList filters;
    QString firstFilter;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        firstFilter = dialog->selectedNameFilter();
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        dialog->selectNameFilter("Bitmaps (*.bmp)");
        enterFileName(dialog, target);
        confirmDialog(dialog);
    });
    QTest::mouseClick(button("Button3"), Qt::LeftButton);
    QCOMPARE(filters, QStringList({"All (*.bmp;*.ico;*.emf;*.wmf)", "Bitmaps (*.bmp)", "Icons (*.ico)",
                                   "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}));
    QCOMPARE(firstFilter, filters.first());
    const QImage saved(target, "BMP");
    QCOMPARE(saved.size(), QSize(700, 700));
    QCOMPARE(saved.pixelColor(350, 300), QColor(Qt::black));
    QCOMPARE(saved.pixelColor(100, 100), QColor(Qt::white));

    for (const char* use : {"cancelled", "after cancel"}) {
        QStringList startFiles;
        QString startFilter;
        onNextModal<QFileDialog>([&](QFileDialog* dialog) {
            startFiles = dialog->selectedFiles();
            startFilter = dialog->selectedNameFilter();
            dialog->selectNameFilter("Icons (*.ico)");
            enterFileName(dialog, scratchPath(*workDir_, "other.ico"));
            dialog->reject();
        });
        QTest::mouseClick(button("Button3"), Qt::LeftButton);
        QVERIFY2(startFiles == QStringList(target), use);
        QVERIFY2(startFilter == "Bitmaps (*.bmp)", use);
    }
    QVERIFY(!QFile::exists(scratchPath(*workDir_, "other.ico")));
}

void MainWindowTest::browse_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void MainWindowTest::browse()
{
    QFETCH(bool, confirm);
    QVERIFY(writeFile("chosen.txt", "f(1)"));
    const QString chosen = scratchPath(*workDir_, "chosen.txt");
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        enterFileName(dialog, chosen);
        confirm ? confirmDialog(dialog) : dialog->reject();
    });
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(edit1()->text(), confirm ? chosen : QString("soubor.txt"));
}

// At the size it opens with, the open dialog shows each cell of a file's row
// as wide as Qt's own view wants it, and all columns within the list; at
// Qt's own size it cut the dates, the file types and long names. And it
// opens within the screen.
void MainWindowTest::openDialogShowsColumnsWhole()
{
    const QString name = "a command file with a long name.txt";
    QVERIFY(writeFile(name, "f(1)"));
    QRect frame, screen;
    bool loaded = false;
    QStringList cut;
    int columnsWidth = 0, listWidth = 0;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        frame = dialog->frameGeometry();
        screen = dialog->screen()->availableGeometry();
        // Qt may open it in the folder it visited last.
        dialog->setDirectory(QDir::currentPath());
        auto* list = dialog->findChild<QTreeView*>("treeView");
        auto* files = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
        QVERIFY2(files, "the open dialog has no list of files");
        const QModelIndex row = files->index(QDir::current().absoluteFilePath(name));
        // Qt fills the list in from a thread of its own, its columns after it.
        const auto rowLoaded = [&] {
            for (int column = 0; column < 4; ++column) {
                if (row.siblingAtColumn(column).data().toString().isEmpty())
                    return false;
            }
            return true;
        };
        const auto cutCells = [&] {
            QStringList cells;
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = row.siblingAtColumn(column);
                const int wanted = list->sizeHintForIndex(cell).width();
                const int width = list->header()->sectionSize(column);
                if (wanted > width)
                    cells << QString("\"%1\" (%2 of %3 pixels)").arg(cell.data().toString()).arg(width).arg(wanted);
            }
            return cells;
        };
        loaded = QTest::qWaitFor([&] { return rowLoaded() && cutCells().isEmpty(); }, 5000) || rowLoaded();
        cut = cutCells();
        columnsWidth = list->header()->length();
        listWidth = list->viewport()->width();
        dialog->reject();
    });
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QVERIFY2(loaded, "the file never showed in the open dialog's list");
    QVERIFY2(cut.isEmpty(), qPrintable("cut: " + cut.join(", ")));
    QVERIFY2(columnsWidth <= listWidth, qPrintable(QString("columns %1 wide in a list %2 wide").arg(columnsWidth).arg(listWidth)));
    QVERIFY2(screen.contains(frame), "the open dialog reaches off the screen");
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// The main window's dialogs: saving the picture, with its error box, and
// browsing for the command file.

#include "app/application_title.h"
#include "main_window_support.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTreeView>

using namespace test_support;

// Drives the save and open dialogs through the buttons that bring them up. Each test registers a
// handler for the coming modal dialog before it clicks, because the click does not return until
// that dialog has closed. The handler works the dialog and copies what it sees into locals of the
// test, which are compared after the click. The window is started and stopped around each test, so
// a remembered file name or type can only come from the same test.
class MainWindowDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window_.start(); }
    void cleanup() { window_.stop(); }

    void saveIntoMissingFolderShowsError();
    void saveWritesBitmapAndDialogRemembers();
    void browse_data();
    void browse();
    void openDialogShowsColumnsWhole();

private:
    WindowUnderTest window_;
};

// The error box follows from confirming the file dialog, so its handler is registered inside the
// first one, before the confirmation. The drawn line must survive the failed save, and no file may
// appear.
void MainWindowDialogsTest::saveIntoMissingFolderShowsError()
{
    window_.draw("p(1)f(100)");
    const QString target = scratchPath(window_.workDir(), "missing/pic.bmp");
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
    QTest::mouseClick(window_.button("Button3"), Qt::LeftButton);
    QCOMPARE(text, "Cannot create file " + target + ".");
    QCOMPARE(title, applicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(icon, QMessageBox::Critical);
    // The line runs up from the centre (350, 350) for 100 pixels, so this pixel lies on it.
    QCOMPARE(window_.picture().pixel(350, 300), kBlack);
    QVERIFY(!QFile::exists(target));
}

// A name without an extension is used as typed, whatever the file type; the
// next use starts with the last confirmed name and type; cancel keeps them.
void MainWindowDialogsTest::saveWritesBitmapAndDialogRemembers()
{
    window_.draw("p(1)f(100)");
    const QString target = scratchPath(window_.workDir(), "picture");
    QStringList filters;
    QString firstFilter;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        firstFilter = dialog->selectedNameFilter();
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // The type is chosen although the name has no extension: the file must still appear as
        // "picture", not "picture.bmp".
        dialog->selectNameFilter("Bitmaps (*.bmp)");
        enterFileName(dialog, target);
        confirmDialog(dialog);
    });
    QTest::mouseClick(window_.button("Button3"), Qt::LeftButton);
    QCOMPARE(filters,
             QStringList({"All (*.bmp;*.ico;*.emf;*.wmf)", "Bitmaps (*.bmp)", "Icons (*.ico)",
                          "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}));
    QCOMPARE(firstFilter, filters.first());
    // The format is named here because the file name has no extension to tell it. Opening exactly
    // this path also shows that nothing was appended.
    const QImage saved(target, "BMP");
    QCOMPARE(saved.size(), QSize(700, 700));
    QCOMPARE(saved.pixelColor(350, 300), QColor(Qt::black));
    QCOMPARE(saved.pixelColor(100, 100), QColor(Qt::white));

    // The first pass must start with the confirmed name and type, then changes both and cancels.
    // The second pass must find the confirmed ones again, which shows that the cancelled changes
    // were dropped.
    for (const char* use : {"cancelled", "after cancel"}) {
        QStringList startFiles;
        QString startFilter;
        onNextModal<QFileDialog>([&](QFileDialog* dialog) {
            startFiles = dialog->selectedFiles();
            startFilter = dialog->selectedNameFilter();
            dialog->selectNameFilter("Icons (*.ico)");
            enterFileName(dialog, scratchPath(window_.workDir(), "other.ico"));
            dialog->reject();
        });
        QTest::mouseClick(window_.button("Button3"), Qt::LeftButton);
        QVERIFY2(startFiles == QStringList(target), use);
        QVERIFY2(startFilter == "Bitmaps (*.bmp)", use);
    }
    // Neither cancelled dialog may have written the file whose name was typed into it.
    QVERIFY(!QFile::exists(scratchPath(window_.workDir(), "other.ico")));
}

void MainWindowDialogsTest::browse_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// Confirming puts the full path into the edit field; cancelling must leave the name the window
// starts with.
void MainWindowDialogsTest::browse()
{
    QFETCH(bool, confirm);
    writeFile("chosen.txt", "f(1)");
    const QString chosen = scratchPath(window_.workDir(), "chosen.txt");
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        enterFileName(dialog, chosen);
        confirm ? confirmDialog(dialog) : dialog->reject();
    });
    QTest::mouseClick(window_.button("Button1"), Qt::LeftButton);
    QCOMPARE(window_.edit1()->text(), confirm ? chosen : QString("soubor.txt"));
}

// At the size it opens with, the open dialog shows each cell of a file's row
// as wide as Qt's own view wants it, and all columns within the list; at
// Qt's own size it cut the dates, the file types and long names. And it
// opens within the screen.
void MainWindowDialogsTest::openDialogShowsColumnsWhole()
{
    const QString name = "a command file with a long name.txt";
    writeFile(name, "f(1)");
    QRect frame, screen;
    bool loaded = false;
    QStringList cut;
    int columnsWidth = 0, listWidth = 0;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        // Both rectangles are taken before anything in the dialog is touched, so they describe it
        // as it opened. The frame includes the title bar and borders, which must be on the screen
        // as well.
        frame = dialog->frameGeometry();
        screen = dialog->screen()->availableGeometry();
        // Qt may open it in the folder it visited last.
        dialog->setDirectory(QDir::currentPath());
        // "treeView" is the object name of the detailed list in Qt's own file dialog. A native
        // dialog has no such child, and the check below then fails with a message instead of using
        // a null pointer.
        auto* list = dialog->findChild<QTreeView*>("treeView");
        auto* files = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
        QVERIFY2(files, "the open dialog has no list of files");
        const QModelIndex row = files->index(QDir::current().absoluteFilePath(name));
        // Qt fills the list in from a thread of its own, its columns after it.
        const auto rowLoaded = [&] {
            // QFileSystemModel has four columns: name, size, type and date. An empty cell means
            // that the row is not filled in yet.
            for (int column = 0; column < 4; ++column) {
                if (row.siblingAtColumn(column).data().toString().isEmpty()) return false;
            }
            return true;
        };
        // Compares the width the view wants for each cell with the width its column has, and
        // returns a description of each cell that falls short. A cell that wants 180 pixels in a
        // column of 150 is reported as "(150 of 180 pixels)"; equal widths count as whole.
        const auto cutCells = [&] {
            QStringList cells;
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = row.siblingAtColumn(column);
                const int wanted = list->sizeHintForIndex(cell).width();
                const int width = list->header()->sectionSize(column);
                if (wanted > width) {
                    cells << QString("\"%1\" (%2 of %3 pixels)")
                                 .arg(cell.data().toString())
                                 .arg(width)
                                 .arg(wanted);
                }
            }
            return cells;
        };
        // Waits up to five seconds for the row to be both filled in and uncut. If the wait runs
        // out, the second rowLoaded() tells the two failures apart: a filled row that is still cut
        // counts as loaded and is reported below as cut, not as missing.
        loaded = QTest::qWaitFor([&] { return rowLoaded() && cutCells().isEmpty(); }, 5000) || rowLoaded();
        cut = cutCells();
        // The header's length is the sum of its column widths. The viewport leaves out the list's
        // border and a visible scroll bar, so it is the room the columns really have.
        columnsWidth = list->header()->length();
        listWidth = list->viewport()->width();
        // Rejected only after the last measurement, since closing the dialog lets the click return
        // and the checks begin.
        dialog->reject();
    });
    QTest::mouseClick(window_.button("Button1"), Qt::LeftButton);
    QVERIFY2(loaded, "the file never showed in the open dialog's list");
    QVERIFY2(cut.isEmpty(), qPrintable("cut: " + cut.join(", ")));
    QVERIFY2(columnsWidth <= listWidth,
             qPrintable(QString("columns %1 wide in a list %2 wide").arg(columnsWidth).arg(listWidth)));
    QVERIFY2(screen.contains(frame), "the open dialog reaches off the screen");
}

QTEST_MAIN(MainWindowDialogsTest)
#include "main_window_dialogs_test.moc"

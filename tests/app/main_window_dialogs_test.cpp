// The main window's dialogs: saving the picture, with its error box, and
// browsing for the command file.

#include "app/application_title.h"
#include "main_window_support.h"

#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTest>

using namespace test_support;

class MainWindowDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window_.start(); }
    void cleanup() { window_.stop(); }

    void saveIntoMissingFolderShowsError();
    void saveWritesBitmapAndDialogRemembers();
    void browse_data();
    void browse();

private:
    WindowUnderTest window_;
};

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
        dialog->selectNameFilter("Bitmaps (*.bmp)");
        enterFileName(dialog, target);
        confirmDialog(dialog);
    });
    QTest::mouseClick(window_.button("Button3"), Qt::LeftButton);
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
            enterFileName(dialog, scratchPath(window_.workDir(), "other.ico"));
            dialog->reject();
        });
        QTest::mouseClick(window_.button("Button3"), Qt::LeftButton);
        QVERIFY2(startFiles == QStringList(target), use);
        QVERIFY2(startFilter == "Bitmaps (*.bmp)", use);
    }
    QVERIFY(!QFile::exists(scratchPath(window_.workDir(), "other.ico")));
}

void MainWindowDialogsTest::browse_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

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

QTEST_MAIN(MainWindowDialogsTest)
#include "main_window_dialogs_test.moc"

// The save dialog's file list and its preview pane.

#include "app/picture_preview.h"
#include "app/tform1.h"
#include "test_support.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace test_support;

namespace {

// Checks a PicturePreview on its own and the file dialog that a click on Button3 of TForm1 opens,
// both against a scratch folder filled afresh for each test. The dialog tests hand onNextModal()
// an answer before they click, because the click returns only once the dialog has closed. Inside
// the answer the dialog is driven and what it shows is copied into locals of the test, which are
// compared after the click. File lists are sorted first, so the dialog's own order plays no part.
QStringList namesIn(const QAbstractItemView& list)
{
    QStringList names;
    const QModelIndex folder = list.rootIndex();
    for (int row = 0; row < list.model()->rowCount(folder); ++row)
        names << list.model()->index(row, 0, folder).data().toString();
    names.sort();
    return names;
}

// Moves the file type box to `type` with the arrow keys, as a user would.
void chooseType(QComboBox& types, const QString& type)
{
    const int target = types.findText(type);
    // findText() gives -1 for a type that is not in the box. The loop below could never reach that
    // index, so this check has to come before it.
    QVERIFY2(target >= 0, qPrintable(type));
    // One key moves one entry, so going from entry 0 to entry 2 also selects entry 1 on the way.
    while (types.currentIndex() != target)
        QTest::keyClick(&types, types.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

}  // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void preview_data();
    void preview();
    void previewWindowShowsFullSizeAndEscCloses();
    void everyFilterListsItsFiles_data();
    void everyFilterListsItsFiles();
    void typedNameOutlivesTypeChanges_data();
    void typedNameOutlivesTypeChanges();

private:
    // Both labels are found by their place among the preview's children, so a label added ahead of
    // them would shift these numbers.
    QLabel* caption() { return preview_->findChildren<QLabel*>().value(0); }
    QLabel* view() { return preview_->findChildren<QLabel*>().value(1); }
    QToolButton* previewButton() { return preview_->findChild<QToolButton*>(); }

    std::unique_ptr<zelva::test_support::ScratchDir> workDir_;
    std::unique_ptr<PicturePreview> preview_;
};

void SaveDialogTest::init()
{
    // Drawing runs write "data.txt" into the current directory: each test
    // gets its own, removed afterwards.
    workDir_ = std::make_unique<zelva::test_support::ScratchDir>();
    // The bare names land in the scratch folder because it is the current directory by now, so it
    // has to be made first. The tests compare only sizes, so no pixels are set.
    QVERIFY(QImage(300, 120, QImage::Format_RGB32).save("wide.bmp"));
    QVERIFY(QImage(50, 40, QImage::Format_RGB32).save("small.bmp"));
    QVERIFY(QImage(16, 16, QImage::Format_RGB32).save("icon.ico"));
    writeFile("notes.txt", "p(1)");
    // Begins with the two letters that mark a BMP file, but no valid header follows: the name and
    // the start look right and only decoding fails.
    writeFile("broken.bmp", "BM no picture");
    preview_ = std::make_unique<PicturePreview>();
}

void SaveDialogTest::cleanup()
{
    preview_.reset();
    workDir_.reset();
}

void SaveDialogTest::preview_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("captionText");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<bool>("canPreview");
    // The width decides: 300 to 200 is a factor of 2/3, which takes 120 to 80. The caption still
    // gives the size in the file.
    QTest::newRow("larger than the view: reduced, proportions kept")
        << "wide.bmp"
        << " (300x120)" << QSize(200, 80) << true;
    QTest::newRow("fits: its own size") << "small.bmp"
                                        << " (50x40)" << QSize(50, 40) << true;
    QTest::newRow("not a picture") << "notes.txt"
                                   << "Picture:" << QSize(0, 0) << false;
    QTest::newRow("damaged picture") << "broken.bmp"
                                     << "Picture:" << QSize(0, 0) << false;
    QTest::newRow("folder") << "."
                            << "Picture:" << QSize(0, 0) << false;
    QTest::newRow("missing") << "none.bmp"
                             << "Picture:" << QSize(0, 0) << false;
}

// Each row follows a readable picture, so what it shows cannot be left over.
void SaveDialogTest::preview()
{
    QFETCH(QString, file);
    QFETCH(QString, captionText);
    QFETCH(QSize, shownSize);
    QFETCH(bool, canPreview);
    preview_->showFile(scratchPath(*workDir_, "icon.ico"));
    preview_->showFile(scratchPath(*workDir_, file));
    QCOMPARE(caption()->text(), captionText);
    QCOMPARE(previewButton()->isEnabled(), canPreview);
    // A null pixmap measures 0x0, whereas a default QSize is -1x-1, so the rows without a picture
    // spell out QSize(0, 0).
    QCOMPARE(view()->pixmap().size(), shownSize);
    QCOMPARE(view()->text(), canPreview ? QString() : QString("(None)"));
}

void SaveDialogTest::previewWindowShowsFullSizeAndEscCloses()
{
    preview_->showFile(scratchPath(*workDir_, "wide.bmp"));
    QString title;
    QSize shown;
    onNextModal<QDialog>([&](QDialog* window) {
        title = window->windowTitle();
        if (auto* picture = window->findChild<QLabel*>()) shown = picture->pixmap().size();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    QTest::mouseClick(previewButton(), Qt::LeftButton);
    QCOMPARE(title, QString("Preview"));
    QCOMPARE(shown, QSize(300, 120));
}

void SaveDialogTest::everyFilterListsItsFiles_data()
{
    QTest::addColumn<int>("stepsDown");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("all, the first") << 0 << QStringList{"broken.bmp", "icon.ico", "small.bmp", "wide.bmp"};
    QTest::newRow("icons, chosen") << 2 << QStringList{"icon.ico"};
}

void SaveDialogTest::everyFilterListsItsFiles()
{
    QFETCH(int, stepsDown);
    QFETCH(QStringList, listed);
    TForm1 window;
    QVERIFY(showActive(&window));
    QStringList shown;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(scratchPath(*workDir_, "."));
        // Chosen by the keyboard in the file type box, as a user would.
        if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) {
            for (int step = 0; step < stepsDown; ++step)
                QTest::keyClick(types, Qt::Key_Down);
        }
        // Qt's widget dialog names its file list "listView". The list is
        // filled and filtered in the background.
        if (auto* list = dialog->findChild<QAbstractItemView*>("listView")) {
            // The outcome of the wait is not checked here: after a timeout the list is read once
            // more, and the comparison at the end of the test reports what it held.
            const bool settled = QTest::qWaitFor([&] { return namesIn(*list) == listed; }, 2000);
            Q_UNUSED(settled);
            shown = namesIn(*list);
        }
        dialog->reject();
    });
    QTest::mouseClick(control<QPushButton>(window, "Button3"), Qt::LeftButton);
    QCOMPARE(shown, listed);
}

void SaveDialogTest::typedNameOutlivesTypeChanges_data()
{
    const QString all = "All (*.bmp;*.ico;*.emf;*.wmf)";
    const QString bitmaps = "Bitmaps (*.bmp)";
    const QString icons = "Icons (*.ico)";
    const QString metafiles = "Metafiles (*.wmf)";
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("bitmap name, bitmaps then all") << "pic.bmp" << QStringList{bitmaps, all};
    QTest::newRow("bitmap name, icons") << "pic.bmp" << QStringList{icons};
    QTest::newRow("icon name, every type")
        << "pic.ico" << QStringList{bitmaps, icons, "Enhanced Metafiles (*.emf)", metafiles, all};
    QTest::newRow("two dots, metafiles") << "my.pic.bmp" << QStringList{metafiles};
    QTest::newRow("unknown extension, bitmaps") << "pic.png" << QStringList{bitmaps};
}

// The file type only narrows the list: the name box keeps what was typed
// through every change of type, and the bitmap is written under that name.
void SaveDialogTest::typedNameOutlivesTypeChanges()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, types);
    TForm1 window;
    QVERIFY(showActive(&window));
    QStringList namesShown;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(scratchPath(*workDir_, "."));
        auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* typeBox = dialog->findChild<QComboBox*>("fileTypeCombo");
        // A failure here leaves only the lambda, with the dialog still open; ModalAnswer then
        // closes it after kGiveUpMs, and the click below can return.
        QVERIFY(nameBox && typeBox);
        nameBox->clear();
        QTest::keyClicks(nameBox, typed);
        for (const QString& type : types) {
            chooseType(*typeBox, type);
            namesShown << nameBox->text();
        }
        confirmDialog(dialog);
    });
    QTest::mouseClick(control<QPushButton>(window, "Button3"), Qt::LeftButton);
    QCOMPARE(namesShown, QStringList(types.size(), typed));
    // The format is named because the extension does not tell it: a file typed as pic.ico or
    // pic.png is expected to hold a bitmap too.
    const QImage saved(scratchPath(*workDir_, typed), "BMP");
    QCOMPARE(saved.size(), QSize(700, 700));
    // Exactly one file may match, so an extension added or swapped is caught: pic.ico saved as
    // pic.ico.bmp or pic.bmp would show up here. The pictures made by init() match neither
    // pattern.
    QCOMPARE(QDir(scratchPath(*workDir_, ".")).entryList({"pic.*", "my.*"}, QDir::Files), QStringList(typed));
}

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"

#include "app/save_picture_dialog.h"

#include "app/picture_preview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>

namespace {

// The patterns in a filter's parentheses, e.g. "*.bmp;*.ico" of "All (*.bmp;*.ico)".
QStringList patternsOf(const QString& nameFilter)
{
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    if (open < 0 || close < open) return {};
    return nameFilter.mid(open + 1, close - open - 1).split(u';', Qt::SkipEmptyParts);
}

// Qt's dialog takes blanks between the patterns of one filter, not ";". The
// filters keep their ";" as shown, and the file list gets the patterns here.
void listFilesMatching(QFileDialog& dialog, const QString& nameFilter)
{
    if (auto* model = dialog.findChild<QFileSystemModel*>()) model->setNameFilters(patternsOf(nameFilter));
}

// In save mode Qt's widget dialog answers a change of file type by giving a
// typed name the extension of the type's first pattern; "All (*.bmp;...)"
// even reads as one pattern ending in ".wmf". Here the type has no effect on
// what is written, and a typed name is used as typed, so that handler of the
// type box is cut off. The file list still follows the type: filterSelected
// comes from a signal of its own.
void keepTypedNameOnTypeChange(QFileDialog& dialog)
{
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        QObject::disconnect(types, &QComboBox::activated, &dialog, nullptr);
    }
}

void addPreviewPane(QFileDialog& dialog)
{
    auto* preview = new PicturePreview(&dialog);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    } else if (dialog.layout()) {
        dialog.layout()->addWidget(preview);
    }
}

}  // namespace

const QStringList& SavePictureDialog::nameFilters()
{
    static const QStringList filters{
        QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Icons (*.ico)"),
        QStringLiteral("Enhanced Metafiles (*.emf)"),
        QStringLiteral("Metafiles (*.wmf)"),
    };
    return filters;
}

bool SavePictureDialog::execute(QWidget* parent)
{
    QFileDialog dialog(parent);
    // Qt's own dialog: the preview pane needs its widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters());
    dialog.selectNameFilter(nameFilter_);
    listFilesMatching(dialog, nameFilter_);
    keepTypedNameOnTypeChange(dialog);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { listFilesMatching(dialog, filter); });
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    addPreviewPane(dialog);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = dialog.selectedFiles().constFirst();
    nameFilter_ = dialog.selectedNameFilter();
    return true;
}

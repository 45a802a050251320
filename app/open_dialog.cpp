#include "app/open_dialog.h"

#include <QFileDialog>

bool OpenDialog::execute(QWidget* parent)
{
    QFileDialog dialog(parent);
    // Qt's own dialog on every platform, so it behaves (and is tested) alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!fileName_.isEmpty())
        dialog.selectFile(fileName_);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = dialog.selectedFiles().constFirst();
    return true;
}

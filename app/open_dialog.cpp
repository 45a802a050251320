#include "app/open_dialog.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace {

// Qt's dialog opens at about its size hint, 620 x 410 pixels, with columns
// sized for short dates and file types, so that the system's dates and most
// types come out cut ("20 May...:00:00"). Here it opens at this size, room
// for columns that fit what they show, or at nine tenths of a smaller screen.
constexpr QSize kOpeningSize(900, 600);

QSize openingSize(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return kOpeningSize;
    const QSize available = screen->availableSize();
    return kOpeningSize.boundedTo(QSize(available.width() * 9 / 10, available.height() * 9 / 10));
}

QHeaderView* detailHeader(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    return view ? view->header() : nullptr;
}

// Size, type and date as wide as what they show, in whatever folder the
// user goes to; the name takes the rest of the width.
void fitColumnsToContents(QHeaderView& header)
{
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace

bool OpenDialog::execute(QWidget* parent)
{
    QFileDialog dialog(parent);
    // Qt's own dialog on every platform, so it behaves (and is tested) alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.resize(openingSize(parent));
    // Qt keeps the columns' state for its next file dialog, the save dialog
    // among them: this one gives back the state it found.
    QHeaderView* header = detailHeader(dialog);
    const QByteArray columnsFound = header ? header->saveState() : QByteArray();
    if (header) fitColumnsToContents(*header);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);

    const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (header) header->restoreState(columnsFound);
    if (!confirmed) return false;
    fileName_ = dialog.selectedFiles().constFirst();
    return true;
}

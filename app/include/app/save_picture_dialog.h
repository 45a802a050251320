#pragma once
// SavePictureDialog1: asks for the name of the picture file to write, with a
// preview of the picture file selected in it. Remembers the last name and
// file type confirmed; the first use starts with no name and the first type.
// The file type chosen has no effect on what is written.

#include <QString>
#include <QStringList>

class QWidget;

class SavePictureDialog {
public:
    static const QStringList& nameFilters();

    // Runs the dialog modally; true, with fileName() set to the full path,
    // when the user confirms. Replacing a file needs no confirmation, and a
    // name typed without an extension stays so. Cancelling changes nothing.
    bool execute(QWidget* parent);

    QString fileName() const { return fileName_; }

private:
    QString fileName_;
    QString nameFilter_ = nameFilters().constFirst();
};

#pragma once
// OpenDialog1: asks for an existing command file. Remembers the last file
// chosen, which the name box starts with next time. Opens large enough to
// show the file list's columns whole.

#include <QString>

class QWidget;

class OpenDialog {
public:
    // Runs the dialog modally; true, with fileName() set to the full path of
    // the chosen file, when the user confirms. Cancelling changes nothing.
    bool execute(QWidget* parent);

    QString fileName() const { return fileName_; }

private:
    QString fileName_;
};

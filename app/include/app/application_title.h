#pragma once
// The application's title: the caption of the error box.

#include <QString>

// The executable's base name: the folder dropped, then everything from the
// first "." on, then every character after the first in lower case (the
// first keeps its case). "C:/bin/DRAW.EXE" gives "Draw", "draw.old.exe" "draw".
QString applicationTitle(const QString& executablePath);

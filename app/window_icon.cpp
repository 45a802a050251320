#include "app/window_icon.h"

#include <QString>

QIcon windowIcon()
{
    // The resources live in this static library: naming them here makes the
    // linker keep them in every program that asks for the icon.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (const int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/zelva.png").arg(size), QSize(size, size));
    return icon;
}

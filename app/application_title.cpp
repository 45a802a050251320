#include "app/application_title.h"

#include <algorithm>

QString applicationTitle(const QString& executablePath)
{
    // Both separators count: the rule is about file names, not this platform.
    const qsizetype folderEnd = std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    QString name = executablePath.mid(folderEnd + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

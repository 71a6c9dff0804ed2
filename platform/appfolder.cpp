#include "platform/appfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& OverrideFolder()
{
    static QString folder;
    return folder;
}
}

QString ApplicationFolder()
{
    QString folder = OverrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : OverrideFolder();
    folder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

void SetApplicationFolder(const QString& folder) { OverrideFolder() = folder; }

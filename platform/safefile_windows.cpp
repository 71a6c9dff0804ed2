#include "platform/safefile.h"

#ifdef Q_OS_WIN

#include <QFile>
#include <QFileInfo>

FileKind ExaminePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymbolicLink() || info.isJunction()) {
        const QFileInfo target(info.symLinkTarget());
        return target.exists() && target.isFile() ? FileKind::Regular : FileKind::Other;
    }
    if (!info.exists())
        return FileKind::Missing;
    return info.isFile() ? FileKind::Regular : FileKind::Other;
}

bool OpenRegularFile(const QString& path, QFile& file)
{
    if (ExaminePath(path) != FileKind::Regular)
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

#endif

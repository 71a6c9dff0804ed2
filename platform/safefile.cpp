#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>

QString WriteTarget(const QString& path)
{
    switch (ExaminePath(path)) {
    case FileKind::Missing:
        return path;
    case FileKind::Regular:
        // isSymbolicLink: on Windows isSymLink also takes a shortcut (.lnk) for a link.
        return QFileInfo(path).isSymbolicLink() ? QFileInfo(path).canonicalFilePath() : path;
    case FileKind::Other:
        break;
    }
    return {};
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes)
{
    QFile file;
    if (!OpenRegularFile(path, file))
        return std::nullopt;
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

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

QString WriteTarget(const QString& path)
{
    switch (ExaminePath(path)) {
    case FileKind::Missing:
        return path;
    case FileKind::Regular:
        return QFileInfo(path).isSymbolicLink() ? QFileInfo(path).canonicalFilePath() : path;
    case FileKind::Other:
        break;
    }
    return {};
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes)
{
    if (ExaminePath(path) != FileKind::Regular)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

#endif

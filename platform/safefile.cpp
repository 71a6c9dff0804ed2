#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool ReplaceRegularFile(const QString& path, const QByteArray& bytes)
{
    const QString target = WriteTarget(path);
    if (target.isEmpty())
        return false;
    for (int attempt = 1;; ++attempt) {
        QSaveFile file(target);
        // Unbuffered, so that a short write (a full disk) shows here: a
        // buffered one fails only in commit()'s flush, which then still puts
        // the cut file in place of the previous one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return false;
        }
        if (file.commit())
            return true;
        if (!WaitToRetryReplacing(file, attempt))
            return false;
    }
}

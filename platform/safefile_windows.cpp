/*
 * Applies the regular-file rule on Windows through QFileInfo, and paces the retries of a failed
 * replacement.
 */
#include "platform/safefile.h"

#ifdef Q_OS_WIN

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

FileKind ExaminePath(const QString& path)
{
    const QFileInfo info(path);
    // Links come first: exists() is false for a link to nothing, which would then pass as Missing.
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

bool ReadingBlocksReplacing() { return true; }

bool WaitToRetryReplacing(const QSaveFile& file, int attempt)
{
    // About a second in all: a reader holds the file for a moment only.
    constexpr int Attempts = 20;
    constexpr int PauseMs = 50;
    // Only a failed rename is worth waiting for. Attempts 1 to 19 each pause 50 ms, 950 ms in all,
    // and the 20th failure is final.
    if (file.error() != QFileDevice::RenameError || attempt >= Attempts)
        return false;
    QThread::msleep(PauseMs);
    return true;
}

#endif

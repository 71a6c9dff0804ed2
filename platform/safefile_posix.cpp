#include "platform/safefile.h"

#ifndef Q_OS_WIN

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileKind ExaminePath(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        return FileKind::Other;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

bool OpenRegularFile(const QString& path, QFile& file)
{
    // Looked at before opening: opening a device may already act on it.
    if (ExaminePath(path) != FileKind::Regular)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    // The file may have been swapped for something else in the meantime.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool WaitToRetryReplacing(const QSaveFile&, int) { return false; }

bool ReadingBlocksReplacing() { return false; }

#endif

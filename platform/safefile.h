#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The files the game keeps and reads are regular files. Anything else at
// their place (a device, a FIFO, a socket, a folder, a link to nothing) is
// never opened, written or replaced: opening a FIFO would wait forever, and
// replacing a device node would destroy it. A link to a regular file is
// followed, so that a file kept elsewhere and linked in stays where it is.
enum class FileKind { Missing, Regular, Other };

// What stands at the path, following a symbolic link. A link to nothing is
// Other: writing through it would create a file outside the folder.
FileKind ExaminePath(const QString& path);

// Where a new version of the file goes: the path itself (missing or a
// regular file) or the regular file a link points to. Empty when refused.
QString WriteTarget(const QString& path);

class QFile;
class QSaveFile;

// Puts `bytes` in place of the file at `path` (see WriteTarget) in one step,
// through QSaveFile: a crash or a full disk leaves the previous file whole.
// False when refused or not written.
bool ReplaceRegularFile(const QString& path, const QByteArray& bytes);

// After a failed commit: whether to write the file once more, having waited
// a moment. On Windows a file that another program holds open (another
// game reading it, a virus scanner, an indexer) cannot be replaced until it
// lets go; elsewhere a failure is final.
bool WaitToRetryReplacing(const QSaveFile& file, int attempt);

// Whether a file open for reading keeps it from being replaced (Windows).
// Elsewhere the replacement is renamed over it, so a reader sees either the
// old file or the new one, whole, and needs no lock against the writers.
bool ReadingBlocksReplacing();

// Opens a regular file for reading into `file`; false, without opening or
// waiting on it, for anything else.
bool OpenRegularFile(const QString& path, QFile& file);

// At most maxBytes + 1 bytes of a regular file (one more than allowed, so
// that the caller sees it is too large). Never blocks and never opens
// anything but a regular file; nothing when the file is missing, is no
// regular file or cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);

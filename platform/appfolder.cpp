#include "platform/appfolder.h"

#include "platform/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& OverrideFolder()
{
    static QString folder;
    return folder;
}

const QString AppName = QStringLiteral("Korvantis");

#ifdef Q_OS_WIN
struct StandIns {
    QString Roaming, Local;
};

StandIns& UserFolderStandIns()
{
    static StandIns folders;
    return folders;
}
#endif

// The system's folder of `type` for this application.
QString SystemFolder(QStandardPaths::StandardLocation type)
{
#ifdef Q_OS_WIN
    const StandIns& standIns = UserFolderStandIns();
    const QString& standIn = type == QStandardPaths::AppDataLocation ? standIns.Roaming : standIns.Local;
    if (!standIn.isEmpty())
        return QDir::fromNativeSeparators(standIn) + u'/' + QCoreApplication::applicationName();
#endif
    return QStandardPaths::writableLocation(type);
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

#ifdef Q_OS_WIN
void StandInForUserFolders(const QString& roaming, const QString& local)
{
    UserFolderStandIns() = {roaming, local};
}
#endif

void NameApplication()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(AppName);
}

QString UserSettingsFolder()
{
#ifdef Q_OS_WIN
    // The roaming folder, as the autosave: Qt's config folder on Windows is
    // the local one.
    return SystemFolder(QStandardPaths::AppDataLocation);
#else
    return SystemFolder(QStandardPaths::AppConfigLocation);
#endif
}

QString UserDataFolder() { return SystemFolder(QStandardPaths::AppDataLocation); }

QString UserCacheFolder() { return SystemFolder(QStandardPaths::CacheLocation); }

QString LegacySettingsFolder()
{
    return QDir(SystemFolder(QStandardPaths::AppConfigLocation)).filePath(AppName);
}

QString LegacyDataFolder() { return QDir(UserDataFolder()).filePath(AppName); }

void AdoptLegacyFile(const QString& legacyPath, const QString& path)
{
    if (ExaminePath(legacyPath) != FileKind::Regular || ExaminePath(path) != FileKind::Missing
        || QFileInfo(legacyPath).isSymLink())
        return;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !QFile::rename(legacyPath, path))
        return;
    // The old folder goes once empty; anything else in it stays.
    QDir().rmdir(QFileInfo(legacyPath).absolutePath());
}

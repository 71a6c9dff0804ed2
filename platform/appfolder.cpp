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
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#endif
}

QString UserDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString LegacySettingsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(AppName);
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

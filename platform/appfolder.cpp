#include "platform/appfolder.h"

#include "platform/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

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

#ifndef Q_OS_WIN
// A folder named in the environment: the name as text, or nothing when the
// text would name another folder. Qt reads names as UTF-8 and puts U+FFFD in
// place of any byte it cannot read, which names a different folder.
std::optional<QString> NamedFolder(const QByteArray& bytes)
{
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes)
        return std::nullopt;
    return name;
}

// The base folder of the XDG variable `variable`, or else `underHome` in the
// home folder. Nothing where the system names no folder the game can use:
// no home (or the root folder, or a relative one), or a name that Qt cannot
// represent; then `trouble` says why.
QString XdgFolder(const char* variable, const char* underHome, FolderTrouble* trouble)
{
    const QByteArray named = qgetenv(variable);
    QByteArray base;
    if (named.startsWith('/')) {
        base = named;
    } else {
        // Unset, empty or relative: the home's folder, as the XDG rules say.
        const QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/') || QDir::cleanPath(QFile::decodeName(home)) == QDir::rootPath()) {
            *trouble = {FolderTrouble::Kind::NoHome, {}};
            return {};
        }
        base = home + '/' + underHome;
    }
    const std::optional<QString> folder = NamedFolder(base);
    if (!folder) {
        *trouble = {FolderTrouble::Kind::UnrepresentableName, QString::fromUtf8(base)};
        return {};
    }
    return QDir::cleanPath(*folder);
}
#endif

// The system's folder of `type` for this application, or nothing (with the
// reason in `trouble`) when the system names none the game can use.
QString SystemFolder(QStandardPaths::StandardLocation type, FolderTrouble* trouble = nullptr)
{
    FolderTrouble ignored;
    if (!trouble)
        trouble = &ignored;
    *trouble = {};
#ifdef Q_OS_WIN
    const StandIns& standIns = UserFolderStandIns();
    const QString& standIn = type == QStandardPaths::AppDataLocation ? standIns.Roaming : standIns.Local;
    if (!standIn.isEmpty())
        return QDir::fromNativeSeparators(standIn) + u'/' + QCoreApplication::applicationName();
#else
    // Tests that ask Qt for its test folders get them.
    if (!QStandardPaths::isTestModeEnabled()) {
        QString base;
        switch (type) {
        case QStandardPaths::AppConfigLocation:
            base = XdgFolder("XDG_CONFIG_HOME", ".config", trouble);
            break;
        case QStandardPaths::AppDataLocation:
            base = XdgFolder("XDG_DATA_HOME", ".local/share", trouble);
            break;
        case QStandardPaths::CacheLocation:
            base = XdgFolder("XDG_CACHE_HOME", ".cache", trouble);
            break;
        default:
            return QStandardPaths::writableLocation(type);
        }
        return base.isEmpty() ? QString() : base + u'/' + QCoreApplication::applicationName();
    }
#endif
    return QStandardPaths::writableLocation(type);
}

QStandardPaths::StandardLocation LocationOf(UserFolder folder)
{
    switch (folder) {
    case UserFolder::Settings:
#ifdef Q_OS_WIN
        // The roaming folder, as the autosave: Qt's config folder on Windows
        // is the local one.
        return QStandardPaths::AppDataLocation;
#else
        return QStandardPaths::AppConfigLocation;
#endif
    case UserFolder::Data:
        return QStandardPaths::AppDataLocation;
    case UserFolder::Cache:
        break;
    }
    return QStandardPaths::CacheLocation;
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

QString UserSettingsFolder() { return SystemFolder(LocationOf(UserFolder::Settings)); }

QString UserDataFolder() { return SystemFolder(LocationOf(UserFolder::Data)); }

QString UserCacheFolder() { return SystemFolder(LocationOf(UserFolder::Cache)); }

FolderTrouble UserFolderTrouble(UserFolder folder)
{
    FolderTrouble trouble;
    SystemFolder(LocationOf(folder), &trouble);
    return trouble;
}

QString FolderTrouble::Text() const
{
    switch (What) {
    case Kind::None:
        break;
    case Kind::NoHome:
        return QCoreApplication::translate("UserFolders", "ホームフォルダ（HOME）が設定されていません。");
    case Kind::UnrepresentableName:
        //: %1 is a folder's name, with marks in place of what cannot be shown.
        return QCoreApplication::translate("UserFolders", "フォルダの名前をこのゲームでは扱えません: %1")
            .arg(QDir::toNativeSeparators(Name));
    }
    return {};
}

namespace {
// `name` in `folder`; nothing when there is no folder.
QString InFolder(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}
}

QString LegacySettingsFolder() { return InFolder(SystemFolder(QStandardPaths::AppConfigLocation), AppName); }

QString LegacyDataFolder() { return InFolder(UserDataFolder(), AppName); }

void AdoptLegacyFile(const QString& legacyPath, const QString& path)
{
    if (legacyPath.isEmpty() || path.isEmpty() || ExaminePath(legacyPath) != FileKind::Regular || ExaminePath(path) != FileKind::Missing
        || QFileInfo(legacyPath).isSymLink())
        return;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !QFile::rename(legacyPath, path))
        return;
    // The old folder goes once empty; anything else in it stays.
    QDir().rmdir(QFileInfo(legacyPath).absolutePath());
}

#include "platform/settings.h"

#include "platform/appfolder.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/safefile.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <memory>

namespace {

// Far more than the game ever writes; a larger file is not its settings.
constexpr qint64 MaxFileBytes = 256 * 1024;

// Another game holds the lock only while it writes a few hundred bytes.
constexpr int LockWaitMs = 5000;

std::unique_ptr<TSettings>& GameInstance()
{
    static std::unique_ptr<TSettings> settings;
    return settings;
}

// What the file holds: every line that could be read, and whether
// anything could not (or the file could not be read at all).
struct FileRead {
    QVariantMap Values;
    bool Damaged = false;
};

FileRead ReadValues(const QString& path)
{
    // Missing, or no regular file: nothing to read, and nothing to set aside.
    if (ExaminePath(path) != FileKind::Regular)
        return {};
    std::optional<QByteArray> bytes = ReadRegularFile(path, MaxFileBytes);
    if (!bytes)
        return {{}, true};
    // Of a file too large, the whole lines within the limit are read.
    const bool tooLarge = bytes->size() > MaxFileBytes;
    if (tooLarge)
        bytes->truncate(bytes->lastIndexOf('\n', MaxFileBytes - 1) + 1);
    TIniContents contents = ParseIni(*bytes);
    return {std::move(contents.Values), tooLarge || contents.UnreadableLines > 0};
}

// Moves a damaged file out of the way, beside it: the name it now has, or
// nothing when it could not be moved.
QString SetAside(const QString& path)
{
    const QDir folder = QFileInfo(path).dir();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = folder.filePath(QStringLiteral("settings-unreadable-%1.ini").arg(stamp));
    for (int n = 2; ExaminePath(aside) != FileKind::Missing || QFileInfo(aside).isSymLink(); ++n)
        aside = folder.filePath(QStringLiteral("settings-unreadable-%1-%2.ini").arg(stamp).arg(n));
    return QFile::rename(path, aside) ? aside : QString();
}

QString LockPathFor(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral("settings.lock"));
}

bool WriteValues(const QString& path, const QVariantMap& values)
{
    return ReplaceRegularFile(path, FormatIni(values));
}

QString SetAsideText()
{
    return QCoreApplication::translate("Settings",
                                       "設定と戦績のファイルに読めないところがありました。読めた設定と戦績はそのまま使います。\n"
                                       "ファイルは消さずに、次の名前で残してあります。\n%1");
}

QString CannotSaveText()
{
    return QCoreApplication::translate("Settings",
                                       "設定と戦績を保存できません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。\n"
                                       "保存先: %1");
}

} // namespace

TSettings::TSettings(QString filePath) : Path(std::move(filePath)) {}

QString TSettings::DefaultFilePath()
{
    const QString folder = UserSettingsFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("settings.ini"));
}

void TSettings::Load()
{
    Pending.clear();
    // Where a file open for reading cannot be replaced, another game's save
    // would fail while we read: the read takes the writers' lock where it can
    // be had. Without it (a read-only folder, another game holding it too
    // long) the file is read all the same. Elsewhere reading writes nothing.
    const QString lockPath = LockPathFor(Path);
    QLockFile lock(lockPath);
    const bool lockable = !Path.isEmpty() && QFileInfo(QFileInfo(Path).absolutePath()).isDir()
                          && ExaminePath(lockPath) != FileKind::Other;
    if (ReadingBlocksReplacing() && lockable)
        lock.tryLock(LockWaitMs);
    FileRead read = ReadValues(Path);
    // A damaged file is set aside under the writers' lock, read once more:
    // a whole file that another game has just put in its place is never
    // taken for it. What could be read is kept, and goes into the next save.
    if (read.Damaged && lockable && (lock.isLocked() || lock.tryLock(LockWaitMs))) {
        read = ReadValues(Path);
        if (read.Damaged && PutAside())
            for (auto it = read.Values.cbegin(); it != read.Values.cend(); ++it)
                Pending.insert(it.key());
    }
    Values = std::move(read.Values);
}

bool TSettings::Save()
{
    return Update([](TSettings&) {});
}

bool TSettings::Update(const std::function<void(TSettings&)>& change)
{
    bool changed = false;
    bool saved = false;
    bool setAside = false;
    const QString folder = QFileInfo(Path).absolutePath();
    const QString lockPath = LockPathFor(Path);
    // The lock file is refused like the settings file: a FIFO there would
    // hold the game for ever. No path: no folder to keep the file in.
    if (!Path.isEmpty() && QDir().mkpath(folder) && ExaminePath(lockPath) != FileKind::Other) {
        QLockFile lock(lockPath);
        if (lock.tryLock(LockWaitMs)) {
            FileRead current = ReadValues(Path);
            bool writable = true;
            if (current.Damaged) {
                // Damaged since it was read: what this run knew stays, and
                // what can still be read of the file is newer. The file is
                // replaced only once it is safe beside it.
                QVariantMap known = Values;
                known.insert(current.Values);
                current.Values = std::move(known);
                writable = setAside = PutAside();
            }
            for (const QString& key : std::as_const(Pending))
                current.Values.insert(key, Values.value(key));
            Values = std::move(current.Values);
            change(*this);
            changed = true;
            saved = writable && WriteValues(Path, Values);
            if (saved)
                Pending.clear();
        }
    }
    if (!changed)
        change(*this);
    if (setAside)
        TellSetAside();
    if (!saved)
        TellCannotSave();
    return saved;
}

bool TSettings::PutAside()
{
    const QString aside = SetAside(Path);
    if (aside.isEmpty())
        return false;
    SetAsidePath = aside;
    SetAsideUntold = true;
    return true;
}

void TSettings::TellSetAside()
{
    if (!SetAsideUntold || !Report || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    SetAsideUntold = false;
    Inform(SetAsideText().arg(QDir::toNativeSeparators(SetAsidePath)));
}

void TSettings::TellCannotSave()
{
    // Without a folder the player has been told so at the start.
    if (!Report || Told || Path.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    Told = true;
    Inform(CannotSaveText().arg(QDir::toNativeSeparators(Path)));
}

bool TSettings::Value(const TBoolSetting& setting) const
{
    const QVariant value = Values.value(QLatin1String(setting.Key));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return setting.Default;
}

int TSettings::Value(const TIntSetting& setting) const
{
    bool ok = false;
    const int value = Values.value(QLatin1String(setting.Key)).toString().trimmed().toInt(&ok);
    return ok && value >= setting.Min && value <= setting.Max ? value : setting.Default;
}

int TSettings::Value(const TCountSetting& setting) const
{
    const QVariant value = Values.value(QLatin1String(setting.Key));
    if (value.typeId() == QMetaType::Int)
        return std::clamp(value.toInt(), 0, setting.Max);
    QString text = value.toString().trimmed();
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    // Digits only: too many of them for a 64-bit number is still a count.
    bool ok = false;
    const qulonglong count = text.toULongLong(&ok);
    return !ok || count > static_cast<qulonglong>(setting.Max) ? setting.Max : static_cast<int>(count);
}

QString TSettings::Value(const TTextSetting& setting) const
{
    const QVariant value = Values.value(QLatin1String(setting.Key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString::fromUtf8(setting.Default);
}

bool TSettings::Contains(const char* key) const { return Values.contains(QLatin1String(key)); }

void TSettings::Set(const char* key, const QVariant& value)
{
    const QString name = QLatin1String(key);
    Values.insert(name, value);
    Pending.insert(name);
}

void TSettings::SetValue(const TBoolSetting& setting, bool value) { Set(setting.Key, value); }

void TSettings::SetValue(const TIntSetting& setting, int value) { Set(setting.Key, value); }

void TSettings::SetValue(const TCountSetting& setting, int value) { Set(setting.Key, std::clamp(value, 0, setting.Max)); }

void TSettings::SetValue(const TTextSetting& setting, const QString& value) { Set(setting.Key, value); }

namespace {

std::unique_ptr<TSettings> ReadGameSettings()
{
    const QString path = TSettings::DefaultFilePath();
    AdoptLegacyFile(QDir(LegacySettingsFolder()).filePath(QStringLiteral("settings.ini")), path);
    auto settings = std::make_unique<TSettings>(path);
    settings->ReportFailures(true);
    settings->Load();
    return settings;
}

} // namespace

TSettings& GameSettings()
{
    auto& settings = GameInstance();
    if (!settings)
        settings = ReadGameSettings();
    return *settings;
}

void UseSettingsFile(const QString& filePath)
{
    GameInstance() = std::make_unique<TSettings>(filePath);
    GameInstance()->ReportFailures(true);
    GameInstance()->Load();
}

#include "platform/settings.h"

#include "platform/appfolder.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/safefile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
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

std::optional<QVariantMap> ReadValues(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadRegularFile(path, MaxFileBytes);
    if (!bytes || bytes->size() > MaxFileBytes)
        return std::nullopt;
    return ParseIni(*bytes);
}

QString LockPathFor(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral("settings.lock"));
}

bool WriteValues(const QString& path, const QVariantMap& values)
{
    return ReplaceRegularFile(path, FormatIni(values));
}

QString CannotSaveText()
{
    return QCoreApplication::translate("Settings",
                                       "設定と戦績を保存できません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。\n"
                                       "保存先: %1");
}

} // namespace

TSettings::TSettings(QString filePath) : Path(std::move(filePath)) {}

QString TSettings::DefaultFilePath() { return QDir(UserSettingsFolder()).filePath(QStringLiteral("settings.ini")); }

void TSettings::Load()
{
    Pending.clear();
    // Where a file open for reading cannot be replaced, another game's save
    // would fail while we read: the read takes the writers' lock where it can
    // be had. Without it (a read-only folder, another game holding it too
    // long) the file is read all the same. Elsewhere reading writes nothing.
    const QString lockPath = LockPathFor(Path);
    QLockFile lock(lockPath);
    if (ReadingBlocksReplacing() && QFileInfo(QFileInfo(Path).absolutePath()).isDir()
        && ExaminePath(lockPath) != FileKind::Other)
        lock.tryLock(LockWaitMs);
    // A file we cannot trust in part is trusted in nothing.
    Values = ReadValues(Path).value_or(QVariantMap());
}

bool TSettings::Save()
{
    return Update([](TSettings&) {});
}

bool TSettings::Update(const std::function<void(TSettings&)>& change)
{
    bool changed = false;
    bool saved = false;
    const QString folder = QFileInfo(Path).absolutePath();
    const QString lockPath = LockPathFor(Path);
    // The lock file is refused like the settings file: a FIFO there would
    // hold the game for ever.
    if (QDir().mkpath(folder) && ExaminePath(lockPath) != FileKind::Other) {
        QLockFile lock(lockPath);
        if (lock.tryLock(LockWaitMs)) {
            // A damaged file gives way to a new one.
            QVariantMap current = ReadValues(Path).value_or(QVariantMap());
            for (const QString& key : std::as_const(Pending))
                current.insert(key, Values.value(key));
            Values = std::move(current);
            change(*this);
            changed = true;
            saved = WriteValues(Path, Values);
            if (saved)
                Pending.clear();
        }
    }
    if (!changed)
        change(*this);
    if (!saved)
        TellCannotSave();
    return saved;
}

void TSettings::TellCannotSave()
{
    if (!Report || Told || !qobject_cast<QApplication*>(QCoreApplication::instance()))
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

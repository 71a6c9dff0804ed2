#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {

std::unique_ptr<TSettings>& GameInstance()
{
    static std::unique_ptr<TSettings> settings;
    return settings;
}

} // namespace

TSettings::TSettings(QString filePath) : Path(std::move(filePath)) {}

QString TSettings::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/settings.ini");
}

void TSettings::Load()
{
    Values.clear();
    if (!QFileInfo::exists(Path))
        return;
    QSettings file(Path, QSettings::IniFormat);
    // A file we cannot trust in part is trusted in nothing.
    if (file.status() != QSettings::NoError)
        return;
    for (const QString& key : file.allKeys())
        Values.insert(key, file.value(key));
}

bool TSettings::Save()
{
    const QFileInfo info(Path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    const auto write = [this] {
        QSettings file(Path, QSettings::IniFormat);
        for (auto it = Values.cbegin(); it != Values.cend(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        return file.status();
    };
    QSettings::Status status = write();
    // Writing merges into the file as it stands; a damaged one gives way to
    // a new file instead.
    if (status == QSettings::FormatError && QFile::remove(Path))
        status = write();
    return status == QSettings::NoError;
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

void TSettings::SetValue(const TBoolSetting& setting, bool value) { Values.insert(QLatin1String(setting.Key), value); }

void TSettings::SetValue(const TIntSetting& setting, int value) { Values.insert(QLatin1String(setting.Key), value); }

void TSettings::SetValue(const TTextSetting& setting, const QString& value)
{
    Values.insert(QLatin1String(setting.Key), value);
}

TSettings& GameSettings()
{
    auto& settings = GameInstance();
    if (!settings) {
        settings = std::make_unique<TSettings>(TSettings::DefaultFilePath());
        settings->Load();
    }
    return *settings;
}

void UseSettingsFile(const QString& filePath)
{
    GameInstance() = std::make_unique<TSettings>(filePath);
    GameInstance()->Load();
}

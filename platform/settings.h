#pragma once

#include <QString>
#include <QVariantMap>

// One remembered value: its key in the settings file, its default, and what
// counts as a valid value. A value that is missing or invalid in the file
// reads as the default. Later features declare their own the same way.
struct TBoolSetting {
    const char* Key;
    bool Default;
};

struct TIntSetting {
    const char* Key;
    int Default;
    int Min;
    int Max;
};

struct TTextSetting {
    const char* Key;
    const char* Default;
};

// The player's settings, kept in one file between runs. Reading never fails:
// a missing, unreadable or corrupt file gives the defaults. Values set during
// the run hold for the run, also when the file cannot be written.
class TSettings {
public:
    explicit TSettings(QString filePath);

    // The file in the user's config folder.
    static QString DefaultFilePath();

    const QString& FilePath() const { return Path; }

    // Forgets the values of this run and reads the file again.
    void Load();
    // Writes every value; false when the file cannot be written.
    bool Save();

    bool Value(const TBoolSetting& setting) const;
    int Value(const TIntSetting& setting) const;
    QString Value(const TTextSetting& setting) const;

    void SetValue(const TBoolSetting& setting, bool value);
    void SetValue(const TIntSetting& setting, int value);
    void SetValue(const TTextSetting& setting, const QString& value);

private:
    QString Path;
    QVariantMap Values; // by key, as read from the file or set in this run
};

// The game's settings, read from the user's config folder on first use.
TSettings& GameSettings();

// Points the game's settings at another file and reads it (tests).
void UseSettingsFile(const QString& filePath);

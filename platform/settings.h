#pragma once

#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>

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

// A count kept in the file: a whole number from 0 to Max. One written
// larger (by hand, or by a game that counted further) reads as Max, never
// as nothing; anything that is no whole number from 0 reads as 0.
struct TCountSetting {
    const char* Key;
    int Max;
};

struct TTextSetting {
    const char* Key;
    const char* Default;
};

// The player's settings, kept in one file between runs. Reading never fails:
// every line that can be read is kept, and a value missing or invalid reads
// as its default. A file with anything that cannot be read (a bad line,
// garbage, far too large) is set aside whole beside it, as
// "settings-unreadable-<date>.ini", before a new one takes its place: it is
// never replaced by what little could be read of it. Values set during the
// run hold for the run, also when the file cannot be written. An empty path
// (the system names no folder for it) reads and keeps nothing.
//
// Several games may share the file. Every save takes a lock beside it, reads
// the file as it stands and writes back only what this run changed, so that
// nothing another game wrote meanwhile is lost.
class TSettings {
public:
    explicit TSettings(QString filePath);

    // The file in the user's config folder; empty when there is none.
    static QString DefaultFilePath();

    const QString& FilePath() const { return Path; }

    // Forgets the values of this run and reads the file again.
    void Load();
    // Writes what this run changed; false when the file cannot be written.
    bool Save();
    // Reads the file afresh under the lock, lets `change` set values from
    // what is there, and writes. Counts kept in the file grow this way
    // without losing another game's. False when the file cannot be written
    // (the change then holds for this run).
    bool Update(const std::function<void(TSettings&)>& change);

    // Tells the player, once per run, when the file cannot be written, and
    // once for each damaged file set aside: at once while the game runs, or
    // with TellSetAside, once the main window shows, for one found at the
    // start.
    void ReportFailures(bool report) { Report = report; }
    void TellSetAside();

    bool Value(const TBoolSetting& setting) const;
    int Value(const TIntSetting& setting) const;
    int Value(const TCountSetting& setting) const;
    QString Value(const TTextSetting& setting) const;
    bool Contains(const char* key) const;

    void SetValue(const TBoolSetting& setting, bool value);
    void SetValue(const TIntSetting& setting, int value);
    void SetValue(const TCountSetting& setting, int value);
    void SetValue(const TTextSetting& setting, const QString& value);

private:
    void Set(const char* key, const QVariant& value);
    bool PutAside();
    void TellCannotSave();

    QString Path;
    QVariantMap Values;    // by key, as read from the file or set in this run
    QSet<QString> Pending; // set in this run and not yet in the file
    bool Report = false;
    bool Told = false;
    QString SetAsidePath; // where the last damaged file went
    bool SetAsideUntold = false;
};

// The game's settings, read from the user's config folder on first use.
TSettings& GameSettings();

// Points the game's settings at another file and reads it (tests).
void UseSettingsFile(const QString& filePath);

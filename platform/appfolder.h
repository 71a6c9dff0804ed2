#pragma once

#include <QString>

// The game's own folder, with a trailing separator: the music and the help
// file are looked up there. Tests may point it elsewhere.
QString ApplicationFolder();
void SetApplicationFolder(const QString& folder);

// Names the application for the system's folders. No organisation name:
// with one, every folder below would be "Korvantis/Korvantis".
void NameApplication();

// Where the player's files live: the settings (~/.config/Korvantis,
// %APPDATA%\Korvantis) and the autosave (~/.local/share/Korvantis,
// %APPDATA%\Korvantis). The XDG variables are honoured. Empty where the
// system names no folder the game can use: then nothing is kept, and
// nothing is written anywhere else.
QString UserSettingsFolder();
QString UserDataFolder();
// What the game may throw away and make again (~/.cache/Korvantis).
QString UserCacheFolder();

enum class UserFolder { Settings, Data, Cache };

// Why the system names no folder the game can use for `folder`.
struct FolderTrouble {
    enum class Kind {
        None,
        NoHome,             // no home folder (HOME unset, relative or the root) and no XDG folder
        UnrepresentableName // a name that is no text (not UTF-8): Qt would name another folder
    };
    Kind What = Kind::None;
    QString Name; // of the folder that cannot be used, as well as it can be shown

    explicit operator bool() const { return What != Kind::None; }
    // One line for the player.
    QString Text() const;
};
FolderTrouble UserFolderTrouble(UserFolder folder);

#ifdef Q_OS_WIN
// For tests only: folders that stand in for the user's roaming and local
// application data, which Windows finds from the account alone, so that a
// test's game keeps its files apart from the player's. Empty: the system's.
void StandInForUserFolders(const QString& roaming, const QString& local);
#endif

// The doubled folders of earlier versions (".../Korvantis/Korvantis").
QString LegacySettingsFolder();
QString LegacyDataFolder();

// Moves a file left at its earlier place to its place now, unless a file
// is there already. A file that cannot be moved stays where it is.
void AdoptLegacyFile(const QString& legacyPath, const QString& path);

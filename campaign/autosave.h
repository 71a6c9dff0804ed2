#pragma once

#include "campaign/rules/savegameformat.h"

#include <QString>
#include <memory>
#include <optional>

class QLockFile;
class TQuickExitStep;

// The folder of the autosave: the user's data folder, unless a test has
// pointed it elsewhere (an empty folder name points it back).
QString AutosaveFolder();
void SetAutosaveFolder(const QString& folder);
QString AutosavePath();

// Replaces the file in one step (QSaveFile): a crash or a full disk leaves
// the previous file as it was. Only a regular file is replaced (through a
// link to one); anything else is left alone. False when the new file was
// not written.
bool WriteAutosaveFile(const QString& path, std::span<const std::uint8_t> bytes);
// Reads and checks a file; one that cannot be opened is refused.
DecodedCampaign ReadAutosaveFile(const QString& path);

// The autosave for one run of the game: the campaign as it stood at the
// last turn boundary. One running game owns it at a time (a lock file);
// another game started meanwhile neither saves nor resumes. A lock file
// that is no regular file stops saving (the player is told), never play.
class CampaignAutosave {
public:
    CampaignAutosave();
    ~CampaignAutosave();
    CampaignAutosave(const CampaignAutosave&) = delete;
    CampaignAutosave& operator=(const CampaignAutosave&) = delete;

    // The menu's "続きから(&R)": shown while a file is there that this game
    // may resume, enabled only when it can be read. A whole file of a later
    // version of the game is none: this version leaves it as it is.
    bool Exists() const;
    bool Readable() const;
    bool OwnedByOtherGame() const { return Mode == Access::OtherGame; }
    // Whether starting a campaign would replace a saved one, of this
    // version or a later one.
    bool WouldReplace() const { return Mode != Access::OtherGame && FilePresent(); }

    // Saves the running campaign; tells the player once per run when it
    // cannot (a second game: that it does not). RemoveCampaign forgets it
    // once the campaign has ended.
    void SaveCampaign(const TCampaign& running);
    void RemoveCampaign();

    // The saved campaign, read and checked once more. A refused file is
    // renamed aside and the player told; a file of a later version is left
    // in place, the player told why; a second game tells why it cannot.
    std::optional<SavedCampaign> Load();

    // A file refused while the game started is reported once the main
    // window shows.
    void ReportRefusalAtStart();
    bool StartReported() const { return ReportedAtStart; } // for tests

private:
    enum class Access { Owner, OtherGame, NoFolder };

    bool FilePresent() const;
    void RemoveUnfinishedWrites();
    void CheckAtStart();
    void Refuse();
    void TellCannotSave();
    void TellOtherGame();

    Access Mode = Access::NoFolder;
    std::unique_ptr<QLockFile> Lock;
    std::unique_ptr<TQuickExitStep> ReleaseOnQuickExit;
    bool ReadableFile = false;
    bool RefusedAtStart = false;
    bool NewerFile = false;    // the file is a later version's
    bool NewerAtStart = false; // and was found so at the start
    bool ReportedAtStart = false;
    bool ToldCannotSave = false;
    bool ToldOtherGame = false;
    QString SetAside; // where the last refused file went
};

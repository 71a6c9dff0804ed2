#pragma once

#include "campaign/rules/replayformat.h"

#include <QString>
#include <vector>

class TCampaign;

// The replays of ended campaigns, one file each in the data folder's
// "replays" folder (beside the autosave), the newest KeptReplays kept.
constexpr int KeptReplays = 100;
QString ReplayFolder();
// The extension of replay files, for the file dialog.
inline constexpr char ReplayExtension[] = "kvr";

// The ended campaign's replay, if the whole campaign is known: it began in
// this version of the game or was resumed from an autosave that kept its
// decisions.
std::optional<TReplay> ReplayOfEndedCampaign(const TCampaign& campaign);

// Writes the replay as a new file (in one step) and removes the oldest
// beyond the kept number. The new file's path, or empty when not written.
QString WriteReplayFile(const TReplay& replay);

// Reads and checks a replay file; nothing beyond MaxReplayBytes is read.
DecodedReplay ReadReplayFile(const QString& path);

struct TReplayEntry {
    QString Path;
    TReplay Replay;
};
// The newest `most` readable replays, newest first.
std::vector<TReplayEntry> ListReplays(int most);

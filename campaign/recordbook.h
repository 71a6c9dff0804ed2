#pragma once

#include "campaign/rules/records.h"

#include <cstdint>
#include <functional>

class TCampaign;
class TSettings;

// The player's records, kept with the game's settings.
TRecords ReadRecords(const TSettings& settings);
void WriteRecords(TSettings& settings, const TRecords& records);

// Changes the game's stored records and saves them at once, so that a game
// closed in the middle of a battle keeps what came before. The change is
// made to the records as they stand in the file, under its lock: games
// sharing the file add up their counts. The campaign under way is this
// game's own, whatever another game plays meanwhile.
void UpdateRecords(TCampaign& campaign, const std::function<void(TRecords&)>& change);

// Today's campaign's result for its day (see BetterDayResult), kept with
// the records; 0 while none ended that day.
void RecordDayResult(std::uint32_t day, bool unified, int turns);
int DayResult(std::uint32_t day);

// A campaign taken up again from the autosave with the turns it had played
// (-1: a file of an earlier version, which did not keep them).
void RecordResumedCampaign(TCampaign& campaign, int kokka, int turns);

#pragma once

#include "campaign/rules/records.h"

#include <functional>

class TSettings;

// The player's records, kept with the game's settings.
TRecords ReadRecords(const TSettings& settings);
void WriteRecords(TSettings& settings, const TRecords& records);

// Changes the game's stored records and saves them at once, so that a game
// closed in the middle of a battle keeps what came before.
void UpdateRecords(const std::function<void(TRecords&)>& change);

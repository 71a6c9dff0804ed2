#pragma once

#include "battle/rules/battle.h"
#include "campaign/rules/card.h"

#include <string>

// The battle's own words (UTF-8), kept apart from the windows so that the
// line formats can be checked without them.

// The title printed on a card of this kind ("1".."9", "天命", ...).
std::string CardTitle(int kind);

// The notice of a special card ("武運＋２", ...); empty for a number card.
std::string CardNotice(int kind);

// An outcome panel's caption for a duel code; empty for any other code.
std::string ShouhaiCaption(int code);

// The result panel and the information box line at the end of a battle.
std::string KassenCaption(TBattleResult result, const std::string& kokkaName1);
std::string KassenInfo(TBattleResult result, const std::string& kokkaName1, const std::string& kokkaName2);

// The information box's line when two computer nations go to war.
std::string WarInfo(const std::string& kokkaName1, const std::string& kokkaName2);

// The scouting report's three lines about the enemy general.
std::string ScoutInfo1();
std::string ScoutInfo2(const TCard& enemy);
std::string ScoutInfo3();

// A line of the sortie choice.
std::string SortieLine(const TCard& general);

// The battle report: its header, the word for a code and a duel's line.
std::string KekkaHeader();
std::string KekkaWord(int code);
std::string KekkaLine(int code, const TCard& general);

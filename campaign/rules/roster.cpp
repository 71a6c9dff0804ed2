/*
 * Holds the starting data of the three nations as constant tables and hands out one nation's by
 * number. A general is known by his row: row i becomes roster slot i + 1, the number that saved
 * campaigns store and recruiting draws. Moving or inserting rows therefore changes what existing
 * saves and replays mean. The names are only marked for translation here and stay as written,
 * which lets them serve as lookup keys when a campaign is captured.
 */
#include "campaign/rules/roster.h"

#include "platform/texts.h"

#include <array>

namespace {

// The first row must be the ruler, since SetupMeibo marks slot 1 as Kunshu. The 30 rows fill slots
// 1 to 30; a table can have at most 40, the slots Meibo offers.
constexpr RosterEntry WeiRoster[] = {
    {QT_TRANSLATE_NOOP("Roster", "曹操"), 3}, {QT_TRANSLATE_NOOP("Roster", "夏侯惇"), 3},
    {QT_TRANSLATE_NOOP("Roster", "夏侯淵"), 2}, {QT_TRANSLATE_NOOP("Roster", "曹仁"), 1},
    {QT_TRANSLATE_NOOP("Roster", "曹洪"), 1}, {QT_TRANSLATE_NOOP("Roster", "曹丕"), 1},
    {QT_TRANSLATE_NOOP("Roster", "曹真"), 2}, {QT_TRANSLATE_NOOP("Roster", "司馬懿"), 5},
    {QT_TRANSLATE_NOOP("Roster", "荀イク"), 2}, {QT_TRANSLATE_NOOP("Roster", "郭嘉"), 1},
    {QT_TRANSLATE_NOOP("Roster", "賈ク"), 3}, {QT_TRANSLATE_NOOP("Roster", "程イク"), 2},
    {QT_TRANSLATE_NOOP("Roster", "張遼"), 4}, {QT_TRANSLATE_NOOP("Roster", "徐晃"), 1},
    {QT_TRANSLATE_NOOP("Roster", "張ゴウ"), 1}, {QT_TRANSLATE_NOOP("Roster", "許チョ"), 3},
    {QT_TRANSLATE_NOOP("Roster", "典韋"), 3}, {QT_TRANSLATE_NOOP("Roster", "カク昭"), 1},
    {QT_TRANSLATE_NOOP("Roster", "華キン"), 1}, {QT_TRANSLATE_NOOP("Roster", "劉曄"), 1},
    {QT_TRANSLATE_NOOP("Roster", "楊修"), 1}, {QT_TRANSLATE_NOOP("Roster", "朱霊"), 1},
    {QT_TRANSLATE_NOOP("Roster", "蒋幹"), 1}, {QT_TRANSLATE_NOOP("Roster", "韓玄"), 1},
    {QT_TRANSLATE_NOOP("Roster", "夏侯楙"), 1}, {QT_TRANSLATE_NOOP("Roster", "張虎"), 1},
    {QT_TRANSLATE_NOOP("Roster", "司馬昭"), 2}, {QT_TRANSLATE_NOOP("Roster", "于禁"), 2},
    {QT_TRANSLATE_NOOP("Roster", "鍾会"), 1}, {QT_TRANSLATE_NOOP("Roster", "ホウ徳"), 3},
};

// 17 rows, five of them serving from the start, leave 12 generals to recruit. Names must differ
// from those in the other tables, because SlotsByName keeps one slot for each name.
constexpr RosterEntry WuRoster[] = {
    {QT_TRANSLATE_NOOP("Roster", "孫権"), 2}, {QT_TRANSLATE_NOOP("Roster", "周瑜"), 4},
    {QT_TRANSLATE_NOOP("Roster", "黄蓋"), 2}, {QT_TRANSLATE_NOOP("Roster", "韓当"), 1},
    {QT_TRANSLATE_NOOP("Roster", "程普"), 1}, {QT_TRANSLATE_NOOP("Roster", "魯粛"), 2},
    {QT_TRANSLATE_NOOP("Roster", "呂蒙"), 3}, {QT_TRANSLATE_NOOP("Roster", "陸遜"), 5},
    {QT_TRANSLATE_NOOP("Roster", "甘寧"), 3}, {QT_TRANSLATE_NOOP("Roster", "太史慈"), 3},
    {QT_TRANSLATE_NOOP("Roster", "諸葛瑾"), 1}, {QT_TRANSLATE_NOOP("Roster", "張昭"), 2},
    {QT_TRANSLATE_NOOP("Roster", "カン沢"), 1}, {QT_TRANSLATE_NOOP("Roster", "徐盛"), 2},
    {QT_TRANSLATE_NOOP("Roster", "朱桓"), 1}, {QT_TRANSLATE_NOOP("Roster", "呉懿"), 2},
    {QT_TRANSLATE_NOOP("Roster", "呉蘭"), 1},
};

// 29 rows with the first four in service at the start, so 25 can be recruited.
constexpr RosterEntry ShuRoster[] = {
    {QT_TRANSLATE_NOOP("Roster", "劉備"), 2}, {QT_TRANSLATE_NOOP("Roster", "関羽"), 4},
    {QT_TRANSLATE_NOOP("Roster", "張飛"), 3}, {QT_TRANSLATE_NOOP("Roster", "徐庶"), 2},
    {QT_TRANSLATE_NOOP("Roster", "趙雲"), 4}, {QT_TRANSLATE_NOOP("Roster", "諸葛亮"), 6},
    {QT_TRANSLATE_NOOP("Roster", "馬超"), 3}, {QT_TRANSLATE_NOOP("Roster", "黄忠"), 2},
    {QT_TRANSLATE_NOOP("Roster", "姜維"), 5}, {QT_TRANSLATE_NOOP("Roster", "魏延"), 3},
    {QT_TRANSLATE_NOOP("Roster", "ホウ統"), 5}, {QT_TRANSLATE_NOOP("Roster", "馬岱"), 1},
    {QT_TRANSLATE_NOOP("Roster", "孟達"), 1}, {QT_TRANSLATE_NOOP("Roster", "馬謖"), 2},
    {QT_TRANSLATE_NOOP("Roster", "馬良"), 2}, {QT_TRANSLATE_NOOP("Roster", "簡雍"), 1},
    {QT_TRANSLATE_NOOP("Roster", "孫乾"), 1}, {QT_TRANSLATE_NOOP("Roster", "廖化"), 1},
    {QT_TRANSLATE_NOOP("Roster", "李厳"), 1}, {QT_TRANSLATE_NOOP("Roster", "王平"), 1},
    {QT_TRANSLATE_NOOP("Roster", "糜芳"), 1}, {QT_TRANSLATE_NOOP("Roster", "范疆"), 1},
    {QT_TRANSLATE_NOOP("Roster", "張達"), 1}, {QT_TRANSLATE_NOOP("Roster", "関興"), 3},
    {QT_TRANSLATE_NOOP("Roster", "関索"), 2}, {QT_TRANSLATE_NOOP("Roster", "関平"), 1},
    {QT_TRANSLATE_NOOP("Roster", "張苞"), 3}, {QT_TRANSLATE_NOOP("Roster", "糜竺"), 1},
    {QT_TRANSLATE_NOOP("Roster", "法正"), 2},
};

// The position is the nation's number. The territories 8 + 4 + 3 make 15, the TotalCountry that
// ImpossibleState demands of a save. Each span takes its length from its array, so an added row is
// counted without further change.
const std::array<NationTable, 3> Nations{{
    {QT_TRANSLATE_NOOP("Roster", "魏"), QT_TRANSLATE_NOOP("Roster", "曹操"), 8, 5, WeiRoster},
    {QT_TRANSLATE_NOOP("Roster", "呉"), QT_TRANSLATE_NOOP("Roster", "孫権"), 4, 5, WuRoster},
    {QT_TRANSLATE_NOOP("Roster", "蜀"), QT_TRANSLATE_NOOP("Roster", "劉備"), 3, 4, ShuRoster},
}};

} // namespace

// Any other number makes at throw std::out_of_range, a negative one included, as the cast makes it
// huge.
const NationTable& NationData(int kokkaNo) { return Nations.at(static_cast<std::size_t>(kokkaNo)); }

/*
 * Keeps the player's counts and daily results in the game's settings. ForEachCount pairs the
 * counters with their keys for both reading and writing. A change runs inside one settings update:
 * the stored records are read, the campaign's own nation and turns are laid over them, the change
 * is applied, and the result goes back to both the campaign and the settings. During a replay
 * UpdateRecords applies the change to scratch records instead, so only the campaign's own two
 * values move on.
 */
#include "campaign/recordbook.h"

#include "campaign/rules/savegame.h"
#include "platform/settings.h"

#include <QByteArray>

namespace {

// The keys live only as long as the call: TCountSetting keeps a plain pointer.
struct CountKey {
    QByteArray Key;
    TCountSetting Setting() const { return {Key.constData(), TRecords::MaxCount}; }
};

// A negative index means a counter without one: Key("started", 2) gives "records/started2",
// Key("fewestTurns") gives "records/fewestTurns".
CountKey Key(const char* name, int index = -1)
{
    QByteArray key = QByteArrayLiteral("records/") + name;
    if (index >= 0)
        key += QByteArray::number(index);
    return {key};
}

// The default of -1 lies outside the nation numbers, which start at 0, so it can stand for no
// nation.
const TIntSetting CurrentKokkaSetting{"records/currentKokka", -1, -1, TRecords::Nations - 1};

// Every counter of the records with its key, for reading and writing alike.
template <typename Records, typename Visit>
void ForEachCount(Records& records, Visit visit)
{
    for (int n = 0; n < TRecords::Nations; ++n) {
        const auto i = static_cast<std::size_t>(n);
        visit(Key("started", n), records.Started[i]);
        visit(Key("unified", n), records.Unified[i]);
        visit(Key("fallen", n), records.Fallen[i]);
    }
    visit(Key("fewestTurns"), records.FewestTurns);
    visit(Key("battlesWon"), records.Battles.Won);
    visit(Key("battlesDrawn"), records.Battles.Drawn);
    visit(Key("battlesLost"), records.Battles.Lost);
    visit(Key("duelsWon"), records.Duels.Won);
    visit(Key("duelsDrawn"), records.Duels.Drawn);
    visit(Key("duelsLost"), records.Duels.Lost);
    visit(Key("currentTurns"), records.CurrentTurns);
}

} // namespace

TRecords ReadRecords(const TSettings& settings)
{
    TRecords records;
    // The visitor gets each counter by reference and fills it in place. The nation is read apart
    // from these because its setting allows -1.
    ForEachCount(records, [&](const CountKey& key, int& count) { count = settings.Value(key.Setting()); });
    records.CurrentKokka = settings.Value(CurrentKokkaSetting);
    return records;
}

void WriteRecords(TSettings& settings, const TRecords& records)
{
    ForEachCount(records, [&](const CountKey& key, const int& count) { settings.SetValue(key.Setting(), count); });
    settings.SetValue(CurrentKokkaSetting, records.CurrentKokka);
}

namespace {

// The change gets two sets: `records` with this campaign's nation and turns, and `stored` as read.
// If the file holds nation 1 with 12 turns and this campaign is nation 0 with 5, `records` says 0
// and 5 while `stored` still says 1 and 12.
void Update(TCampaign& campaign, const std::function<void(TRecords&, const TRecords& stored)>& change)
{
    GameSettings().Update([&](TSettings& settings) {
        const TRecords stored = ReadRecords(settings);
        TRecords records = stored;
        records.CurrentKokka = campaign.RecordedKokka;
        records.CurrentTurns = campaign.CampaignTurns;
        change(records, stored);
        // The change may alter both values. Without copying them back, the next call would lay the
        // old ones over the records and undo it.
        campaign.RecordedKokka = records.CurrentKokka;
        campaign.CampaignTurns = records.CurrentTurns;
        WriteRecords(settings, records);
    });
}

} // namespace

void UpdateRecords(TCampaign& campaign, const std::function<void(TRecords&)>& change)
{
    // A replay counts its turns for itself, and nothing in the stored records.
    if (campaign.Replaying) {
        // Apart from the two values copied in, the change sees fresh records here, not the stored
        // totals.
        TRecords scratch;
        scratch.CurrentKokka = campaign.RecordedKokka;
        scratch.CurrentTurns = campaign.CampaignTurns;
        change(scratch);
        campaign.RecordedKokka = scratch.CurrentKokka;
        campaign.CampaignTurns = scratch.CurrentTurns;
        return;
    }
    Update(campaign, [&](TRecords& records, const TRecords&) { change(records); });
}

namespace {

// Days are kept under their date; a result is at most MaxSavedTurns either way.
struct DayKey {
    QByteArray Key;
    TIntSetting Setting() const { return {Key.constData(), 0, -TRecords::MaxCount, TRecords::MaxCount}; }
};

DayKey KeyOfDay(std::uint32_t day) { return {QByteArrayLiteral("daily/") + QByteArray::number(day)}; }

} // namespace

// The old result is read and the better one written within one update, so the comparison uses the
// value stored at that moment. A day without a result enters it as 0.
void RecordDayResult(std::uint32_t day, bool unified, int turns)
{
    GameSettings().Update([&](TSettings& settings) {
        const DayKey key = KeyOfDay(day);
        settings.SetValue(key.Setting(), BetterDayResult(settings.Value(key.Setting()), unified, turns));
    });
}

int DayResult(std::uint32_t day)
{
    const DayKey key = KeyOfDay(day);
    return GameSettings().Value(key.Setting());
}

void RecordResumedCampaign(TCampaign& campaign, int kokka, int turns)
{
    // Uses Update directly because it needs the stored turns, which `records` no longer shows.
    // Turns of 7 are taken as 7; with -1 and 12 stored turns the result is 12 if the stored nation
    // is the same, and 0 if it is another.
    Update(campaign, [&](TRecords& records, const TRecords& stored) {
        // An earlier version counted the turns in the records only.
        const int played = turns >= 0 ? turns : stored.CurrentKokka == kokka ? stored.CurrentTurns : 0;
        records.CampaignResumed(kokka, played);
    });
}

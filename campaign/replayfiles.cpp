/*
 * Stores ended campaigns as replay files and reads them back. ReplayOfEndedCampaign gathers the
 * start and the decisions, WriteReplayFile encodes them into a new file and prunes the folder, and
 * ListReplays goes through the folder by way of ReadReplayFile. Age is judged by file name alone,
 * so the name format and the reversed sorting must change together.
 */
#include "campaign/replayfiles.h"

#include "campaign/autosave.h"
#include "campaign/rules/campaign.h"
#include "platform/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

namespace {

// A renamed file takes the place its new name gives it, in the list and in the pruning alike.
QStringList ReplayNamesNewestFirst(const QDir& folder)
{
    return folder.entryList({QStringLiteral("*.") + QLatin1String(ReplayExtension)}, QDir::Files, QDir::Name | QDir::Reversed);
}

} // namespace

// Empty when there is no autosave folder; callers test for that before building a path.
QString ReplayFolder()
{
    const QString data = AutosaveFolder();
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("replays"));
}

std::optional<TReplay> ReplayOfEndedCampaign(const TCampaign& campaign)
{
    // A replay needs a known start, at least one decision and an existing nation for the player,
    // whose state decides the outcome below.
    if (!campaign.StartKnown || campaign.Played.empty() || !campaign.Kokka[campaign.PlayerKokka])
        return std::nullopt;
    TReplay replay;
    replay.GameVersion = KORVANTIS_VERSION;
    replay.EndedAt = QDateTime::currentSecsSinceEpoch();
    replay.Number = campaign.Number;
    replay.StartState = campaign.StartState;
    replay.Nation = campaign.PlayerKokka;
    replay.Day = campaign.Day;
    // A nation that has not fallen counts as having unified the land, so this holds only once the
    // campaign is over.
    replay.Outcome = campaign.Player().IsFallen() ? TReplayOutcome::Fallen : TReplayOutcome::Unified;
    replay.Turns = campaign.CampaignTurns;
    replay.Decisions = campaign.Played;
    return replay;
}

QString WriteReplayFile(const TReplay& replay)
{
    const QString folderPath = ReplayFolder();
    if (folderPath.isEmpty() || !QDir().mkpath(folderPath))
        return {};
    const QDir folder(folderPath);
    // Named by the moment it ended, so that names sort as the campaigns ended.
    // Named by the moment it ended and a count within that second, so that
    // names sort as the campaigns ended; the number follows, for the reader.
    const QString stamp =
        QDateTime::fromSecsSinceEpoch(replay.EndedAt, QTimeZone::utc()).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString prefix;
    // Looks for the first free count. The pattern leaves out the campaign's number, so two
    // campaigns ending in the same second get 000 and 001 whatever their numbers; hidden entries
    // and folders count as taken too.
    for (int n = 0; n < 1000; ++n) {
        prefix = stamp + QStringLiteral("-%1-").arg(n, 3, 10, QLatin1Char('0'));
        if (folder.entryList({prefix + QLatin1Char('*')}, QDir::AllEntries | QDir::System | QDir::Hidden).isEmpty())
            break;
    }
    // The number is padded to nine digits: 42 becomes 000000042.
    const QString path = folder.filePath(prefix + QStringLiteral("%1.").arg(replay.Number, 9, 10, QLatin1Char('0'))
                                         + QLatin1String(ReplayExtension));
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    if (!ReplaceRegularFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))))
        return {};
    const QStringList names = ReplayNamesNewestFirst(folder);
    // Names run from newest to oldest, so with 102 files those at 100 and 101 go. This comes after
    // the write has succeeded; a failed write removes nothing.
    for (qsizetype i = KeptReplays; i < names.size(); ++i)
        QFile::remove(folder.filePath(names[i]));
    return path;
}

DecodedReplay ReadReplayFile(const QString& path)
{
    const std::optional<QByteArray> read = ReadRegularFile(path, static_cast<qint64>(MaxReplayBytes));
    if (!read)
        return {std::nullopt, ReplayFault::NotAReplay, "cannot be opened"};
    if (read->size() > static_cast<qsizetype>(MaxReplayBytes))
        return {std::nullopt, ReplayFault::TooLarge, "larger than any replay"};
    return DecodeReplay(
        std::span(reinterpret_cast<const std::uint8_t*>(read->constData()), static_cast<std::size_t>(read->size())));
}

std::vector<TReplayEntry> ListReplays(int most)
{
    std::vector<TReplayEntry> entries;
    const QString folderPath = ReplayFolder();
    if (folderPath.isEmpty())
        return entries;
    const QDir folder(folderPath);
    for (const QString& name : ReplayNamesNewestFirst(folder)) {
        // Only replays that could be read count towards the limit: with `most` at 10 and two
        // damaged files among the newest, twelve files are tried.
        if (static_cast<int>(entries.size()) >= most)
            break;
        const QString path = folder.filePath(name);
        if (DecodedReplay read = ReadReplayFile(path); read.Replay)
            entries.push_back({path, std::move(*read.Replay)});
    }
    return entries;
}

#include "campaign/autosave.h"

#include "platform/appfolder.h"
#include "platform/messagebox.h"
#include "platform/quickexit.h"
#include "platform/safefile.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <utility>

namespace {

// Larger than any campaign's file by far; a bigger file is not ours.
constexpr qint64 MaxFileSize = 1024 * 1024; // a long campaign's decisions included

const QString FileName = QStringLiteral("autosave.dat");

QString& OverrideFolder()
{
    static QString folder;
    return folder;
}

QString CannotReadText()
{
    return QCoreApplication::translate("Autosave",
                                       "保存されていた戦いの記録が壊れているため、続きから始めることができません。\n"
                                       "記録は消さずに、次の名前で残してあります。\n%1");
}

QString NewerText()
{
    return QCoreApplication::translate("Autosave",
                                       "保存されていた戦いの記録は、この版より新しいKorvantisで保存されたものです。"
                                       "この版では続きから始めることができません。\n"
                                       "記録は手を付けずに、そのまま残してあります。\n%1");
}

QString CannotSaveText()
{
    return QCoreApplication::translate("Autosave",
                                       "戦いの記録を保存できません。このまま遊べますが、中断した戦いを続きから始めることはできません。\n"
                                       "保存先: %1");
}

QString OtherGameText()
{
    return QCoreApplication::translate("Autosave",
                                       "別のKorvantisが起動しています。保存された戦いの続きは、そちらで遊んでください。\n"
                                       "こちらで遊ぶ戦いは保存されません。");
}

QString NoPlaceText(bool settings, bool saves)
{
    if (settings && saves)
        return QCoreApplication::translate("Autosave",
                                           "設定と戦績、中断した戦いの記録を保存する場所がありません。"
                                           "このまま遊べますが、変えた設定と戦績、中断した戦いは次回に引き継がれません。\n%1");
    if (settings)
        return QCoreApplication::translate("Autosave",
                                           "設定と戦績を保存する場所がありません。"
                                           "このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。\n%1");
    return QCoreApplication::translate("Autosave",
                                       "戦いの記録を保存する場所がありません。"
                                       "このまま遊べますが、中断した戦いを続きから始めることはできません。\n%1");
}

// Tells the player, once, what the game cannot keep because the system
// names no folder for it; the settings and the autosave then say nothing
// more of it.
void TellNoPlace()
{
    const bool settings = GameSettings().FilePath().isEmpty();
    const bool saves = AutosaveFolder().isEmpty();
    if (!settings && !saves)
        return;
    QStringList why;
    for (const auto& [lost, folder] : {std::pair{settings, UserFolder::Settings}, std::pair{saves, UserFolder::Data}})
        if (const QString line = UserFolderTrouble(folder).Text(); lost && !line.isEmpty() && !why.contains(line))
            why << line;
    Inform(NoPlaceText(settings, saves).arg(why.join(u'\n')));
}

// The lock of the folder, tried once; null where the folder can hold none.
// A lock file that is no regular file (a FIFO would hold the start for
// ever) means no other game; saving is off and the player is told.
std::unique_ptr<QLockFile> TryLockFolder(const QString& folder)
{
    const QString lockPath = QDir(folder).filePath(QStringLiteral("autosave.lock"));
    if (folder.isEmpty() || !QDir().mkpath(folder) || ExaminePath(lockPath) == FileKind::Other)
        return nullptr;
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Held for the whole run; only a lock whose game has died is stale.
    lock->setStaleLockTime(0);
    lock->tryLock(0);
    return lock;
}

} // namespace

QString AutosaveFolder()
{
    if (!OverrideFolder().isEmpty())
        return OverrideFolder();
    return UserDataFolder();
}

void SetAutosaveFolder(const QString& folder) { OverrideFolder() = folder; }

QString AutosavePath()
{
    const QString folder = AutosaveFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(FileName);
}

bool WriteAutosaveFile(const QString& path, std::span<const std::uint8_t> bytes)
{
    return ReplaceRegularFile(path, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<qsizetype>(bytes.size())));
}

DecodedCampaign ReadAutosaveFile(const QString& path)
{
    const std::optional<QByteArray> read = ReadRegularFile(path, MaxFileSize);
    if (!read)
        return {std::nullopt, SaveFault::Truncated, "cannot be opened"};
    if (read->size() > MaxFileSize)
        return {std::nullopt, SaveFault::NotASave, "far too large"};
    const QByteArray& data = *read;
    return DecodeCampaign(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                    static_cast<std::size_t>(data.size())));
}

CampaignAutosave::CampaignAutosave()
{
    Lock = TryLockFolder(AutosaveFolder());
    if (Lock && Lock->isLocked()) {
        Mode = Access::Owner;
        // The battle window ends a game at once; the lock goes with it.
        ReleaseOnQuickExit = std::make_unique<TQuickExitStep>([this] { Lock->unlock(); });
        if (OverrideFolder().isEmpty())
            AdoptLegacyFile(QDir(LegacyDataFolder()).filePath(FileName), AutosavePath());
        RemoveUnfinishedWrites();
    } else if (Lock && Lock->error() == QLockFile::LockFailedError)
        Mode = Access::OtherGame;
    CheckAtStart();
}

CampaignAutosave::~CampaignAutosave() = default;

void CampaignAutosave::RemoveUnfinishedWrites()
{
    // Where the system offers no unnamed temporary files, a write cut short
    // leaves its named one behind ("autosave.dat.XXXXXX"); no other game
    // writes here while we hold the lock.
    // Matched by hand: a name filter would compile a regular expression.
    if (AutosaveFolder().isEmpty())
        return;
    QDir folder(AutosaveFolder());
    const QString prefix = FileName + QLatin1Char('.');
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix))
            folder.remove(name);
}

void CampaignAutosave::CheckAtStart()
{
    if (!Exists())
        return;
    const DecodedCampaign decoded = ReadAutosaveFile(AutosavePath());
    ReadableFile = decoded.Campaign.has_value();
    NewerFile = decoded.Fault == SaveFault::NewerVersion;
    // The game that owns the file deals with a bad one; another only looks.
    if (Mode == Access::OtherGame)
        return;
    if (NewerFile)
        NewerAtStart = true;
    else if (!ReadableFile) {
        Refuse();
        RefusedAtStart = true;
    }
}

bool CampaignAutosave::FilePresent() const
{
    const QString path = AutosavePath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool CampaignAutosave::Exists() const { return FilePresent() && !NewerFile; }

bool CampaignAutosave::Readable() const
{
    // The other game may save at any time; look at what is there now.
    if (Mode == Access::OtherGame)
        return Exists() && ReadAutosaveFile(AutosavePath()).Campaign.has_value();
    return ReadableFile && Exists();
}

void CampaignAutosave::SaveCampaign(const TCampaign& running)
{
    if (Mode == Access::OtherGame) {
        TellOtherGame();
        return;
    }
    const std::optional<SavedCampaign> campaign = CaptureCampaign(running);
    // A state the game cannot reach (set by hand in a test) is never written.
    if (!campaign || !ImpossibleState(*campaign).empty())
        return;
    const std::vector<std::uint8_t> bytes = EncodeCampaign(*campaign);
    if (Mode == Access::Owner && WriteAutosaveFile(AutosavePath(), bytes)) {
        ReadableFile = true;
        NewerFile = false;
        return;
    }
    TellCannotSave();
}

void CampaignAutosave::RemoveCampaign()
{
    if (Mode != Access::Owner)
        return;
    QFile::remove(AutosavePath());
    ReadableFile = false;
    NewerFile = false;
}

std::optional<SavedCampaign> CampaignAutosave::Load()
{
    if (Mode == Access::OtherGame) {
        ToldOtherGame = true;
        Inform(OtherGameText());
        return std::nullopt;
    }
    if (!Exists())
        return std::nullopt;
    const DecodedCampaign decoded = ReadAutosaveFile(AutosavePath());
    if (decoded.Fault == SaveFault::NewerVersion) {
        // Not damaged: left for the version that wrote it.
        ReadableFile = false;
        NewerFile = true;
        Inform(NewerText().arg(QDir::toNativeSeparators(AutosavePath())));
    } else if (!decoded.Campaign) {
        ReadableFile = false;
        Refuse();
        Inform(CannotReadText().arg(QDir::toNativeSeparators(SetAside)));
    }
    return decoded.Campaign;
}

void CampaignAutosave::ReportRefusalAtStart()
{
    // The settings are read before any window: a folder that cannot be had
    // and a damaged file set aside then are told here too.
    if (!ReportedAtStart)
        TellNoPlace();
    GameSettings().TellSetAside();
    if (RefusedAtStart) {
        RefusedAtStart = false;
        Inform(CannotReadText().arg(QDir::toNativeSeparators(SetAside)));
    }
    if (NewerAtStart) {
        NewerAtStart = false;
        Inform(NewerText().arg(QDir::toNativeSeparators(AutosavePath())));
    }
    ReportedAtStart = true;
}

void CampaignAutosave::Refuse()
{
    // Kept, not deleted: the player may want it looked at.
    const QDir folder(AutosaveFolder());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = folder.filePath(QStringLiteral("autosave-unreadable-%1.dat").arg(stamp));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = folder.filePath(QStringLiteral("autosave-unreadable-%1-%2.dat").arg(stamp).arg(n));
    SetAside = QFile::rename(AutosavePath(), aside) ? aside : AutosavePath();
    ReadableFile = false;
}

void CampaignAutosave::TellCannotSave()
{
    // Without a folder the player has been told so at the start.
    if (ToldCannotSave || AutosaveFolder().isEmpty())
        return;
    ToldCannotSave = true;
    Inform(CannotSaveText().arg(QDir::toNativeSeparators(AutosaveFolder())));
}

void CampaignAutosave::TellOtherGame()
{
    if (ToldOtherGame)
        return;
    ToldOtherGame = true;
    Inform(OtherGameText());
}

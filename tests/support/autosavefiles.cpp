/*
 * Redirects the autosave folder for a scope and makes, damages and finds autosave files for tests.
 * FreshSave encodes a new campaign to bytes, which a test may alter, pass through Reseal and store
 * with WriteBytes. Starting and SetAside then pick out the resulting messages and files.
 */
#include "autosavefiles.h"

#include "campaign/autosave.h"
#include "campaign/rules/campaign.h"
#include "campaign/rules/crc32.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "campaign/rules/savegameformat.h"

#include <QDir>
#include <QFile>
#include <QTest>

AutosaveFolderScope::AutosaveFolderScope() : Previous(AutosaveFolder()) { SetAutosaveFolder(Dir.path()); }

AutosaveFolderScope::AutosaveFolderScope(const QString& folder) : Previous(AutosaveFolder()) { SetAutosaveFolder(folder); }

// Runs before the members go, so the autosave has left Dir by the time Dir removes its folder.
AutosaveFolderScope::~AutosaveFolderScope() { SetAutosaveFolder(Previous); }

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ToBytes(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray FreshSave(std::uint8_t player, std::uint64_t randomState)
{
    TCampaign game;
    game.CreateKokka();
    SavedCampaign campaign = *CaptureCampaign(game);
    campaign.PlayerKokka = player;
    campaign.RandomState = randomState;
    return ToBytes(EncodeCampaign(campaign));
}

void Reseal(QByteArray& file)
{
    // The 18 bytes outside the body are 14 in front and the 4 of the checksum: a 118-byte file
    // stores 100, lowest byte first, at offsets 10 to 13.
    const auto body = static_cast<std::uint32_t>(file.size() - 18);
    for (int i = 0; i < 4; ++i)
        file[10 + i] = static_cast<char>(body >> (8 * i));
    // Comes after the size is written, because the checksum covers those bytes too.
    const std::uint32_t crc =
        Crc32(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), static_cast<std::size_t>(file.size() - 4)));
    for (int i = 0; i < 4; ++i)
        file[file.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
}

QStringList Starting(const QStringList& texts, const QString& head)
{
    QStringList found;
    for (const QString& text : texts)
        if (text.startsWith(head))
            found << text;
    return found;
}

QStringList SetAside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("autosave-unreadable-*.dat")}, QDir::Files);
}

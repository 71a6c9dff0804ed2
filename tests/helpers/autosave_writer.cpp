// Writes autosaves into a folder one after another until it is killed; the
// autosave tests kill it at random moments. File n carries n as its random
// state, and n goes to standard output once the file is in place. The
// files differ in length, so that a torn write could not pass for whole.
//
//   autosave_writer FOLDER FIRST

#include "campaign/autosave.h"
#include "campaign/rules/savegame.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // From Qt, not argv: on Windows argv is in the ANSI code page, which
    // loses a folder below a user named in Japanese.
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    SetAutosaveFolder(args[1]);
    std::uint64_t n = args[2].toULongLong();

    // Campaigns after 0 to 12 rounds of recruitment, all of them sound.
    std::vector<SavedCampaign> campaigns;
    TCampaign game;
    game.CreateKokka();
    for (int round = 0; round <= 12; ++round) {
        campaigns.push_back(*CaptureCampaign(game));
        for (auto& nation : game.Kokka) {
            std::string name;
            std::int32_t shouki = 0;
            nation->Recruit(name, shouki, false);
        }
    }
    for (;; ++n) {
        SavedCampaign campaign = campaigns[n % campaigns.size()];
        campaign.RandomState = n;
        if (!WriteAutosaveFile(AutosavePath(), EncodeCampaign(campaign)))
            return 1;
        std::printf("%llu\n", static_cast<unsigned long long>(n));
        std::fflush(stdout);
    }
}

// What one run of the game keeps and the next one reads: each test starts
// real game processes (persist_probe) one after another, or side by side,
// on a home folder of its own.
#include "support/gamefixture.h"
#include "campaign/rules/crc32.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "campaign/rules/savegameformat.h"
#include "platform/random.h"
#include "support/filebytes.h"
#include "support/probehome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QString CannotSaveSettings = QStringLiteral("message: 設定と戦績を保存できません。");

void Reseal(QByteArray& file)
{
    const auto body = static_cast<quint32>(file.size() - 14 - 4);
    for (int i = 0; i < 4; ++i)
        file[10 + i] = static_cast<char>(body >> (8 * i));
    const quint32 crc = Crc32(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                        static_cast<std::size_t>(file.size() - 4)));
    for (int i = 0; i < 4; ++i)
        file[file.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
}

// The autosave of a campaign as it stands at the start, for nation `kokka`:
// of the first version (no turns, battles or duels at the end of the body),
// or of the current one with `turns` and the player's 2 battles won, 1 lost,
// 5 duels won, 1 drawn and 4 lost.
QByteArray SaveFile(int kokka, std::optional<std::int32_t> turns)
{
    Rng().Seed(42);
    TCampaign game;
    game.CreateKokka();
    game.PlayerKokka = static_cast<std::uint8_t>(kokka);
    game.CampaignTurns = turns.value_or(0);
    game.CampaignBattles = {2, 0, 1};
    game.CampaignDuels = {5, 1, 4};
    const std::vector<std::uint8_t> bytes = EncodeCampaign(*CaptureCampaign(game));
    QByteArray file(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    if (!turns) {
        // Turns and tallies, and the replay so far (number, day, start, no decisions).
        constexpr int LaterFields = 4 + 6 * 4 + 4 + 4 + 1 + 8 + 4;
        file.remove(file.size() - 4 - LaterFields, LaterFields);
        file[8] = 1;
        Reseal(file);
    }
    return file;
}

#ifdef Q_OS_UNIX
enum class Kind { Fifo, Folder, DanglingLink, LinkToDevice, LinkToFile };

void Make(Kind kind, const QString& path, const QString& elsewhere)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    switch (kind) {
    case Kind::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Kind::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Kind::DanglingLink:
        // Into a folder that exists, where writing through it would succeed.
        QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
        QVERIFY(QFile::link(elsewhere, path));
        break;
    case Kind::LinkToDevice:
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        break;
    case Kind::LinkToFile:
        WriteProbeFile(elsewhere, "[sound]\nvolume=1\n");
        QVERIFY(QFile::link(elsewhere, path));
        break;
    }
}

// Whether the thing at `path` is still what Make put there.
bool Unchanged(Kind kind, const QString& path, const QString& elsewhere)
{
    const QFileInfo info(path);
    struct stat st {};
    switch (kind) {
    case Kind::Fifo:
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    case Kind::Folder:
        return info.isDir() && !info.isSymLink() && QDir(path).isEmpty();
    case Kind::DanglingLink:
        return info.isSymLink() && !QFileInfo::exists(elsewhere);
    case Kind::LinkToDevice:
        return info.isSymLink() && ::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode);
    case Kind::LinkToFile:
        return info.isSymLink() && info.symLinkTarget() == elsewhere;
    }
    return false;
}
#endif

} // namespace

class PersistenceTest : public QObject {
    Q_OBJECT
private slots:
    void MenuChoicesAndLanguageAreKeptForTheNextRun();
    void FirstStartFollowsTheSystemLanguageUntilOneIsChosen();
    void FilesLiveInOneFolderNamedAfterTheGame();
    void FilesLeftByEarlierVersionsAreStillRead();
    void CampaignsBegunByTwoGamesAtOnceAllCount();
    void GamesStartingWhileAnotherSavesReadWholeSettings();
    void ResumingIsNoNewCampaignAndKeepsItsTurns_data();
    void ResumingIsNoNewCampaignAndKeepsItsTurns();
    void UnwritableSettingsAreToldOncePerRun();
    void RecordsAtTheMostKeptStayThere();
    void AutosaveOfANewerVersionIsLeftAlone();
#ifdef Q_OS_UNIX
    void SpecialFilesAreNeitherReplacedNorWaitedOn_data();
    void SpecialFilesAreNeitherReplacedNorWaitedOn();
#endif
};

void PersistenceTest::MenuChoicesAndLanguageAreKeptForTheNextRun()
{
    ProbeHome home;
    QCOMPARE(ProbeMessages(home.Run({QStringLiteral("menu"), QStringLiteral("English1"), QStringLiteral("BGM1"),
                                QStringLiteral("VolumeStep4"), QStringLiteral("PaceFastest")})),
             QStringList());
    QStringList state = home.Run({QStringLiteral("state")});
    QCOMPARE(ProbeMessages(state), QStringList());
    QCOMPARE(ProbeValue(state, QStringLiteral("language")), QStringLiteral("en"));
    // The fresh run starts in the kept language: its menu item, manual and faces.
    QCOMPARE(ProbeValue(state, QStringLiteral("languageItem")), QStringLiteral("English1"));
    QCOMPARE(ProbeValue(state, QStringLiteral("manual")), QStringLiteral("Korvantis-en.hlp"));
    QVERIFY(ProbeValue(state, QStringLiteral("panelHeadingSheet")).contains(QStringLiteral("Liberation Serif")));
    QCOMPARE(ProbeValue(state, QStringLiteral("bgm")), QStringLiteral("0"));
    QCOMPARE(ProbeValue(state, QStringLiteral("volume")), QStringLiteral("4"));
    QCOMPARE(ProbeValue(state, QStringLiteral("pace")), QStringLiteral("2"));

    // And back: a later run changes one value and keeps the others.
    home.Run({QStringLiteral("menu"), QStringLiteral("Japanese1"), QStringLiteral("PaceFast")});
    state = home.Run({QStringLiteral("state")});
    QCOMPARE(ProbeValue(state, QStringLiteral("language")), QStringLiteral("ja"));
    QCOMPARE(ProbeValue(state, QStringLiteral("languageItem")), QStringLiteral("Japanese1"));
    QCOMPARE(ProbeValue(state, QStringLiteral("manual")), QStringLiteral("Korvantis.hlp"));
    QVERIFY(!ProbeValue(state, QStringLiteral("panelHeadingSheet")).contains(QStringLiteral("Liberation")));
    QCOMPARE(ProbeValue(state, QStringLiteral("bgm")), QStringLiteral("0"));
    QCOMPARE(ProbeValue(state, QStringLiteral("volume")), QStringLiteral("4"));
    QCOMPARE(ProbeValue(state, QStringLiteral("pace")), QStringLiteral("1"));
}

void PersistenceTest::FirstStartFollowsTheSystemLanguageUntilOneIsChosen()
{
    ProbeHome home;
    const auto onSystem = [&home](const char* locale) {
        QProcessEnvironment env = home.Environment();
        env.insert(QStringLiteral("KORVANTIS_SYSTEM_LOCALE"), QString::fromLatin1(locale));
        return env;
    };
    // Hong Kong reads Traditional Chinese: the menu, the manual and the faces.
    QStringList state = ProbeHome::Run({QStringLiteral("state")}, onSystem("zh_HK"));
    QCOMPARE(ProbeMessages(state), QStringList());
    QCOMPARE(ProbeValue(state, QStringLiteral("language")), QStringLiteral("zh_TW"));
    QCOMPARE(ProbeValue(state, QStringLiteral("languageItem")), QStringLiteral("TraditionalChinese1"));
    QCOMPARE(ProbeValue(state, QStringLiteral("manual")), QStringLiteral("Korvantis-zh_TW.hlp"));
    QVERIFY(ProbeValue(state, QStringLiteral("panelHeadingSheet")).contains(QStringLiteral("CJK TC")));
    // Nothing chosen yet: the next start follows the system again.
    state = ProbeHome::Run({QStringLiteral("state")}, onSystem("zh_SG"));
    QCOMPARE(ProbeValue(state, QStringLiteral("language")), QStringLiteral("zh_CN"));
    // A language the table lacks starts the game in its own.
    state = ProbeHome::Run({QStringLiteral("state")}, onSystem("de_DE"));
    QCOMPARE(ProbeValue(state, QStringLiteral("language")), QStringLiteral("ja"));
    // A choice is kept, whatever the system speaks next time.
    QCOMPARE(ProbeMessages(ProbeHome::Run({QStringLiteral("menu"), QStringLiteral("SimplifiedChinese1")}, onSystem("en_US"))),
             QStringList());
    state = ProbeHome::Run({QStringLiteral("state")}, onSystem("zh_TW"));
    QCOMPARE(ProbeValue(state, QStringLiteral("language")), QStringLiteral("zh_CN"));
    QCOMPARE(ProbeValue(state, QStringLiteral("manual")), QStringLiteral("Korvantis-zh_CN.hlp"));
}

void PersistenceTest::FilesLiveInOneFolderNamedAfterTheGame()
{
    ProbeHome home;
    const QStringList state = home.Run({QStringLiteral("state")});
    QCOMPARE(ProbeValue(state, QStringLiteral("settingsFile")), home.SettingsFile());
    QCOMPARE(ProbeValue(state, QStringLiteral("autosaveFile")), home.AutosaveFile());
    home.Run({QStringLiteral("menu"), QStringLiteral("BGM1")});
    QVERIFY(QFileInfo(home.SettingsFile()).isFile());
}

void PersistenceTest::FilesLeftByEarlierVersionsAreStillRead()
{
    ProbeHome home;
    WriteProbeFile(home.LegacyConfig() + QStringLiteral("/Korvantis/Korvantis/settings.ini"),
              "[%General]\nlanguage=en\n\n[records]\nstarted1=3\n\n[sound]\nvolume=1\n");
    WriteProbeFile(home.Data() + QStringLiteral("/Korvantis/Korvantis/autosave.dat"), SaveFile(2, std::nullopt));
    for (int run = 0; run < 2; ++run) {
        const QStringList state = home.Run({QStringLiteral("state")});
        QCOMPARE(ProbeMessages(state), QStringList());
        QCOMPARE(ProbeValue(state, QStringLiteral("language")), QStringLiteral("en"));
        QCOMPARE(ProbeValue(state, QStringLiteral("volume")), QStringLiteral("1"));
        QCOMPARE(ProbeValue(state, QStringLiteral("started")), QStringLiteral("0,3,0"));
        QCOMPARE(ProbeValue(state, QStringLiteral("resume")), QStringLiteral("1"));
    }
    QVERIFY(QFileInfo(home.SettingsFile()).isFile());
    QVERIFY(QFileInfo(home.AutosaveFile()).isFile());
}

void PersistenceTest::CampaignsBegunByTwoGamesAtOnceAllCount()
{
    ProbeHome home;
    constexpr int each = 60;
    std::unique_ptr<QProcess> first(home.Start({QStringLiteral("records"), QString::number(each)}));
    std::unique_ptr<QProcess> second(home.Start({QStringLiteral("records"), QString::number(each)}));
    QCOMPARE(ProbeMessages(ProbeHome::Finish(*first)), QStringList());
    QCOMPARE(ProbeMessages(ProbeHome::Finish(*second)), QStringList());
    const QStringList started = ProbeValue(home.Run({QStringLiteral("state")}), QStringLiteral("started")).split(u',');
    QCOMPARE(started, (QStringList{QString::number(2 * each / 3), QString::number(2 * each / 3),
                                   QString::number(2 * each / 3)}));
}

// Games started one after another while a first one saves its records over
// and over: each reads the settings whole, the choices made before and the
// records as they stood, never fewer than the game before it read.
void PersistenceTest::GamesStartingWhileAnotherSavesReadWholeSettings()
{
    ProbeHome home;
    QCOMPARE(ProbeMessages(home.Run({QStringLiteral("menu"), QStringLiteral("BGM1"), QStringLiteral("VolumeStep4")})),
             QStringList());
    constexpr int saves = 1500;
    std::unique_ptr<QProcess> writer(home.Start({QStringLiteral("records"), QString::number(saves)}));
    QVERIFY(writer->waitForStarted());
    int readers = 0;
    int lastBegun = 0;
    do {
        const QStringList state = home.Run({QStringLiteral("state")});
        QCOMPARE(ProbeMessages(state), QStringList());
        QCOMPARE(ProbeValue(state, QStringLiteral("bgm")), QStringLiteral("0"));
        QCOMPARE(ProbeValue(state, QStringLiteral("volume")), QStringLiteral("4"));
        int begun = 0;
        for (const QString& count : ProbeValue(state, QStringLiteral("started")).split(u','))
            begun += count.toInt();
        QVERIFY2(begun >= lastBegun, qPrintable(QStringLiteral("%1 after %2").arg(begun).arg(lastBegun)));
        lastBegun = begun;
        ++readers;
    } while (writer->state() != QProcess::NotRunning && !writer->waitForFinished(0));
    QCOMPARE(ProbeMessages(ProbeHome::Finish(*writer)), QStringList());
    qInfo("%d games started while the records were saved", readers);
    const QString each = QString::number(saves / 3);
    QCOMPARE(ProbeValue(home.Run({QStringLiteral("state")}), QStringLiteral("started")), each + u',' + each + u',' + each);
}

void PersistenceTest::ResumingIsNoNewCampaignAndKeepsItsTurns_data()
{
    QTest::addColumn<bool>("firstVersion");
    QTest::newRow("a save that keeps its turns") << false;
    QTest::newRow("a save of the first version") << true;
}

void PersistenceTest::ResumingIsNoNewCampaignAndKeepsItsTurns()
{
    QFETCH(bool, firstVersion);
    ProbeHome home;
    // 呉's campaign, 7 turns in; the first version kept the turns in the records only.
    WriteProbeFile(home.SettingsFile(), "[records]\nstarted1=2\ncurrentKokka=1\ncurrentTurns=7\n");
    WriteProbeFile(home.AutosaveFile(), SaveFile(1, firstVersion ? std::nullopt : std::optional<std::int32_t>(7)));
    if (!firstVersion) // the records may since have seen another campaign
        WriteProbeFile(home.SettingsFile(), "[records]\nstarted1=2\nstarted0=1\ncurrentKokka=0\ncurrentTurns=2\n");
    const QString before = ProbeValue(home.Run({QStringLiteral("state")}), QStringLiteral("started"));
    const QStringList resumed = home.Run({QStringLiteral("resume")});
    QCOMPARE(ProbeMessages(resumed), QStringList());
    QCOMPARE(ProbeValue(resumed, QStringLiteral("started")), before);
    QCOMPARE(ProbeValue(resumed, QStringLiteral("currentTurns")), QStringLiteral("7"));
    // The campaign's battles and duels go on from the save; the first version had none.
    QCOMPARE(ProbeValue(resumed, QStringLiteral("campaignBattles")), firstVersion ? QStringLiteral("0,0,0") : QStringLiteral("2,0,1"));
    QCOMPARE(ProbeValue(resumed, QStringLiteral("campaignDuels")), firstVersion ? QStringLiteral("0,0,0") : QStringLiteral("5,1,4"));
    const QStringList next = home.Run({QStringLiteral("state")});
    QCOMPARE(ProbeValue(next, QStringLiteral("started")), before);
    QCOMPARE(ProbeValue(next, QStringLiteral("currentTurns")), QStringLiteral("7"));
}

void PersistenceTest::UnwritableSettingsAreToldOncePerRun()
{
    ProbeHome home;
    // A file where the folder should be stops even the superuser.
    WriteProbeFile(home.Config() + QStringLiteral("/Korvantis"), "not a folder");
    const QStringList lines = home.Run({QStringLiteral("menu"), QStringLiteral("BGM1"), QStringLiteral("VolumeStep4"),
                                        QStringLiteral("English1")});
    const QStringList messages = ProbeMessages(lines);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(CannotSaveSettings), qPrintable(messages[0]));
    // The choices still held for that run: the message came in Japanese,
    // before English was chosen.
    QVERIFY(messages[0].contains(QDir::toNativeSeparators(home.SettingsFile())));
}

// Counts at the most the records keep, and one beyond any count: the box
// shows them and their whole totals, another campaign leaves them there,
// and a later game reads them back as they were, never as nothing.
void PersistenceTest::RecordsAtTheMostKeptStayThere()
{
    ProbeHome home;
    const QString most = QStringLiteral("1073741823");
    WriteProbeFile(home.SettingsFile(), "[records]\nstarted0=1073741823\nstarted1=1073741823\nstarted2=1073741823\n"
                                        "unified1=1073741823\nbattlesWon=99999999999999999999\nduelsLost=2147483648\n");
    const QStringList box = home.Run({QStringLiteral("box")});
    QCOMPARE(ProbeMessages(box), QStringList());
    QCOMPARE(ProbeValue(box, QStringLiteral("Sougyou1")), most);
    QCOMPARE(ProbeValue(box, QStringLiteral("SougyouKei")), QStringLiteral("3221225469"));
    QCOMPARE(ProbeValue(box, QStringLiteral("TouitsuKei")), most);
    QCOMPARE(ProbeValue(box, QStringLiteral("Kassen")), most + QStringLiteral("勝 0敗 0分"));
    QCOMPARE(ProbeValue(box, QStringLiteral("Ikkiuchi")), QStringLiteral("0勝 ") + most + QStringLiteral("敗 0分"));

    QCOMPARE(ProbeMessages(home.Run({QStringLiteral("records"), QStringLiteral("3")})), QStringList());
    const QStringList state = home.Run({QStringLiteral("state")});
    QCOMPARE(ProbeValue(state, QStringLiteral("started")), most + u',' + most + u',' + most);
    const QStringList again = home.Run({QStringLiteral("box")});
    QCOMPARE(ProbeValue(again, QStringLiteral("SougyouKei")), QStringLiteral("3221225469"));
    QCOMPARE(ProbeValue(again, QStringLiteral("Kassen")), most + QStringLiteral("勝 0敗 0分"));
}

// Games of this version started on a newer version's autosave: each says
// why it cannot resume it, offers no 続きから, and keeps it through 創業's
// question answered with its default.
void PersistenceTest::AutosaveOfANewerVersionIsLeftAlone()
{
    ProbeHome home;
    QByteArray newer = SaveFile(1, 7);
    newer[8] = static_cast<char>(SaveFormatVersion + 1);
    Reseal(newer);
    WriteProbeFile(home.AutosaveFile(), newer);
    for (int run = 0; run < 2; ++run) {
        const QStringList lines = home.Run({QStringLiteral("title"), QStringLiteral("menu"), QStringLiteral("S1")});
        const QStringList messages = ProbeMessages(lines);
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[0].startsWith(QStringLiteral("message: 保存されていた戦いの記録は、この版より新しいKorvantisで保存されたものです。")),
                 qPrintable(messages[0]));
        QVERIFY2(messages[1].startsWith(QStringLiteral("message: 中断した戦いの記録が残っています。")), qPrintable(messages[1]));
        QCOMPARE(FileBytes(home.AutosaveFile()), newer);
    }
    const QStringList state = home.Run({QStringLiteral("state")});
    QCOMPARE(ProbeValue(state, QStringLiteral("resume")), QStringLiteral("0"));
    QCOMPARE(QDir(QFileInfo(home.AutosaveFile()).path()).entryList({QStringLiteral("autosave-unreadable-*")}), QStringList());
}

#ifdef Q_OS_UNIX
void PersistenceTest::SpecialFilesAreNeitherReplacedNorWaitedOn_data()
{
    QTest::addColumn<QString>("file"); // settings.ini, settings.lock or autosave.lock
    QTest::addColumn<int>("kindNumber");
    const struct {
        const char* Name;
        Kind What;
    } kinds[] = {{"FIFO", Kind::Fifo},
                 {"folder", Kind::Folder},
                 {"dangling link", Kind::DanglingLink},
                 {"link to a device", Kind::LinkToDevice}};
    for (const char* file : {"settings.ini", "settings.lock", "autosave.lock"})
        for (const auto& kind : kinds)
            QTest::addRow("%s is a %s", file, kind.Name) << QString::fromLatin1(file) << static_cast<int>(kind.What);
    QTest::addRow("settings.ini is a link to a regular file") << QStringLiteral("settings.ini") << static_cast<int>(Kind::LinkToFile);
}

void PersistenceTest::SpecialFilesAreNeitherReplacedNorWaitedOn()
{
    QFETCH(QString, file);
    QFETCH(int, kindNumber);
    const Kind kind = static_cast<Kind>(kindNumber);
    ProbeHome home;
    const QString folder = file.startsWith(QLatin1String("autosave")) ? QFileInfo(home.AutosaveFile()).path()
                                                                      : QFileInfo(home.SettingsFile()).path();
    const QString path = folder + u'/' + file;
    const QString elsewhere = home.Config() + QStringLiteral("/elsewhere/settings.ini");
    Make(kind, path, elsewhere);

    const QStringList lines = home.Run({QStringLiteral("menu"), QStringLiteral("BGM1"), QStringLiteral("VolumeStep4")});
    QVERIFY2(Unchanged(kind, path, elsewhere), qPrintable(path));
    const QStringList messages = ProbeMessages(lines);
    if (kind == Kind::LinkToFile) {
        // Written through the link, which stays.
        QCOMPARE(messages, QStringList());
        QVERIFY(FileBytes(elsewhere).contains("bgm=false"));
        const QStringList state = home.Run({QStringLiteral("state")});
        QCOMPARE(ProbeValue(state, QStringLiteral("bgm")), QStringLiteral("0"));
        QCOMPARE(ProbeValue(state, QStringLiteral("volume")), QStringLiteral("4"));
    } else if (file.startsWith(QLatin1String("settings"))) {
        // Refused, and said once.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(CannotSaveSettings), qPrintable(messages[0]));
    } else {
        // The autosave's lock stops only the autosave; the settings are kept.
        QCOMPARE(messages, QStringList());
        QCOMPARE(ProbeValue(home.Run({QStringLiteral("state")}), QStringLiteral("volume")), QStringLiteral("4"));
    }
}

#endif

QTEST_MAIN(PersistenceTest)
#include "test_persistence.moc"

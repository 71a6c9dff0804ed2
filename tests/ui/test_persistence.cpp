// What one run of the game keeps and the next one reads: each test starts
// real game processes (persist_probe) one after another, or side by side,
// on a home folder of its own (under Windows, in the user's temporary folder).
#include "support/gamefixture.h"
#include "campaign/rules/crc32.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "campaign/rules/savegameformat.h"
#include "platform/random.h"
#include "support/filebytes.h"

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

class Home {
public:
    // The system's folders that the game's own ones go in: for the settings,
    // the autosave, and the settings of earlier versions.
#ifdef Q_OS_WIN
    QString Config() const { return Dir.filePath(QStringLiteral("AppData/Roaming")); }
    QString Data() const { return Config(); }
    QString LegacyConfig() const { return Dir.filePath(QStringLiteral("AppData/Local")); }
#else
    QString Config() const { return Dir.filePath(QStringLiteral("config")); }
    QString Data() const { return Dir.filePath(QStringLiteral("data")); }
    QString LegacyConfig() const { return Config(); }
#endif
    QString SettingsFile() const { return Config() + QStringLiteral("/Korvantis/settings.ini"); }
    QString AutosaveFile() const { return Data() + QStringLiteral("/Korvantis/autosave.dat"); }

    QString Runtime() const
    {
        const QString path = Dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    QProcess* Start(const QStringList& args)
    {
        auto* probe = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
        // Taken by the probe only: Windows itself finds them from the account.
        env.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(Config()));
        env.insert(QStringLiteral("LOCALAPPDATA"), QDir::toNativeSeparators(LegacyConfig()));
#else
        env.insert(QStringLiteral("HOME"), Dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Config());
        env.insert(QStringLiteral("XDG_DATA_HOME"), Data());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
#endif
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe->setProcessEnvironment(env);
        probe->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Text: on Windows the lines end in CR LF.
        probe->start(QStringLiteral(KORVANTIS_PERSIST_PROBE), args, QIODevice::ReadWrite | QIODevice::Text);
        return probe;
    }

    // Runs one game to its end; its output lines. A game that hangs is
    // killed and fails the test.
    QStringList Run(const QStringList& args)
    {
        std::unique_ptr<QProcess> probe(Start(args));
        return Finish(*probe);
    }

    static QStringList Finish(QProcess& probe)
    {
        if (probe.state() != QProcess::NotRunning && !probe.waitForFinished(120000)) {
            probe.kill();
            probe.waitForFinished();
            qWarning("the game never finished: %s", qPrintable(probe.arguments().join(u' ')));
            return {QStringLiteral("hung")};
        }
        QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            lines << QStringLiteral("exit %1").arg(probe.exitCode());
        return lines;
    }

private:
    QTemporaryDir Dir;
};

QStringList Messages(const QStringList& lines)
{
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("message: ")) || line == QLatin1String("hung") || line.startsWith(QLatin1String("exit ")))
            found << line;
    return found;
}

QString ValueOf(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines)
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return QStringLiteral("(missing)");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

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
        constexpr int LaterFields = 4 + 6 * 4;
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
        WriteFile(elsewhere, "[sound]\nvolume=1\n");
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
    void FilesLiveInOneFolderNamedAfterTheGame();
    void FilesLeftByEarlierVersionsAreStillRead();
    void CampaignsBegunByTwoGamesAtOnceAllCount();
    void GamesStartingWhileAnotherSavesReadWholeSettings();
    void ResumingIsNoNewCampaignAndKeepsItsTurns_data();
    void ResumingIsNoNewCampaignAndKeepsItsTurns();
    void UnwritableSettingsAreToldOncePerRun();
#ifdef Q_OS_UNIX
    void SpecialFilesAreNeitherReplacedNorWaitedOn_data();
    void SpecialFilesAreNeitherReplacedNorWaitedOn();
#endif
};

void PersistenceTest::MenuChoicesAndLanguageAreKeptForTheNextRun()
{
    Home home;
    QCOMPARE(Messages(home.Run({QStringLiteral("menu"), QStringLiteral("English1"), QStringLiteral("BGM1"),
                                QStringLiteral("VolumeStep4"), QStringLiteral("PaceFastest")})),
             QStringList());
    QStringList state = home.Run({QStringLiteral("state")});
    QCOMPARE(Messages(state), QStringList());
    QCOMPARE(ValueOf(state, QStringLiteral("language")), QStringLiteral("en"));
    // The fresh run starts in the kept language: its menu item, manual and faces.
    QCOMPARE(ValueOf(state, QStringLiteral("languageItem")), QStringLiteral("English1"));
    QCOMPARE(ValueOf(state, QStringLiteral("manual")), QStringLiteral("Korvantis-en.hlp"));
    QVERIFY(ValueOf(state, QStringLiteral("panelHeadingSheet")).contains(QStringLiteral("Liberation Serif")));
    QCOMPARE(ValueOf(state, QStringLiteral("bgm")), QStringLiteral("0"));
    QCOMPARE(ValueOf(state, QStringLiteral("volume")), QStringLiteral("4"));
    QCOMPARE(ValueOf(state, QStringLiteral("pace")), QStringLiteral("2"));

    // And back: a later run changes one value and keeps the others.
    home.Run({QStringLiteral("menu"), QStringLiteral("Japanese1"), QStringLiteral("PaceFast")});
    state = home.Run({QStringLiteral("state")});
    QCOMPARE(ValueOf(state, QStringLiteral("language")), QStringLiteral("ja"));
    QCOMPARE(ValueOf(state, QStringLiteral("languageItem")), QStringLiteral("Japanese1"));
    QCOMPARE(ValueOf(state, QStringLiteral("manual")), QStringLiteral("Korvantis.hlp"));
    QVERIFY(!ValueOf(state, QStringLiteral("panelHeadingSheet")).contains(QStringLiteral("Liberation")));
    QCOMPARE(ValueOf(state, QStringLiteral("bgm")), QStringLiteral("0"));
    QCOMPARE(ValueOf(state, QStringLiteral("volume")), QStringLiteral("4"));
    QCOMPARE(ValueOf(state, QStringLiteral("pace")), QStringLiteral("1"));
}

void PersistenceTest::FilesLiveInOneFolderNamedAfterTheGame()
{
    Home home;
    const QStringList state = home.Run({QStringLiteral("state")});
    QCOMPARE(ValueOf(state, QStringLiteral("settingsFile")), home.SettingsFile());
    QCOMPARE(ValueOf(state, QStringLiteral("autosaveFile")), home.AutosaveFile());
    home.Run({QStringLiteral("menu"), QStringLiteral("BGM1")});
    QVERIFY(QFileInfo(home.SettingsFile()).isFile());
}

void PersistenceTest::FilesLeftByEarlierVersionsAreStillRead()
{
    Home home;
    WriteFile(home.LegacyConfig() + QStringLiteral("/Korvantis/Korvantis/settings.ini"),
              "[%General]\nlanguage=en\n\n[records]\nstarted1=3\n\n[sound]\nvolume=1\n");
    WriteFile(home.Data() + QStringLiteral("/Korvantis/Korvantis/autosave.dat"), SaveFile(2, std::nullopt));
    for (int run = 0; run < 2; ++run) {
        const QStringList state = home.Run({QStringLiteral("state")});
        QCOMPARE(Messages(state), QStringList());
        QCOMPARE(ValueOf(state, QStringLiteral("language")), QStringLiteral("en"));
        QCOMPARE(ValueOf(state, QStringLiteral("volume")), QStringLiteral("1"));
        QCOMPARE(ValueOf(state, QStringLiteral("started")), QStringLiteral("0,3,0"));
        QCOMPARE(ValueOf(state, QStringLiteral("resume")), QStringLiteral("1"));
    }
    QVERIFY(QFileInfo(home.SettingsFile()).isFile());
    QVERIFY(QFileInfo(home.AutosaveFile()).isFile());
}

void PersistenceTest::CampaignsBegunByTwoGamesAtOnceAllCount()
{
    Home home;
    constexpr int each = 60;
    std::unique_ptr<QProcess> first(home.Start({QStringLiteral("records"), QString::number(each)}));
    std::unique_ptr<QProcess> second(home.Start({QStringLiteral("records"), QString::number(each)}));
    QCOMPARE(Messages(Home::Finish(*first)), QStringList());
    QCOMPARE(Messages(Home::Finish(*second)), QStringList());
    const QStringList started = ValueOf(home.Run({QStringLiteral("state")}), QStringLiteral("started")).split(u',');
    QCOMPARE(started, (QStringList{QString::number(2 * each / 3), QString::number(2 * each / 3),
                                   QString::number(2 * each / 3)}));
}

// Games started one after another while a first one saves its records over
// and over: each reads the settings whole, the choices made before and the
// records as they stood, never fewer than the game before it read.
void PersistenceTest::GamesStartingWhileAnotherSavesReadWholeSettings()
{
    Home home;
    QCOMPARE(Messages(home.Run({QStringLiteral("menu"), QStringLiteral("BGM1"), QStringLiteral("VolumeStep4")})),
             QStringList());
    constexpr int saves = 1500;
    std::unique_ptr<QProcess> writer(home.Start({QStringLiteral("records"), QString::number(saves)}));
    QVERIFY(writer->waitForStarted());
    int readers = 0;
    int lastBegun = 0;
    do {
        const QStringList state = home.Run({QStringLiteral("state")});
        QCOMPARE(Messages(state), QStringList());
        QCOMPARE(ValueOf(state, QStringLiteral("bgm")), QStringLiteral("0"));
        QCOMPARE(ValueOf(state, QStringLiteral("volume")), QStringLiteral("4"));
        int begun = 0;
        for (const QString& count : ValueOf(state, QStringLiteral("started")).split(u','))
            begun += count.toInt();
        QVERIFY2(begun >= lastBegun, qPrintable(QStringLiteral("%1 after %2").arg(begun).arg(lastBegun)));
        lastBegun = begun;
        ++readers;
    } while (writer->state() != QProcess::NotRunning && !writer->waitForFinished(0));
    QCOMPARE(Messages(Home::Finish(*writer)), QStringList());
    qInfo("%d games started while the records were saved", readers);
    const QString each = QString::number(saves / 3);
    QCOMPARE(ValueOf(home.Run({QStringLiteral("state")}), QStringLiteral("started")), each + u',' + each + u',' + each);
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
    Home home;
    // 呉's campaign, 7 turns in; the first version kept the turns in the records only.
    WriteFile(home.SettingsFile(), "[records]\nstarted1=2\ncurrentKokka=1\ncurrentTurns=7\n");
    WriteFile(home.AutosaveFile(), SaveFile(1, firstVersion ? std::nullopt : std::optional<std::int32_t>(7)));
    if (!firstVersion) // the records may since have seen another campaign
        WriteFile(home.SettingsFile(), "[records]\nstarted1=2\nstarted0=1\ncurrentKokka=0\ncurrentTurns=2\n");
    const QString before = ValueOf(home.Run({QStringLiteral("state")}), QStringLiteral("started"));
    const QStringList resumed = home.Run({QStringLiteral("resume")});
    QCOMPARE(Messages(resumed), QStringList());
    QCOMPARE(ValueOf(resumed, QStringLiteral("started")), before);
    QCOMPARE(ValueOf(resumed, QStringLiteral("currentTurns")), QStringLiteral("7"));
    // The campaign's battles and duels go on from the save; the first version had none.
    QCOMPARE(ValueOf(resumed, QStringLiteral("campaignBattles")), firstVersion ? QStringLiteral("0,0,0") : QStringLiteral("2,0,1"));
    QCOMPARE(ValueOf(resumed, QStringLiteral("campaignDuels")), firstVersion ? QStringLiteral("0,0,0") : QStringLiteral("5,1,4"));
    const QStringList next = home.Run({QStringLiteral("state")});
    QCOMPARE(ValueOf(next, QStringLiteral("started")), before);
    QCOMPARE(ValueOf(next, QStringLiteral("currentTurns")), QStringLiteral("7"));
}

void PersistenceTest::UnwritableSettingsAreToldOncePerRun()
{
    Home home;
    // A file where the folder should be stops even the superuser.
    WriteFile(home.Config() + QStringLiteral("/Korvantis"), "not a folder");
    const QStringList lines = home.Run({QStringLiteral("menu"), QStringLiteral("BGM1"), QStringLiteral("VolumeStep4"),
                                        QStringLiteral("English1")});
    const QStringList messages = Messages(lines);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(CannotSaveSettings), qPrintable(messages[0]));
    // The choices still held for that run: the message came in Japanese,
    // before English was chosen.
    QVERIFY(messages[0].contains(QDir::toNativeSeparators(home.SettingsFile())));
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
    Home home;
    const QString folder = file.startsWith(QLatin1String("autosave")) ? QFileInfo(home.AutosaveFile()).path()
                                                                      : QFileInfo(home.SettingsFile()).path();
    const QString path = folder + u'/' + file;
    const QString elsewhere = home.Config() + QStringLiteral("/elsewhere/settings.ini");
    Make(kind, path, elsewhere);

    const QStringList lines = home.Run({QStringLiteral("menu"), QStringLiteral("BGM1"), QStringLiteral("VolumeStep4")});
    QVERIFY2(Unchanged(kind, path, elsewhere), qPrintable(path));
    const QStringList messages = Messages(lines);
    if (kind == Kind::LinkToFile) {
        // Written through the link, which stays.
        QCOMPARE(messages, QStringList());
        QVERIFY(FileBytes(elsewhere).contains("bgm=false"));
        const QStringList state = home.Run({QStringLiteral("state")});
        QCOMPARE(ValueOf(state, QStringLiteral("bgm")), QStringLiteral("0"));
        QCOMPARE(ValueOf(state, QStringLiteral("volume")), QStringLiteral("4"));
    } else if (file.startsWith(QLatin1String("settings"))) {
        // Refused, and said once.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(CannotSaveSettings), qPrintable(messages[0]));
    } else {
        // The autosave's lock stops only the autosave; the settings are kept.
        QCOMPARE(messages, QStringList());
        QCOMPARE(ValueOf(home.Run({QStringLiteral("state")}), QStringLiteral("volume")), QStringLiteral("4"));
    }
}

#endif

QTEST_MAIN(PersistenceTest)
#include "test_persistence.moc"

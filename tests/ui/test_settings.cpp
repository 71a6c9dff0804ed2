// The settings file: round trips, damaged and missing files, folders that
// cannot be written, and the ｵﾌﾟｼｮﾝ menu remembered from one run to the next.
#include "campaign/gamesettings.h"
#include "campaign/mainwindow.h"
#include "campaign/recordbook.h"
#include "campaign/startup.h"
#include "platform/battlepace.h"
#include "platform/gameclock.h"
#include "platform/settings.h"
#include "presentation/imgfrm.h"
#include "support/filebytes.h"
#include "support/gamefixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Why permission bits cannot keep this process out, or null when they can:
// the superuser reads and writes everything, and on Windows they only set
// the read-only attribute, which folders ignore and which never stops reading.
const char* PermissionsDoNotApply()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0 ? "the superuser reads and writes every file" : nullptr;
#else
    return "Windows has no permission bits that keep the owner out";
#endif
}

// Settings made up for these tests. Number has the default 2 and accepts 0 to 4, so 9 or -1 in a
// file reads as 2. Flag is true by default, so a test that stores false can tell a value that was
// read from one that was not.
const TBoolSetting Flag{"test/flag", true};
const TIntSetting Number{"test/number", 2, 0, 4};
const TTextSetting Language{"general/language", "ja"};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Opening for writing only empties an existing file, and leaving the function closes it, so
    // the caller can load the new content at once.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lists only the copies of damaged files. The settings file itself does not match the pattern and
// is never counted.
QStringList SetAsideFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("settings-unreadable-*.ini")}, QDir::Files);
}

// All three kinds of setting have to give their default; a single value that got through from a
// file makes this false.
bool IsDefault(const TSettings& settings)
{
    return settings.Value(Flag) == Flag.Default && settings.Value(Number) == Number.Default
           && settings.Value(Language) == QLatin1String(Language.Default);
}

// A new run of the game: the windows go, the file is read again, the
// windows come back.
void Restart()
{
    // Load has to come between the two: the new windows then take their state from the file, not
    // from what the old ones held. Form1 and imgfrm must be read afresh after this call.
    DestroyGameWindows();
    GameSettings().Load();
    CreateGameWindows();
}

} // namespace

// The last three slots run the real windows on a GameFixture with the shared GameSettings(). Those
// before them use TSettings objects of their own in a temporary folder.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void RoundTripThroughTheFile();
    void DamagedOrMissingFilesReadAsDefaults_data();
    void DamagedOrMissingFilesReadAsDefaults();
    void MissingFolderIsCreated();
    void UnwritableFolderKeepsTheValuesForTheRun_data();
    void UnwritableFolderKeepsTheValuesForTheRun();
    void UnreadableFileReadsAsDefaults();
    void DamagedFileKeepsWhatReadsAndIsSetAside();
    void FileDamagedWhileRunningLosesNothing();
    void DamagedFileThatCannotBeSetAsideIsNeverReplaced();
    void FirstStartIsTheStandardGame();
    void MenuChoicesAreRememberedAcrossRuns();
    void DamagedFileStartsTheStandardGame();
};

void SettingsTest::RoundTripThroughTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    TSettings settings(path);
    settings.Load();
    QVERIFY(IsDefault(settings));
    settings.SetValue(Flag, false);
    settings.SetValue(Number, 4);
    settings.SetValue(Language, QStringLiteral("en"));
    QVERIFY(settings.Save());

    // A second object has nothing in memory, so these values can only come from the file.
    TSettings again(path);
    again.Load();
    QCOMPARE(again.Value(Flag), false);
    QCOMPARE(again.Value(Number), 4);
    QCOMPARE(again.Value(Language), QStringLiteral("en"));
    // A key nobody asked for survives a save by this version of the game.
    WriteFile(path, QByteArrayLiteral("[future]\nkey=kept\n[test]\nnumber=1\n"));
    TSettings older(path);
    older.Load();
    // Only Flag is set. The number already in the file must survive the save just as the unknown
    // key does.
    older.SetValue(Flag, true);
    QVERIFY(older.Save());
    // Reads the file past TSettings, which offers no look at a key it has no setting for.
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("future/key")).toString(), QStringLiteral("kept"));
    QCOMPARE(raw.value(QStringLiteral("test/number")).toInt(), 1);
}

void SettingsTest::DamagedOrMissingFilesReadAsDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // A null array means that no file is written at all, unlike the next row, which writes a file
    // without content.
    QTest::addRow("missing") << QByteArray();
    QTest::addRow("empty") << QByteArrayLiteral("");
    // The length is given because the data contains zero bytes, and the first of them would end it
    // if it were taken as a C string.
    QTest::addRow("binary") << QByteArray("\x00\xff\xfe[\x01=\x02\n\x89PNG\r\n\x1a\n\x00\x00", 18);
    // Well-formed lines with unusable values: the number lies above the upper limit 4, and the
    // flag is no truth value.
    QTest::addRow("values out of range") << QByteArrayLiteral("[test]\nflag=maybe\nnumber=9\n");
    // An unquoted comma makes QSettings read a list, so the language is no single text here.
    QTest::addRow("values of the wrong kind") << QByteArrayLiteral("[test]\nflag=1.5\nnumber=two\n[general]\nlanguage=ja, en\n");
    QTest::addRow("negative") << QByteArrayLiteral("[test]\nnumber=-1\n");
    QTest::addRow("truncated") << QByteArrayLiteral("[test\nnumb");
    // Too large even for a 64-bit integer, so the conversion itself fails before any range could
    // be checked.
    QTest::addRow("huge number") << QByteArrayLiteral("[test]\nnumber=99999999999999999999\n");
}

void SettingsTest::DamagedOrMissingFilesReadAsDefaults()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    if (!content.isNull())
        WriteFile(path, content);
    TSettings settings(path);
    settings.Load();
    QVERIFY(IsDefault(settings));
    // Saving over the damaged file gives a good one.
    settings.SetValue(Number, 3);
    QVERIFY(settings.Save());
    TSettings again(path);
    again.Load();
    QCOMPARE(again.Value(Number), 3);
}

void SettingsTest::MissingFolderIsCreated()
{
    QTemporaryDir dir;
    // Three levels of folders are missing. Loading must cope without them, and the first save has
    // to create them all.
    const QString path = dir.filePath(QStringLiteral("not/yet/there/settings.ini"));
    TSettings settings(path);
    settings.Load();
    QVERIFY(IsDefault(settings));
    settings.SetValue(Flag, false);
    QVERIFY(settings.Save());
    TSettings again(path);
    again.Load();
    QCOMPARE(again.Value(Flag), false);
}

void SettingsTest::UnwritableFolderKeepsTheValuesForTheRun_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    // A file standing where the folder should be stops even the superuser.
    QTest::addRow("a file in the folder's place") << false;
    QTest::addRow("a read-only folder") << true;
}

void SettingsTest::UnwritableFolderKeepsTheValuesForTheRun()
{
    QFETCH(bool, readOnlyFolder);
    // Only this row depends on permissions; the other one runs for every user and on every system.
    if (readOnlyFolder && PermissionsDoNotApply())
        QSKIP(PermissionsDoNotApply());
    QTemporaryDir dir;
    QString path;
    if (readOnlyFolder) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        path = dir.filePath(QStringLiteral("locked/settings.ini"));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        WriteFile(dir.filePath(QStringLiteral("Korvantis")), "not a folder");
        path = dir.filePath(QStringLiteral("Korvantis/settings.ini"));
    }
    TSettings settings(path);
    settings.Load();
    // 0 is the lowest value allowed and not the default, so a fall back to 2 would be noticed.
    settings.SetValue(Number, 0);
    settings.SetValue(Language, QStringLiteral("en"));
    // Save has to report the failure, and yet the values set before must stay in memory for the
    // rest of the run.
    QVERIFY(!settings.Save());
    QCOMPARE(settings.Value(Number), 0);
    QCOMPARE(settings.Value(Language), QStringLiteral("en"));
    QVERIFY(!QFile::exists(path));
    // Write permission is given back so that the temporary folder can be removed.
    if (readOnlyFolder)
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                         | QFileDevice::ExeOwner);
}

void SettingsTest::UnreadableFileReadsAsDefaults()
{
    if (PermissionsDoNotApply())
        QSKIP(PermissionsDoNotApply());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    WriteFile(path, "[test]\nnumber=4\n");
    // With write permission alone the file exists but cannot be read. Its 4 differs from the
    // default 2, so the check below would notice if it were read after all.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    TSettings settings(path);
    settings.Load();
    QVERIFY(IsDefault(settings));
}

void SettingsTest::DamagedFileKeepsWhatReadsAndIsSetAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    // The line that is no setting stands between two good ones, so reading must go on after it to
    // find flag=false.
    const QByteArray damaged = "[test]\nnumber=4\nnot a setting\nflag=false\n";
    WriteFile(path, damaged);
    TSettings settings(path);
    settings.Load();
    QCOMPARE(settings.Value(Number), 4);
    QCOMPARE(settings.Value(Flag), false);
    // Nothing has been saved yet, so loading alone must have set the damaged file aside.
    const QStringList aside = SetAsideFiles(dir.path());
    QCOMPARE(aside.size(), 1);
    QCOMPARE(FileBytes(dir.filePath(aside[0])), damaged);

    // What was read goes into the new file with the first save.
    settings.SetValue(Language, QStringLiteral("en"));
    QVERIFY(settings.Save());
    TSettings again(path);
    again.Load();
    QCOMPARE(again.Value(Number), 4);
    QCOMPARE(again.Value(Flag), false);
    QCOMPARE(again.Value(Language), QStringLiteral("en"));
    // The new file is sound, so loading it must not set a second one aside.
    QCOMPARE(SetAsideFiles(dir.path()), aside);
}

// Damaged behind the game's back: what this run knew and what can still be
// read both stay, and a count only grows.
void SettingsTest::FileDamagedWhileRunningLosesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    WriteFile(path, "[test]\nnumber=3\nflag=false\n");
    TSettings settings(path);
    settings.Load();
    // The length counts the zero byte and all that follows it; without it the data would end
    // there.
    const QByteArray damaged("[general]\nlanguage=en\n\x00\x01\xff garbage\n", 34);
    WriteFile(path, damaged);
    // Both sources meet here. This run knows number 3 and flag false, the damaged file adds the
    // language, and the function raises the number from 3 to 4. The count must not start again
    // from the default 2, although the file no longer has it.
    QVERIFY(settings.Update([](TSettings& s) { s.SetValue(Number, s.Value(Number) + 1); }));
    TSettings again(path);
    again.Load();
    QCOMPARE(again.Value(Number), 4);
    QCOMPARE(again.Value(Flag), false);
    QCOMPARE(again.Value(Language), QStringLiteral("en"));
    const QStringList aside = SetAsideFiles(dir.path());
    QCOMPARE(aside.size(), 1);
    QCOMPARE(FileBytes(dir.filePath(aside[0])), damaged);
}

// When no copy can be made, the damaged file is the only record of what it held, so saving must
// fail rather than overwrite it.
void SettingsTest::DamagedFileThatCannotBeSetAsideIsNeverReplaced()
{
    if (PermissionsDoNotApply())
        QSKIP(PermissionsDoNotApply());
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/settings.ini");
    const QByteArray damaged = "[test]\nnumber=4\nnot a setting\n";
    WriteFile(path, damaged);
    // Without write permission on the folder, no file in it can be renamed or created, which is
    // what setting one aside needs.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    TSettings settings(path);
    settings.Load();
    // What can be read still counts, even though the file could not be set aside.
    QCOMPARE(settings.Value(Number), 4);
    settings.SetValue(Flag, false);
    QVERIFY(!settings.Save());
    QCOMPARE(FileBytes(path), damaged);
    // Lets the temporary folder be cleaned up again.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void SettingsTest::FirstStartIsTheStandardGame()
{
    GameFixture game;
    QVERIFY(Form1->BGM1->isChecked());
    QVERIFY(imgfrm->BgmEnabled);
    QVERIFY(Form1->PaceStandard->isChecked());
    QVERIFY(!Form1->PaceFast->isChecked() && !Form1->PaceFastest->isChecked());
    QCOMPARE(BattlePace(), TBattlePace::Standard);
    QCOMPARE(GameClock::Instance().Pace(), 1.0);
    const QList<QAction*> volumes = Form1->Volume1->actions();
    QCOMPARE(volumes.size(), Timgfrm::MusicVolumeSteps);
    // Exactly one step may be checked, so every other step is tested to be off as well.
    for (int step = 0; step < volumes.size(); ++step)
        QCOMPARE(volumes[step]->isChecked(), step == Timgfrm::DefaultMusicVolume);
    QCOMPARE(ReadRecords(GameSettings()), TRecords());
}

// Three settings are changed through the menu, followed by two restarts. The first shows that
// choices other than the defaults return, the second that they can be changed again.
void SettingsTest::MenuChoicesAreRememberedAcrossRuns()
{
    GameFixture game;
    Form1->BGM1->trigger();
    Form1->Volume1->actions().at(4)->trigger();
    Form1->PaceFastest->trigger();
    // The choice has to take effect at once, not only after the next start.
    QVERIFY(!imgfrm->BgmEnabled);
    QCOMPARE(GameClock::Instance().Pace(), 4.0);
    // Radio items: one step checked at a time.
    QVERIFY(!Form1->PaceStandard->isChecked());
    QCOMPARE(Form1->Volume1->actions().at(Timgfrm::DefaultMusicVolume)->isChecked(), false);

    Restart();
    QVERIFY(!Form1->BGM1->isChecked());
    QVERIFY(!imgfrm->BgmEnabled);
    // The menu and what it controls are checked separately, since a restored check mark alone
    // would not show that the music or the clock followed.
    QVERIFY(Form1->Volume1->actions().at(4)->isChecked());
    QVERIFY(Form1->PaceFastest->isChecked());
    QCOMPARE(BattlePace(), TBattlePace::Fastest);
    QCOMPARE(GameClock::Instance().Pace(), 4.0);

    // Switches the music back to its default, on. This must be stored too, or the earlier "off"
    // would come back with the restart.
    Form1->PaceFast->trigger();
    Form1->BGM1->trigger();
    Restart();
    QVERIFY(Form1->PaceFast->isChecked());
    QCOMPARE(GameClock::Instance().Pace(), 2.0);
    QVERIFY(Form1->BGM1->isChecked());
    QVERIFY(imgfrm->BgmEnabled);
}

void SettingsTest::DamagedFileStartsTheStandardGame()
{
    GameFixture game;
    // The lines are well formed and only their values are unusable, so each setting has to fall
    // back by itself: music on, the default volume step, the standard pace and empty records.
    WriteFile(GameSettings().FilePath(), "[sound]\nbgm=perhaps\nvolume=77\n[battle]\npace=3\n[records]\nstarted0=-5\n");
    Restart();
    QVERIFY(Form1->BGM1->isChecked());
    QVERIFY(imgfrm->BgmEnabled);
    QVERIFY(Form1->PaceStandard->isChecked());
    QCOMPARE(GameClock::Instance().Pace(), 1.0);
    QVERIFY(Form1->Volume1->actions().at(Timgfrm::DefaultMusicVolume)->isChecked());
    QCOMPARE(ReadRecords(GameSettings()), TRecords());
}

QTEST_MAIN(SettingsTest)
#include "test_settings.moc"

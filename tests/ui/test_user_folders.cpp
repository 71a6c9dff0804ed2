// The player's folders when the system names none the game can use: no
// home at all, or a folder whose name is no UTF-8, which Qt cannot
// represent. Real games run in such environments: they never put a file in
// another folder (the root, the working folder, a folder of a similar
// name), say once what they cannot keep, and play on.
#include "support/probehome.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString NoPlaceForAll = QStringLiteral("message: 設定と戦績、中断した戦いの記録を保存する場所がありません。");
const QString NoPlaceForSettings = QStringLiteral("message: 設定と戦績を保存する場所がありません。");
const QString NoHome = QStringLiteral("ホームフォルダ（HOME）が設定されていません。");
const QString NameNotUsable = QStringLiteral("フォルダの名前をこのゲームでは扱えません");

// The environment without a home and without any XDG folder.
QProcessEnvironment Homeless()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("HOME"));
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("XDG_")))
            env.remove(name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Whether each of the folders a game without a home once wrote exists.
QList<bool> RootFolders()
{
    QList<bool> found;
    for (const char* path : {"/.config/Korvantis", "/.local/share/Korvantis", "/.cache/Korvantis"})
        found << QFileInfo::exists(QLatin1String(path));
    return found;
}

#ifdef Q_OS_UNIX
// Runs a game with `variable` naming `folder` + the bytes FF FE, which no
// UTF-8 text holds. QProcessEnvironment takes text only: the shell puts
// the bytes in.
QStringList RunWithUndecodableName(const QStringList& args, QProcessEnvironment env, const QString& variable,
                                   const QString& folder)
{
    env.insert(QStringLiteral("PROBE_FOLDER"), folder);
    const QString script = QStringLiteral("%1=\"$PROBE_FOLDER$(printf '\\377\\376')\"; export %1; unset PROBE_FOLDER; "
                                          "exec \"$0\" \"$@\"")
                               .arg(variable);
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral(KORVANTIS_PERSIST_PROBE)} + args);
    return ProbeHome::Finish(probe);
}
#endif

} // namespace

class UserFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void noHomeMeansNoFiles();
#ifdef Q_OS_UNIX
    void undecodableFolderIsNeverSwappedForAnother_data();
    void undecodableFolderIsNeverSwappedForAnother();
#endif
};

void UserFoldersTest::noHomeMeansNoFiles()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names the user's folders from the account, not from HOME");
#endif
    // First only the names: a game that would still write somewhere is
    // never started, so that this test cannot leave files at the root.
    QTemporaryDir working;
    const QStringList folders = ProbeHome::Run({QStringLiteral("folders")}, Homeless(), working.path());
    for (const char* key : {"settingsFolder", "dataFolder", "cacheFolder", "settingsFile", "autosaveFile"})
        QVERIFY2(ProbeValue(folders, QLatin1String(key)).isEmpty(),
                 qPrintable(QLatin1String(key) + u'=' + ProbeValue(folders, QLatin1String(key))));

    // A whole game: a campaign begun, the options changed. Told once.
    const QList<bool> before = RootFolders();
    const QStringList lines = ProbeHome::Run({QStringLiteral("title"), QStringLiteral("menu"), QStringLiteral("S1"),
                                              QStringLiteral("BGM1"), QStringLiteral("VolumeStep4")},
                                             Homeless(), working.path());
    const QStringList messages = ProbeMessages(lines);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(NoPlaceForAll), qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(NoHome), qPrintable(messages[0]));
    QVERIFY2(lines.contains(QStringLiteral("dialog: TForm5")), qPrintable(lines.join(u'\n'))); // the campaign began
    QCOMPARE(RootFolders(), before);
    QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

#ifdef Q_OS_UNIX
void UserFoldersTest::undecodableFolderIsNeverSwappedForAnother_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("told"); // the message's beginning
    QTest::addColumn<bool>("autosaveKept");
    QTest::newRow("XDG_CONFIG_HOME") << QStringLiteral("XDG_CONFIG_HOME") << NoPlaceForSettings << true;
    QTest::newRow("HOME, no XDG folders") << QStringLiteral("HOME") << NoPlaceForAll << false;
}

void UserFoldersTest::undecodableFolderIsNeverSwappedForAnother()
{
    QFETCH(QString, variable);
    QFETCH(QString, told);
    QFETCH(bool, autosaveKept);
    QTemporaryDir base;
    QProcessEnvironment env = Homeless();
    if (variable != QLatin1String("HOME")) {
        env.insert(QStringLiteral("HOME"), base.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), base.filePath(QStringLiteral("cache")));
    }
    const QString named = base.filePath(QStringLiteral("bad"));

    const QStringList folders = RunWithUndecodableName({QStringLiteral("folders")}, env, variable, named);
    QCOMPARE(ProbeValue(folders, QStringLiteral("settingsFolder")), QString());
    QCOMPARE(ProbeValue(folders, QStringLiteral("dataFolder")),
             autosaveKept ? base.filePath(QStringLiteral("data/Korvantis")) : QString());

    const QStringList lines = RunWithUndecodableName(
        {QStringLiteral("title"), QStringLiteral("menu"), QStringLiteral("S1"), QStringLiteral("BGM1")}, env, variable, named);
    const QStringList messages = ProbeMessages(lines);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(told), qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(NameNotUsable), qPrintable(messages[0]));
    // Nothing under a name like the one given, and the game's files only
    // where a folder was given whole. (Other programs, such as the font
    // cache, may write under the name given: that is where it points.)
    QVERIFY(!QFileInfo::exists(named + QStringLiteral("\uFFFD\uFFFD")));
    QStringList games;
    for (QDirIterator it(base.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        if (const QString path = QDir(base.path()).relativeFilePath(it.next());
            path.endsWith(QLatin1String("Korvantis")) && !path.startsWith(QLatin1String("cache/")))
            games << path; // the music's copy may go to the cache that was given
    QCOMPARE(games, autosaveKept ? QStringList{QStringLiteral("data/Korvantis")} : QStringList());
    if (autosaveKept)
        QVERIFY(QFileInfo::exists(base.filePath(QStringLiteral("data/Korvantis/autosave.dat"))));
}
#endif

QTEST_MAIN(UserFoldersTest)
#include "test_user_folders.moc"

#pragma once

// A home folder of a test's own for real game processes (persist_probe),
// started one after another or side by side (under Windows, in the user's
// temporary folder). Included by the tests that are given
// KORVANTIS_PERSIST_PROBE, the probe's path.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class ProbeHome {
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
    QString Path() const { return Dir.path(); }
    QString SettingsFile() const { return Config() + QStringLiteral("/Korvantis/settings.ini"); }
    QString AutosaveFile() const { return Data() + QStringLiteral("/Korvantis/autosave.dat"); }

    QString Runtime() const
    {
        const QString path = Dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // The environment a game of this home runs in.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
        // Taken by the probe only: Windows itself finds them from the account.
        env.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(Config()));
        env.insert(QStringLiteral("LOCALAPPDATA"), QDir::toNativeSeparators(LegacyConfig()));
#else
        env.insert(QStringLiteral("HOME"), Dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Config());
        env.insert(QStringLiteral("XDG_DATA_HOME"), Data());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), Dir.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
#endif
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A first start on a Japanese system, unless the test says otherwise.
        if (!env.contains(QStringLiteral("KORVANTIS_SYSTEM_LOCALE")))
            env.insert(QStringLiteral("KORVANTIS_SYSTEM_LOCALE"), QStringLiteral("ja_JP"));
        return env;
    }

    QProcess* Start(const QStringList& args) const { return Start(args, Environment()); }

    // A game of any environment, started in `workingFolder` when given.
    static QProcess* Start(const QStringList& args, const QProcessEnvironment& env, const QString& workingFolder = {})
    {
        auto* probe = new QProcess;
        probe->setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            probe->setWorkingDirectory(workingFolder);
        probe->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Text: on Windows the lines end in CR LF.
        probe->start(QStringLiteral(KORVANTIS_PERSIST_PROBE), args, QIODevice::ReadWrite | QIODevice::Text);
        return probe;
    }

    // Runs one game to its end; its output lines. A game that hangs is
    // killed and fails the test.
    QStringList Run(const QStringList& args) const { return Run(args, Environment()); }

    static QStringList Run(const QStringList& args, const QProcessEnvironment& env, const QString& workingFolder = {})
    {
        std::unique_ptr<QProcess> probe(Start(args, env, workingFolder));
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

// The messages a game showed, and how it ended when that was no normal end.
inline QStringList ProbeMessages(const QStringList& lines)
{
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("message: ")) || line == QLatin1String("hung")
            || line.startsWith(QLatin1String("exit ")))
            found << line;
    return found;
}

// The value a game printed as "key=value"; "(missing)" when it printed none.
inline QString ProbeValue(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines)
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return QStringLiteral("(missing)");
}

inline void WriteProbeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The settings file as a hostile hand may leave it: bad lines, garbage, huge
// files, extreme values, duplicate keys, a byte order mark, CR LF line ends.
// One real game starts on it and begins a campaign; a second one reads what
// the first left. Every line that can be read is kept; a file with anything
// that cannot is set aside whole, the player told once; no record ever
// comes back smaller than the file held.
#include "support/filebytes.h"
#include "support/probehome.h"

#include <QDir>
#include <QTest>

namespace {

const QString SetAsideMessage = QStringLiteral("message: 設定と戦績のファイルに読めないところがありました。");

QStringList SetAsideFiles(const ProbeHome& home)
{
    return QDir(QFileInfo(home.SettingsFile()).path())
        .entryList({QStringLiteral("settings-unreadable-*.ini")}, QDir::Files | QDir::Hidden);
}

// Bytes as written, NULs included.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

QByteArray Garbage(int size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    void hostileFilesKeepWhatCanBeRead_data();
    void hostileFilesKeepWhatCanBeRead();
};

void SettingsFileTest::hostileFilesKeepWhatCanBeRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("setAside");
    // As the second game reads them, after the first began a campaign of 魏.
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("volume"); // 3 is the default
    QTest::addColumn<QString>("pace");   // 0 is the default

    const QByteArray records = "[records]\nstarted0=7\nstarted1=2\n[sound]\nvolume=1\n[battle]\npace=2\n";
    QTest::newRow("a line without an equals sign")
        << QByteArray("[records]\nstarted0=7\nthis line has no equals sign\nstarted1=2\n[sound]\nvolume=1\n[battle]\npace=2\n")
        << true << "8,2,0" << "1" << "2";
    QTest::newRow("10 MB whose records come first")
        << records + QByteArray(1023, 'x').append('\n').repeated(10 * 1024) << true << "8,2,0" << "1" << "2";
    QTest::newRow("one line of 1 MB after the records")
        << records + "note=" + QByteArray(1 << 20, 'a') + '\n' << true << "8,2,0" << "1" << "2";
    QTest::newRow("binary garbage") << Garbage(4096) << true << "1,0,0" << "3" << "0";
    QTest::newRow("garbage between the records")
        << Bytes("[records]\nstarted0=7\n\x00\xff\xfe\x89PNG\r\n\x1a\n\x00\x00\n[sound]\nvolume=1\n") << true
        << "8,0,0" << "1" << "0";
    QTest::newRow("a value that is no UTF-8")
        << QByteArray("[records]\nstarted0=7\n[general]\nlanguage=\xff\xfe\n[sound]\nvolume=1\n") << true << "8,0,0"
        << "1" << "0";
    QTest::newRow("a NUL in a value") << Bytes("[records]\nstarted0=7\n[sound]\nvolume=1\0\n[battle]\npace=2\n")
                                      << true << "8,0,0" << "3" << "2";
    // The lines under a group that cannot be read belong to no known group.
    QTest::newRow("a group name that is no UTF-8")
        << QByteArray("[records]\nstarted0=7\n[sou\xffnd]\nvolume=1\n[battle]\npace=2\n") << true << "8,0,0" << "3"
        << "2";
    QTest::newRow("cut short") << QByteArray("[records]\nstarted0=7\nstarted1=2\nfal") << true << "8,2,0" << "3" << "0";
    // The game never writes a key twice: the first is kept, the file set aside.
    QTest::newRow("duplicate keys") << QByteArray("[records]\nstarted0=9\nstarted0=3\nstarted1=2\nstarted1=5\n") << true
                                    << "10,2,0" << "3" << "0";
    // Values that read, but out of range: a count too large for the records
    // is the most they keep; anything else out of range is the default.
    QTest::newRow("extreme values")
        << QByteArray("[records]\nstarted0=99999999999999999999\nstarted1=-4\nstarted2=+5\n[sound]\nvolume=-2147483649\n"
                      "[battle]\npace=2147483647\n")
        << false << "1073741823,0,5" << "3" << "0";
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[records]\nstarted0=7\n[sound]\nvolume=1\n") << false
                                     << "8,0,0" << "1" << "0";
    QTest::newRow("CR LF") << QByteArray("[records]\r\nstarted0=7\r\n[sound]\r\nvolume=1\r\n[battle]\r\npace=2\r\n") << false
                           << "8,0,0" << "1" << "2";
    QTest::newRow("comments and blank lines") << QByteArray("; kept by hand\n# too\n\n[records]\n\n  started0 = 7  \n")
                                              << false << "8,0,0" << "3" << "0";
    QTest::newRow("empty") << QByteArray() << false << "1,0,0" << "3" << "0";
}

void SettingsFileTest::hostileFilesKeepWhatCanBeRead()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, setAside);
    QFETCH(QString, started);
    QFETCH(QString, volume);
    QFETCH(QString, pace);
    ProbeHome home;
    WriteProbeFile(home.SettingsFile(), content);

    // The first game starts on the file and begins a campaign of 魏.
    const QStringList first = home.Run({QStringLiteral("title"), QStringLiteral("records"), QStringLiteral("1")});
    const QStringList messages = ProbeMessages(first);
    const QStringList aside = SetAsideFiles(home);
    if (setAside) {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(SetAsideMessage), qPrintable(messages[0]));
        QCOMPARE(aside.size(), 1);
        QVERIFY2(messages[0].contains(aside[0]), qPrintable(messages[0]));
        // Byte for byte as it was: nothing of it is lost.
        QCOMPARE(FileBytes(QFileInfo(home.SettingsFile()).dir().filePath(aside[0])), content);
    } else {
        QCOMPARE(messages, QStringList());
        QCOMPARE(aside, QStringList());
    }

    // A second game reads what the first kept, and has nothing to tell.
    const QStringList second = home.Run({QStringLiteral("title"), QStringLiteral("state")});
    QCOMPARE(ProbeMessages(second), QStringList());
    QCOMPARE(ProbeValue(second, QStringLiteral("started")), started);
    QCOMPARE(ProbeValue(second, QStringLiteral("volume")), volume);
    QCOMPARE(ProbeValue(second, QStringLiteral("pace")), pace);
    QCOMPARE(SetAsideFiles(home).size(), aside.size());
}

QTEST_MAIN(SettingsFileTest)
#include "test_settings_file.moc"

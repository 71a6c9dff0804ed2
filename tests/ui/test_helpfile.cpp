#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/helpfile.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

QByteArray Page(const QByteArray& head, const QByteArray& body)
{
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

// A short page padded with a comment to exactly `bytes`.
QByteArray Sized(qint64 bytes)
{
    const QByteArray head = "<html><body><p>本文</p><!--", tail = "--></body></html>";
    return head + QByteArray(bytes - head.size() - tail.size(), 'a') + tail;
}

QByteArray Paragraphs(qint64 bytes)
{
    const QByteArray paragraph = "<p>ヘルプの本文です。</p>\n";
    return Page({}, paragraph.repeated(static_cast<int>(bytes / paragraph.size()) + 1));
}

// Opens the help through the main window's menu with `content` as the help
// file. Returns the error box's text, or an empty string when the viewer
// opened; `shown` gets the viewer's text.
QString OpenHelp(const QByteArray& content, QString* shown = nullptr)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Korvantis.hlp")));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the help file");
    file.close();

    const QString gameFolder = ApplicationFolder();
    SetApplicationFolder(dir.path());
    ModalDriver driver;
    QString error;
    driver.Expect(AcceptMessageBox(QStringLiteral("HelpErrorBox"), error));
    Form1->Contents1->trigger();
    SetApplicationFolder(gameFolder);

    auto* viewer = Form1->findChild<QWidget*>(QStringLiteral("HelpViewer"));
    if (viewer && viewer->isVisible()) {
        if (shown)
            *shown = Child<QTextBrowser>(viewer, QStringLiteral("HelpBrowser"))->toPlainText();
        viewer->close();
    }
    return error;
}

} // namespace

class HelpFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }

    void FilesTooLargeOrTooDeepAreRefusedWithTheUsualError_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused");
        const QByteArray div = "<div>";
        QTest::newRow("6 MB") << Paragraphs(6'000'000) << true;
        QTest::newRow("one byte over the size limit") << Sized(MaxHelpFileBytes + 1) << true;
        QTest::newRow("at the size limit") << Sized(MaxHelpFileBytes) << false;
        QTest::newRow("200000 nested divs") << div.repeated(200'000) << true;
        QTest::newRow("nesting one past the limit") << Page({}, div.repeated(MaxHelpNesting + 1)) << true;
        QTest::newRow("nesting at the limit") << Page({}, div.repeated(MaxHelpNesting) + "本文") << false;
        const QByteArray table = "<table><tr><td>", cell = "<td>魏</td>";
        QTest::newRow("tables nested one past the limit")
            << Page({}, table.repeated(MaxHelpTableNesting + 1) + "本文") << true;
        QTest::newRow("tables nested at the limit") << Page({}, table.repeated(MaxHelpTableNesting) + "本文") << false;
        const QByteArray rows = "<table>" + ("<tr>" + cell.repeated(5)).repeated(MaxHelpTableCells / 5);
        QTest::newRow("one cell past the limit") << Page({}, rows + "<tr>" + cell) << true;
        QTest::newRow("cells at the limit") << Page({}, rows) << false;
        QTest::newRow("many unclosed paragraphs and breaks")
            << Page({}, QByteArray("<p>本文<br><img src=\"x.png\">").repeated(5000)) << false;
        QTest::newRow("many closed divs, one after another")
            << Page({}, QByteArray("<div>本文</div><!-- <div> -->").repeated(5000)) << false;
    }

    void FilesTooLargeOrTooDeepAreRefusedWithTheUsualError()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        GameFixture game;
        Form1->show();
        const QString error = OpenHelp(content);
        if (refused)
            QCOMPARE(error, QStringLiteral("ヘルプファイル \"Korvantis.hlp\" を開けません。"));
        else
            QVERIFY2(error.isEmpty(), qPrintable(error));
        auto* viewer = Form1->findChild<QWidget*>(QStringLiteral("HelpViewer"));
        QVERIFY(viewer);
        QVERIFY(!viewer->isVisible());
    }

    void TextIsReadInTheCharacterSetTheFileDeclares_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // 目次ヘルプ in Shift_JIS, then ﾍﾙﾌﾟ in half-width katakana.
        const QByteArray shiftJis = "\x96\xda\x8e\x9f\x83\x77\x83\x8b\x83\x76 \xcd\xd9\xcc\xdf";
        const QString japanese = QStringLiteral("目次ヘルプ ﾍﾙﾌﾟ");
        QTest::newRow("meta charset Shift_JIS") << Page("<meta charset=\"Shift_JIS\">", shiftJis) << japanese;
        QTest::newRow("http-equiv shift_jis")
            << Page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">", shiftJis)
            << japanese;
        QTest::newRow("meta charset windows-1252")
            << Page("<meta charset=windows-1252>", "caf\xe9 \x93quoted\x94") << QStringLiteral("café “quoted”");
        QTest::newRow("meta charset utf-8") << Page("<meta charset=\"utf-8\">", "目次ヘルプ ﾍﾙﾌﾟ") << japanese;
        QTest::newRow("no declaration is UTF-8") << Page({}, "目次ヘルプ ﾍﾙﾌﾟ") << japanese;
    }

    void TextIsReadInTheCharacterSetTheFileDeclares()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        GameFixture game;
        Form1->show();
        QString shown;
        const QString error = OpenHelp(content, &shown);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(shown.trimmed(), expected);
    }
};

QTEST_MAIN(HelpFileTest)
#include "test_helpfile.moc"

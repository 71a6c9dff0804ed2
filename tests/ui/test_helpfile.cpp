/*
 * Checks which help files and which resources inside them the viewer accepts, and how it decodes
 * their text. Tests build a page as raw bytes, put it into a temporary folder as Korvantis.hlp and
 * open it through the main window's menu. OpenHelpIn does the opening: it points the application
 * folder at the temporary one for the length of the menu call and reports either the error box's
 * text or the viewer's. An empty error string therefore stands for success. The limits come from
 * the program's own constants, so the rows at and just past a limit move along with it.
 */
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/helpfile.h"
#include "platform/htmltext.h"
#include "platform/random.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Both parts go in byte for byte, so text in another character set and tags left open reach the
// viewer as the test wrote them.
QByteArray Page(const QByteArray& head, const QByteArray& body)
{
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

// A short page padded with a comment to exactly `bytes`.
QByteArray Sized(qint64 bytes)
{
    // The fixed parts take 29 and 17 bytes in UTF-8, so a size of 1000 is padded with 954 letters.
    // The size asked for must be at least 46. As the padding sits in a comment, it does not count
    // as an overlong word.
    const QByteArray head = "<html><body><p>本文</p><!--", tail = "--></body></html>";
    return head + QByteArray(bytes - head.size() - tail.size(), 'a') + tail;
}

QByteArray Paragraphs(qint64 bytes)
{
    // The division rounds down and the 1 added makes up for it, so the result never falls short: a
    // paragraph has 35 bytes, and 6,000,000 asked for gives 171,429 paragraphs, or 6,000,015
    // bytes, before the page around them.
    const QByteArray paragraph = "<p>ヘルプの本文です。</p>\n";
    return Page({}, paragraph.repeated(static_cast<int>(bytes / paragraph.size()) + 1));
}

// Opens the help through the main window's menu with `content` as the help
// file. Returns the error box's text, or an empty string when the viewer
// opened; `shown` gets the viewer's text.
QString OpenHelpIn(const QString& folder, QString* shown = nullptr, QTextBrowser** browser = nullptr);

QString OpenHelp(const QByteArray& content, QString* shown = nullptr)
{
    // Deletes the folder on return, which is late enough: without a browser argument OpenHelpIn
    // has closed the viewer by then.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Korvantis.hlp")));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the help file");
    // Flushes the buffered bytes to disk; the viewer opens the file by its path and could
    // otherwise read a short one.
    file.close();
    return OpenHelpIn(dir.path(), shown);
}

#ifdef Q_OS_UNIX
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
#endif

// The help file in `folder`, opened from the main window's menu. With
// `browser`, the viewer stays open for the caller to look into.
QString OpenHelpIn(const QString& folder, QString* shown, QTextBrowser** browser)
{
    // The application folder is shared by the whole program, so the old one is kept and put back
    // straight after the menu call.
    const QString gameFolder = ApplicationFolder();
    SetApplicationFolder(folder);
    ModalDriver driver;
    QString error;
    // Set up before the trigger because the box would come up during it. If the file opens, no box
    // appears and the error stays empty.
    driver.Expect(AcceptMessageBox(QStringLiteral("HelpErrorBox"), error));
    Form1->Contents1->trigger();
    SetApplicationFolder(gameFolder);

    auto* viewer = Form1->findChild<QWidget*>(QStringLiteral("HelpViewer"));
    if (viewer && viewer->isVisible()) {
        if (shown)
            *shown = Child<QTextBrowser>(viewer, QStringLiteral("HelpBrowser"))->toPlainText();
        // With a browser argument the caller takes over closing the window; otherwise it is closed
        // here so that the next opening starts hidden.
        if (browser)
            *browser = Child<QTextBrowser>(viewer, QStringLiteral("HelpBrowser"));
        else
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
        // Only 1,000,000 bytes, and without the html and body tags that Page() would add.
        QTest::newRow("200000 nested divs") << div.repeated(200'000) << true;
        QTest::newRow("nesting one past the limit") << Page({}, div.repeated(MaxHelpNesting + 1)) << true;
        // The html and body tags around the divs do not use up the limit, or this row would be
        // refused.
        QTest::newRow("nesting at the limit") << Page({}, div.repeated(MaxHelpNesting) + "本文") << false;
        const QByteArray table = "<table><tr><td>", cell = "<td>魏</td>";
        QTest::newRow("tables nested one past the limit")
            << Page({}, table.repeated(MaxHelpTableNesting + 1) + "本文") << true;
        QTest::newRow("tables nested at the limit") << Page({}, table.repeated(MaxHelpTableNesting) + "本文") << false;
        // Five cells a row reach the limit exactly only if it is a multiple of 5: a limit of 1000
        // would give 200 rows, but 1003 would also give 1000 cells, and the row with one more
        // would no longer be past it.
        const QByteArray rows = "<table>" + ("<tr>" + cell.repeated(5)).repeated(MaxHelpTableCells / 5);
        QTest::newRow("one cell past the limit") << Page({}, rows + "<tr>" + cell) << true;
        QTest::newRow("cells at the limit") << Page({}, rows) << false;
        // In HTML a new paragraph ends the one before, and br and img have no end tag, so 5000
        // rounds must not count as 5000 levels.
        QTest::newRow("many unclosed paragraphs and breaks")
            << Page({}, QByteArray("<p>本文<br><img src=\"x.png\">").repeated(5000)) << false;
        // The comment holds an opening div. Counting tags inside comments would add a level each
        // round, 5000 by the end.
        QTest::newRow("many closed divs, one after another")
            << Page({}, QByteArray("<div>本文</div><!-- <div> -->").repeated(5000)) << false;
        // Words without a place to break take the layout a time that grows
        // with their square; tags inside a word do not break it.
        const QByteArray word(MaxHelpWordLength, 'a');
        QTest::newRow("a word at the length limit") << Page({}, "<p>" + word + " " + word + "</p>") << false;
        QTest::newRow("a word one past the length limit") << Page({}, "<p>" + word + "a</p>") << true;
        QTest::newRow("a long word split by tags") << Page({}, "<p>" + word + "<b>a</b></p>") << true;
        // The tags around the word take 46 bytes, so the file stays 54 below the size limit and
        // only the word's length can refuse it.
        QTest::newRow("a 1 MB word") << Page({}, "<p>" + QByteArray(MaxHelpFileBytes - 100, 'a') + "</p>") << true;
        // Each repeat is 6 bytes and the count divides by 7, which leaves a seventh of the size
        // limit for the tags. Lines may break between these characters, so the run is not one long
        // word.
        QTest::newRow("Japanese text without spaces, 1 MB")
            << Page({}, "<p>" + QByteArray("本文").repeated(static_cast<int>(MaxHelpFileBytes / 7)) + "</p>") << false;
        QTest::newRow("a long word in a comment") << Page("<style>p { }</style>", "<!--" + word + word + "--><p>本文</p>") << false;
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
        // The viewer has to exist after a refusal too. It is hidden either way: never shown, or
        // closed again by OpenHelpIn.
        QVERIFY(viewer);
        QVERIFY(!viewer->isVisible());
    }

#ifdef Q_OS_UNIX
    // Opening a FIFO waits for a writer that never comes.
    void HelpFileThatIsNoRegularFileIsRefusedAtOnce()
    {
        GameFixture game;
        Form1->show();
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Korvantis.hlp"))).constData(), 0600), 0);
        QCOMPARE(OpenHelpIn(dir.path()), QStringLiteral("ヘルプファイル \"Korvantis.hlp\" を開けません。"));
        // The FIFO must go first, as mkdir fails on a name already taken. The second round offers
        // a folder under the help file's name.
        QVERIFY(QDir(dir.path()).remove(QStringLiteral("Korvantis.hlp")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Korvantis.hlp")));
        QCOMPARE(OpenHelpIn(dir.path()), QStringLiteral("ヘルプファイル \"Korvantis.hlp\" を開けません。"));
    }

    void OnlyRegularFilesInTheHelpFolderAreLoaded_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("a picture beside the help file") << QStringLiteral("small.png") << true;
        QTest::newRow("a picture in a folder below") << QStringLiteral("pictures/small.png") << true;
        QTest::newRow("a picture outside the folder") << QStringLiteral("../outside.png") << false;
        // The temporary folder's path is not known while the rows are made; the test exchanges
        // this word for the absolute path.
        QTest::newRow("an absolute path outside") << QStringLiteral("OUTSIDE") << false;
        QTest::newRow("a link out of the folder") << QStringLiteral("link.png") << false;
        QTest::newRow("a FIFO") << QStringLiteral("pipe.png") << false;
        QTest::newRow("a folder") << QStringLiteral("pictures") << false;
        QTest::newRow("a picture over the size limit") << QStringLiteral("large.png") << false;
        QTest::newRow("a picture over the pixel limit") << QStringLiteral("wide.png") << false;
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << false;
        QTest::newRow("file:///dev/zero") << QStringLiteral("file:///dev/zero") << false;
    }

    void OnlyRegularFilesInTheHelpFolderAreLoaded()
    {
        QFETCH(QString, reference);
        QFETCH(bool, loaded);
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("help"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/pictures")));
        QImage small(4, 4, QImage::Format_RGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(folder + QStringLiteral("/small.png")));
        QVERIFY(small.save(folder + QStringLiteral("/pictures/small.png")));
        QVERIFY(small.save(top.filePath(QStringLiteral("outside.png"))));
        // The link's own path lies inside the folder and only its target outside, so comparing the
        // path as written would let it through.
        QVERIFY(QFile::link(top.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/link.png")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.png")).constData(), 0600), 0);
        // Noise does not compress: the file is as large as its pixels.
        QImage large(1000, 400, QImage::Format_RGB32);
        // A fixed seed gives the same picture on each run. At three bytes a pixel, 1000 x 400 is
        // about 1.2 million bytes of noise.
        GameRandom noise(1);
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                large.setPixel(x, y, static_cast<QRgb>(noise.Draw(1 << 24)));
        QVERIFY(large.save(folder + QStringLiteral("/large.png")));
        QVERIFY(QFileInfo(folder + QStringLiteral("/large.png")).size() > MaxHelpResourceBytes);
        // The reverse case: 20 million pixels of a single value compress to a small file, so the
        // byte limit passes and only the pixel limit can stop it. The size checks after both saves
        // make sure each picture tests the limit meant for it.
        QImage wide(5000, 4000, QImage::Format_Mono);
        wide.fill(0);
        QVERIFY(wide.save(folder + QStringLiteral("/wide.png")));
        QVERIFY(QFileInfo(folder + QStringLiteral("/wide.png")).size() < MaxHelpResourceBytes);
        if (reference == QLatin1String("OUTSIDE"))
            reference = top.filePath(QStringLiteral("outside.png"));
        // The reference stands as style sheet and as picture, so merely opening the page already
        // tries both. A reader that waited on the FIFO or read /dev/zero to its end would hang
        // here.
        WriteFile(folder + QStringLiteral("/Korvantis.hlp"),
                  Page("<link rel=\"stylesheet\" href=\"" + reference.toUtf8() + "\">",
                       "<p>本文</p><img src=\"" + reference.toUtf8() + "\">"));

        GameFixture game;
        Form1->show();
        QTextBrowser* browser = nullptr;
        const QString error = OpenHelpIn(folder, nullptr, &browser);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(browser);
        const QUrl url(reference);
        // By now OpenHelpIn has put the game's folder back, so a relative name such as small.png
        // must still be resolved against the folder the page came from.
        const QVariant image = browser->loadResource(QTextDocument::ImageResource, url);
        QCOMPARE(image.isValid() && !image.value<QImage>().isNull(), loaded);
        // A picture is text to a style sheet; the limits on size stay.
        const QVariant sheet = browser->loadResource(QTextDocument::StyleSheetResource, url);
        // wide.png is the one row where the two answers differ: it is within the byte limit, and
        // pixels mean nothing to a style sheet.
        QCOMPARE(!sheet.toString().isEmpty(), loaded || reference.endsWith(QLatin1String("wide.png")));
        browser->window()->close();
    }
#endif

    void TextIsReadInTheCharacterSetTheFileDeclares_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // 目次ヘルプ in Shift_JIS, then ﾍﾙﾌﾟ in half-width katakana.
        const QByteArray shiftJis = "\x96\xda\x8e\x9f\x83\x77\x83\x8b\x83\x76 \xcd\xd9\xcc\xdf";
        const QString japanese = QStringLiteral("目次ヘルプ ﾍﾙﾌﾟ");
        // Mixes widths: the first five characters take two bytes each, the half-width ones a
        // single byte.
        QTest::newRow("meta charset Shift_JIS") << Page("<meta charset=\"Shift_JIS\">", shiftJis) << japanese;
        QTest::newRow("http-equiv shift_jis")
            << Page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">", shiftJis)
            << japanese;
        // Bytes 0x93 and 0x94 are curly quotes in windows-1252 but control codes in ISO 8859-1, so
        // the two sets cannot be confused unnoticed. The charset also stands without quotation
        // marks.
        QTest::newRow("meta charset windows-1252")
            << Page("<meta charset=windows-1252>", "caf\xe9 \x93quoted\x94") << QStringLiteral("café “quoted”");
        QTest::newRow("meta charset utf-8") << Page("<meta charset=\"utf-8\">", "目次ヘルプ ﾍﾙﾌﾟ") << japanese;
        // Windows' own Shift_JIS: backslash and tilde stay ASCII, 0x8160 is the full-width tilde.
        QTest::newRow("Shift_JIS as Windows writes it")
            << Page("<meta charset=\"Shift_JIS\">", "C:\\~ \x81\x60") << QStringLiteral("C:\\~ ～");
        QTest::newRow("meta charset EUC-JP")
            << Page("<meta charset=\"EUC-JP\">", "\xcc\xdc\xbc\xa1\xa5\xd8\xa5\xeb\xa5\xd7") << QStringLiteral("目次ヘルプ");
        QTest::newRow("unknown charset is UTF-8") << Page("<meta charset=\"x-made-up\">", "目次ヘルプ") << QStringLiteral("目次ヘルプ");
        // A name from the file must not be followed as a path; it ends in the same fallback as an
        // unknown one.
        QTest::newRow("charset that is a path is UTF-8")
            << Page("<meta charset=\"../../tmp/CP932\">", "目次ヘルプ") << QStringLiteral("目次ヘルプ");
        QTest::newRow("no declaration is UTF-8") << Page({}, "目次ヘルプ ﾍﾙﾌﾟ") << japanese;
    }

    // A byte the declared set does not know costs that character, not the rest of the page.
    void UndecodableBytesLeaveTheRestOfThePage()
    {
        // In the first page 0xff starts no Shift_JIS character. In the second the last 0x83 is a
        // lead byte followed by the "<" of the closing body tag, which cannot be its second half;
        // a decoder that swallowed both would damage the tag.
        const QByteArray pages[] = {
            Page("<meta charset=\"shift_jis\">", "\x96\xda\x8e\x9f\xff\x83\x77\x83\x8b\x83\x76"),
            // A character cut off by the end of the text, just before its markup.
            Page("<meta charset=\"shift_jis\">", "\x96\xda\x8e\x9f\x83\x77\x83\x8b\x83\x76\x83"),
        };
        for (const QByteArray& page : pages) {
            // Decoded directly, without the viewer, because its plain text would no longer show
            // whether the tags survived.
            const QString text = DecodeHtmlText(page);
            QVERIFY2(text.contains(QStringLiteral("<body>目次")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("ヘルプ")), qPrintable(text));
            QVERIFY2(text.endsWith(QLatin1String("</body></html>")), qPrintable(text));
        }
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

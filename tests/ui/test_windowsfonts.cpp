// The fonts the Windows package cuts down to the game's characters hold
// every character their languages show: each translated text, the manual
// and the languages' own names.
#include "platform/languages.h"
#include "support/gamefixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace {

QString Folder()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/");
#else
    return QStringLiteral(KORVANTIS_BINARY_DIR "/tests/font-subsets/");
#endif
}

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every character a language's player sees: its translations and manual.
QSet<char32_t> CharactersShown(const TLanguageRow& row)
{
    QString text = QTextDocumentFragment::fromHtml(Read(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/") + row.Manual)).toPlainText();
    QXmlStreamReader xml(Read(QStringLiteral(KORVANTIS_SOURCE_DIR "/translations/") + row.Translation));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement
            && (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform")))
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    for (const TLanguageRow& other : LanguageTable())
        text += other.OwnName;
    QSet<char32_t> characters;
    for (const char32_t c : text.toUcs4())
        if (c > 0x20 && QChar::isPrint(c) && c != QChar::ObjectReplacementCharacter) // a picture, not a glyph
            characters.insert(c);
    return characters;
}

} // namespace

class WindowsFontsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }
    void cutFacesHoldEveryCharacterShown();
};

void WindowsFontsTest::cutFacesHoldEveryCharacterShown()
{
    int checked = 0;
    QStringList missing;
    for (const TLanguageRow& row : LanguageTable()) {
        for (const QString& entry : row.Fonts.WindowsFiles) {
            if (!entry.contains(QLatin1Char('#')))
                continue;
            const QString path = Folder() + BundledFontName(entry);
            const QRawFont font(path, 16);
            QVERIFY2(font.isValid(), qPrintable(path));
            // Named as the language table names the face.
            QCOMPARE(font.familyName(), entry.section(QLatin1Char('#'), 1));
            QString lacks;
            for (const char32_t c : CharactersShown(row))
                if (!font.supportsCharacter(c))
                    lacks += QString::fromUcs4(&c, 1);
            if (!lacks.isEmpty())
                missing << BundledFontName(entry) + QStringLiteral(" lacks ") + lacks;
            // Cut down: far smaller than the collection it comes from.
            QVERIFY(QFile(path).size() < 4 * 1024 * 1024);
            ++checked;
        }
    }
    if (checked == 0)
        QSKIP("no language's Windows fonts are cut out of a collection");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(WindowsFontsTest)
#include "test_windowsfonts.moc"

// The eight special cards show their name in the player's language: the
// faces tools/artgen draws for each language of the table, and in Japanese
// the game's own pictures, unchanged.
#include "battle/frmbtl.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/helpfile.h"
#include "platform/language.h"
#include "platform/languages.h"
#include "platform/random.h"
#include "presentation/effectbox.h"
#include "presentation/imgfrm.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

const char* const CardNames[] = {"天命", "勅命", "討伐", "逆賊", "伏兵", "火計", "一騎討", "天子奉戴"};
const char* const SpecialCards[] = {"cardtenmei", "cardchokumei", "cardtoubatu", "cardgyakuzoku",
                                    "cardhukuhei", "cardkakei",  "cardikkiuchi", "cardtensi"};

QImage Picture(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_RGB32); }

QImage Stored(const QString& resource) { return QImage(resource).convertToFormat(QImage::Format_RGB32); }

QString JapaneseFace(int kind) { return QStringLiteral(":/pictures/%1.bmp").arg(QLatin1String(SpecialCards[kind - 10])); }

QString FaceOf(const QString& code, int kind)
{
    return code == Language::Japanese.Code()
               ? JapaneseFace(kind)
               : QStringLiteral(":/pictures/%1/%2.bmp").arg(code, QLatin1String(SpecialCards[kind - 10]));
}

// 夏侯惇 for 魏, the player, draws a special card at his first step and stops
// at once; the card's picture as the battle window first shows it.
QImage FirstSpecialCardShown(int s)
{
    Game().FreeKokka();
    Game().CreateKokka();
    Game().PlayerKokka = 0;
    Army army1{Game().Kokka[0]->Bushou[1]};
    Army army2{Game().Kokka[1]->Bushou[1]};
    QImage shown;
    FrmBtl->Efct1->OnStartEffect = [&shown](TEffectBox*, TEffect) {
        if (shown.isNull() && !FrmBtl->card11->pixmap().isNull())
            shown = Picture(FrmBtl->card11->pixmap());
    };
    ModalDriver driver;
    driver.SetFallback([](QWidget* modal) -> std::function<void()> {
        if (modal != FrmBtl || !FrmBtl->shutujin->isEnabled())
            return {};
        return [] { FrmBtl->shutujin->click(); };
    });
    // Luck 2 5 9 against 周瑜's 1 2 3 4; the first card is the special one
    // (its number card, if any, is a 1), then neither side draws again.
    Rng().Script({1, 4, 8, 0, 1, 2, 3, 0, 1, 90, s - 1, 0, 0, 0});
    FrmBtl->StartBattle(0, 1, army1, army2);
    FrmBtl->Efct1->OnStartEffect = nullptr;
    Rng().ClearScript();
    return shown;
}

} // namespace

class CardFacesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }
    void cleanup() { ApplyLanguage(Language::Japanese); }

    void japaneseCardsAreTheGamesOwnPictures();
    void everyLanguageHasItsOwnFaceOfEveryCard();
    void theBattleShowsTheFaceOfTheLanguage_data();
    void theBattleShowsTheFaceOfTheLanguage();
    void everyManualShowsTheCardsAsTheyLook();
    void manualsReachNoOtherResource();
};

void CardFacesTest::japaneseCardsAreTheGamesOwnPictures()
{
    // The Japanese pictures are the game's own, byte for byte.
    GameFixture game;
    for (int kind = 10; kind <= 17; ++kind) {
        QFile file(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/pictures/%1.bmp").arg(QLatin1String(SpecialCards[kind - 10])));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QFile stored(JapaneseFace(kind));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), file.readAll());
        QCOMPARE(Picture(imgfrm->CardPicture(kind)), Stored(JapaneseFace(kind)));
        QCOMPARE(Picture(imgfrm->CardPicture(kind, Language::Japanese.Code())), Stored(JapaneseFace(kind)));
    }
    // Number cards have no words: one picture in every language.
    for (const TLanguageRow& row : LanguageTable())
        QCOMPARE(Picture(imgfrm->CardPicture(5, row.Code)), Picture(imgfrm->CardPicture(5)));
}

void CardFacesTest::everyLanguageHasItsOwnFaceOfEveryCard()
{
    GameFixture game;
    for (int kind = 10; kind <= 17; ++kind) {
        QHash<QByteArray, QString> seen; // a face's pixels -> the name it shows
        for (const TLanguageRow& row : LanguageTable()) {
            const QImage face = Picture(imgfrm->CardPicture(kind, row.Code));
            QVERIFY2(QFile::exists(FaceOf(row.Code, kind)), qPrintable(FaceOf(row.Code, kind)));
            QCOMPARE(face, Stored(FaceOf(row.Code, kind)));
            QCOMPARE(face.size(), QSize(80, 100));
            // Two languages share a face only where the card has one name
            // in both (天命 in both Chinese scripts).
            ApplyLanguage(Language(row.Code));
            const QString name = QCoreApplication::translate("BattleTexts", CardNames[kind - 10]);
            const QByteArray pixels(reinterpret_cast<const char*>(face.constBits()), face.sizeInBytes());
            QVERIFY2(seen.value(pixels, name) == name, qPrintable(row.Code + QLatin1Char(' ') + name));
            seen.insert(pixels, name);
        }
    }
}

void CardFacesTest::theBattleShowsTheFaceOfTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("kind");
    for (const TLanguageRow& row : LanguageTable()) {
        const QByteArray code = row.Code.toLatin1();
        QTest::newRow((code + " 天命").constData()) << row.Code << 1 << 10;
        QTest::newRow((code + " 火計").constData()) << row.Code << 80 << 15;
        QTest::newRow((code + " 天子奉戴").constData()) << row.Code << 100 << 17;
    }
}

void CardFacesTest::theBattleShowsTheFaceOfTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(int, s);
    QFETCH(int, kind);
    GameFixture game(1, 1000.0);
    ApplyLanguage(Language(code));
    const QImage shown = FirstSpecialCardShown(s);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, Stored(FaceOf(code, kind)));
    if (code != Language::Japanese.Code())
        QVERIFY(shown != Stored(JapaneseFace(kind)));
}

// The card table of each manual shows the eight cards as the battle does in
// that language, through the help viewer's own reading of pictures.
void CardFacesTest::everyManualShowsTheCardsAsTheyLook()
{
    for (const TLanguageRow& row : LanguageTable()) {
        QFile manual(ApplicationFolder() + row.Manual);
        QVERIFY2(manual.open(QIODevice::ReadOnly), qPrintable(manual.fileName()));
        const QString html = QString::fromUtf8(manual.readAll());
        QStringList shown;
        for (const auto& match : QRegularExpression(QStringLiteral("<img src=\"(qrc:[^\"]+)\"")).globalMatch(html))
            shown << match.captured(1);
        QCOMPARE(shown.size(), 8);
        for (int kind = 10; kind < 18; ++kind) {
            const QString source = shown[kind - 10];
            QCOMPARE(QStringLiteral(":") + QUrl(source).path(), FaceOf(row.Code, kind));
            const std::optional<QByteArray> bytes = ReadHelpResource(ApplicationFolder(), QUrl(source));
            QVERIFY2(bytes, qPrintable(source));
            QCOMPARE(QImage::fromData(*bytes).convertToFormat(QImage::Format_RGB32), Stored(FaceOf(row.Code, kind)));
        }
    }
}

void CardFacesTest::manualsReachNoOtherResource()
{
    for (const char* url : {"qrc:/translations/korvantis_en.qm", "qrc:/pictures/../translations/korvantis_en.qm",
                            "qrc:/pictures/nothing.bmp", "qrc:/languages.json"})
        QVERIFY2(!ReadHelpResource(ApplicationFolder(), QUrl(QString::fromLatin1(url))), url);
}

QTEST_MAIN(CardFacesTest)
#include "test_cardfaces.moc"


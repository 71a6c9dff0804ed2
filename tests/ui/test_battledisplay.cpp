// What the battle window shows of a duel, with the draws scripted: luck
// labels and their highlight, card slots, the card effects, the outcome
// panels and the loser's portrait.
#include "battle/frmbtl.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/random.h"
#include "presentation/effectbox.h"
#include "presentation/imgfrm.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The colour a label is painted with at its corner.
QColor PaintedBackground(QWidget* w)
{
    return QColor(w->grab().toImage().pixel(1, 1));
}

bool AllBlack(const QPixmap& picture)
{
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return !image.isNull();
}

bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    return a.toImage().convertToFormat(QImage::Format_RGB32) == b.toImage().convertToFormat(QImage::Format_RGB32);
}

// Frames drawn per effect on one box, in order: "10:8" is CenterStretch with 8 frames.
struct EffectLog {
    QStringList Effects;
    void Watch(TEffectBox* box)
    {
        box->OnStartEffect = [this](TEffectBox*, TEffect effect) { Effects << QString::number(static_cast<int>(effect)) + QStringLiteral(":0"); };
        box->OnDrawing = [this](TEffectBox*, TEffect, bool&) {
            const QStringList parts = Effects.last().split(QLatin1Char(':'));
            Effects.last() = parts[0] + QLatin1Char(':') + QString::number(parts[1].toInt() + 1);
        };
    }
};

// A one-duel battle of 夏侯惇 (level 3) for 魏, the player, against 周瑜
// (level 4) for 呉. The player presses 布陣 `extraSteps` times, then 出陣.
void PlayOneDuel(const std::vector<int>& draws, int extraSteps, TCard* general1 = nullptr)
{
    Game().FreeKokka();
    Game().CreateKokka();
    Game().PlayerKokka = 0;
    Army army1{Game().Kokka[0]->Bushou[1]};
    if (general1)
        army1 = {CardPtr(general1)};
    Army army2{Game().Kokka[1]->Bushou[1]};
    ModalDriver driver;
    int steps = 0;
    driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
        if (modal != FrmBtl || !FrmBtl->hujin->isEnabled())
            return {};
        QPushButton* button = steps++ < extraSteps ? FrmBtl->hujin : FrmBtl->shutujin;
        return [button] { button->click(); };
    });
    Rng().Script(draws);
    FrmBtl->StartBattle(0, 1, army1, army2);
    QCOMPARE(Rng().ScriptLeft(), 0u);
}

// 周瑜's luck 1 2 3 4 and 2 troops; his one step a number card 1, then he stops.
const std::vector<int> Side2Setup{0, 1, 2, 3};
const std::vector<int> Side2StepsOnceAndStops{0, 0, 5, 99};

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

class BattleDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void NumberCardHighlightsTheLuckNumberThatGivesTheValue()
    {
        GameFixture game(1, 1000.0);
        EffectLog log1, log2;
        log1.Watch(FrmBtl->Efct1);
        log2.Watch(FrmBtl->Efct2);
        // Luck 2 5 9, troops 2 and 3; card 4: candidates 6, 9, 3.
        PlayOneDuel(Join({{1, 4, 8}, Side2Setup, {0, 1}, {0, 3}, Side2StepsOnceAndStops, {0, 99}}), 0);

        QCOMPARE(FrmBtl->buun11->text(), QStringLiteral("2"));
        QCOMPARE(FrmBtl->buun12->text(), QStringLiteral("5"));
        QCOMPARE(FrmBtl->buun13->text(), QStringLiteral("9"));
        QVERIFY(!FrmBtl->buun14->isVisibleTo(FrmBtl));
        QCOMPARE(PaintedBackground(FrmBtl->buun12), QColor(0, 0, 255));
        QCOMPARE(PaintedBackground(FrmBtl->buun11), QColor(0, 0, 128));
        QCOMPARE(PaintedBackground(FrmBtl->buun13), QColor(0, 0, 128));
        QCOMPARE(FrmBtl->mei1->text(), QStringLiteral("9"));
        QCOMPARE(FrmBtl->mei2->text(), QStringLiteral("5"));
        QVERIFY(SamePicture(FrmBtl->card11->pixmap(), imgfrm->CardPicture(4)));
        QVERIFY(SamePicture(FrmBtl->card21->pixmap(), imgfrm->CardPicture(1)));

        // Each number card opens out of its centre in 8 frames; the loser's
        // portrait flashes 5 times, fades in 16 steps and turns black.
        QCOMPARE(log1.Effects, QStringList{QStringLiteral("10:8")});
        QCOMPARE(log2.Effects, (QStringList{"10:8", "7:5", "1:16"}));
        QVERIFY(AllBlack(FrmBtl->chara2->pixmap()));
        QVERIFY(!AllBlack(FrmBtl->chara1->pixmap()));
        QCOMPARE(FrmBtl->shouhai1->text(), QStringLiteral("勝利"));
        QCOMPARE(FrmBtl->shouhai2->text(), QStringLiteral("討死"));
        QCOMPARE(FrmBtl->vs1->text(), QStringLiteral("2"));
        QCOMPARE(FrmBtl->vs2->text(), QStringLiteral("0"));
        QCOMPARE(FrmBtl->KassenShouhai->text(), QStringLiteral("魏軍勝利!!"));
    }

    void TenmeiOpensFlashesClosesAndLeavesItsNumberCardInTheSameSlot()
    {
        GameFixture game(1, 1000.0);
        EffectLog log1;
        log1.Watch(FrmBtl->Efct1);
        // 天命 (s = 1): luck 2 5 9 gains 1 and 3; its number card is 7,
        // so the value is 9 from the luck number 2.
        PlayOneDuel(Join({{1, 4, 8}, Side2Setup, {0, 1}, {90, 0, 0, 2, 6}, Side2StepsOnceAndStops, {0, 99}}), 0);

        const QStringList luck{FrmBtl->buun11->text(), FrmBtl->buun12->text(), FrmBtl->buun13->text(),
                               FrmBtl->buun14->text(), FrmBtl->buun15->text()};
        QCOMPARE(luck, (QStringList{"2", "5", "9", "1", "3"}));
        QVERIFY(!FrmBtl->buun16->isVisibleTo(FrmBtl));
        QCOMPARE(PaintedBackground(FrmBtl->buun11), QColor(0, 0, 255));
        QCOMPARE(FrmBtl->mei1->text(), QStringLiteral("9"));
        QVERIFY(SamePicture(FrmBtl->card11->pixmap(), imgfrm->CardPicture(7)));
        QVERIFY(FrmBtl->card11->isVisibleTo(FrmBtl));
        QVERIFY(FrmBtl->card12->pixmap().isNull());
        // Opens, flashes five times, closes in ten frames; then the number card opens.
        QCOMPARE(log1.Effects, (QStringList{"10:8", "7:5", "10:10", "10:8"}));
        QCOMPARE(FrmBtl->info1->text(), QStringLiteral("武運＋２"));
        QVERIFY(!FrmBtl->info1->isVisibleTo(FrmBtl));
    }

    void BanesShakeInsteadOfFlashing()
    {
        GameFixture game(1, 1000.0);
        EffectLog log1;
        log1.Watch(FrmBtl->Efct1);
        // 討伐 (s = 26) takes the luck number 2; number card 5 gives 4. 周瑜,
        // ahead with 5 after his card 1, stops; 夏侯惇 loses and is captured.
        PlayOneDuel(Join({{1, 4, 8}, Side2Setup, {0, 1}, {90, 25, 0, 4}, {0, 0, 99}, {0, 99}}), 0);
        QCOMPARE(log1.Effects, (QStringList{"10:8", "8:10", "10:10", "10:8", "7:5", "1:16"}));
        QCOMPARE(FrmBtl->info1->text(), QStringLiteral("武運－１"));
        QCOMPARE(PaintedBackground(FrmBtl->info1), QColor(255, 0, 0));
        QVERIFY(!FrmBtl->buun13->isVisibleTo(FrmBtl));
        QCOMPARE(FrmBtl->buun11->text(), QStringLiteral("5"));
        QCOMPARE(FrmBtl->shouhai1->text(), QStringLiteral("敗北"));
        QVERIFY(AllBlack(FrmBtl->chara1->pixmap()));
        QCOMPARE(FrmBtl->KassenShouhai->text(), QStringLiteral("魏軍敗走...."));
    }

    void SingleCombatDrawLeavesBothPortraits()
    {
        GameFixture game(1, 1000.0);
        EffectLog log1, log2;
        log1.Watch(FrmBtl->Efct1);
        log2.Watch(FrmBtl->Efct2);
        // Both largest luck numbers are 9; side 1 draws 一騎討 (s = 86).
        PlayOneDuel(Join({{1, 4, 8}, {0, 1, 2, 8}, {0, 1}, {90, 85}}), 0);
        QCOMPARE(FrmBtl->shouhai1->text(), QStringLiteral("引き分け"));
        QCOMPARE(FrmBtl->shouhai2->text(), QStringLiteral("引き分け"));
        QCOMPARE(PaintedBackground(FrmBtl->shouhai1), QColor(255, 255, 0));
        QCOMPARE(PaintedBackground(FrmBtl->shouhai2), QColor(255, 255, 0));
        QCOMPARE(FrmBtl->vs1->text(), QStringLiteral("1"));
        QCOMPARE(FrmBtl->vs2->text(), QStringLiteral("1"));
        QCOMPARE(FrmBtl->mei1->text(), QStringLiteral("9"));
        QCOMPARE(FrmBtl->mei2->text(), QStringLiteral("9"));
        QVERIFY(!FrmBtl->card11->isVisibleTo(FrmBtl));
        QVERIFY(!AllBlack(FrmBtl->chara1->pixmap()));
        QVERIFY(!AllBlack(FrmBtl->chara2->pixmap()));
        QCOMPARE(log1.Effects, (QStringList{"10:8", "7:5", "10:10"}));
        QCOMPARE(log2.Effects, QStringList());
        QCOMPARE(FrmBtl->KassenShouhai->text(), QStringLiteral("両軍撤退"));
    }

    void NineLuckNumbersFillEveryLabel()
    {
        GameFixture game(1, 1000.0);
        // A level-6 general draws 1..6; 天命 adds 7 and 8 (number card 1),
        // then 勅命 adds 9 (number card 1).
        PlayOneDuel(Join({{0, 1, 2, 3, 4, 5}, Side2Setup, {0, 1}, {90, 0, 6, 7, 0}, {90, 10, 8, 0},
                          Side2StepsOnceAndStops, {0, 99}}),
                    1, new TCard("諸葛亮", 6, false));
        for (int i = 1; i <= 9; ++i) {
            auto* label = FrmBtl->findChild<QLabel*>(QStringLiteral("buun1%1").arg(i));
            QVERIFY(label->isVisibleTo(FrmBtl));
            QCOMPARE(label->text(), QString::number(i));
        }
    }
};

QTEST_MAIN(BattleDisplayTest)
#include "test_battledisplay.moc"

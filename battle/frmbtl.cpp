/*
 * Runs a battle duel by duel and draws it. StartBattle sets up the state; then the timer, or a
 * direct call between computers, starts NextDuel, which picks side 1's general and leads through
 * hujinClick and shutujinClick to AfterDuel, and from there to the next duel or EndBattle. The
 * duel draws through the display overrides, which read Battle and Duel, so both must be set up
 * first. Play counts nested running parts in Playing, and SetButtons holds the buttons back until
 * that count is zero.
 */
#include "battle/frmbtl.h"

#include "battle/advicestrip.h"
#include "battle/frmkekka.h"
#include "battle/frmselect.h"
#include "battle/rules/battletexts.h"
#include "battle/rules/cardkind.h"
#include "platform/languagefonts.h"
#include "presentation/effectbox.h"
#include "battle/infolines.h"
#include "campaign/rules/campaign.h"
#include "platform/dialogdriver.h"
#include "platform/battlepace.h"
#include "platform/delay.h"
#include "platform/formsupport.h"
#include "platform/inputpause.h"
#include "platform/language.h"
#include "platform/quickexit.h"
#include "presentation/imgfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace {

// The board's face in the current language.
QString Mincho() { return SheetFace(); }

// The font argument carries style and size only, and the face is added last: "bold 24px" becomes
// "font: bold 24px" followed by the language's face.
QString Look(const char* background, const char* color, const QString& font)
{
    return QStringLiteral("background-color: %1; color: %2; font: %3 %4;")
        .arg(QLatin1String(background), QLatin1String(color), font, Mincho());
}

// Setting a style sheet makes Qt restyle the widget even when the text is the same, so an
// unchanged look is skipped.
void SetLook(QWidget* widget, const QString& styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace

TFrmBtl::TFrmBtl(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ApplyLanguageFonts(this);
    setObjectName(QStringLiteral("FrmBtl"));
    SetupFixedWindow(this, TitleButtons::Close);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TFrmBtl::Timer1Timer);

    // A click that arrives while the battle plays (a mnemonic's delayed
    // click, say) is not the player's answer to what he now sees.
    connect(hujin, &QPushButton::clicked, this, [this] {
        if (Playing == 0 && hujin->isEnabled())
            Decide(true);
    });
    connect(shutujin, &QPushButton::clicked, this, [this] {
        if (Playing == 0 && shutujin->isEnabled())
            Decide(false);
    });
    for (QPushButton* button : {hujin, shutujin, InfoBtn})
        ClickAtOnceOnMnemonic(button);
    connect(InfoBtn, &QPushButton::clicked, this, &TFrmBtl::InfoBtnClick);
    hujin->setDefault(true);

    // Both tables are indexed by side minus one and then by position from zero, so side 2's third
    // card is CardSlots[1][2].
    CardSlots = {{{card11, card12, card13, card14, card15}, {card21, card22, card23, card24, card25}}};
    BuunLabels = {{{buun11, buun12, buun13, buun14, buun15, buun16, buun17, buun18, buun19},
                   {buun21, buun22, buun23, buun24, buun25, buun26, buun27, buun28, buun29}}};
}

void TFrmBtl::Attach(TCampaign& campaign, TInfoLines& info, const Timgfrm* pictures)
{
    Game = &campaign;
    Info = &info;
    Pictures = pictures;
}

// --- Battle flow ------------------------------------------------------------

void TFrmBtl::StartBattle(int kokka1, int kokka2, Army& army1, Army& army2)
{
    InBattle = false;
    StartPending = true;
    // Only side 1 decides this: the battle is interactive when kokka1 is the player's nation and
    // runs by itself otherwise.
    const bool autoBattle = kokka1 != Game->PlayerKokka;
    Battle.Start(kokka1, kokka2, army1, army2, autoBattle);
    Battle.SetDuelPolicies(Duel);
    // Between computers nothing is shown and nothing waits.
    Duel.SetDisplay(autoBattle ? nullptr : this);
    Duel.SetPlayerSide1(!autoBattle);
    // Fitted before ClearBoard, whose SetButtons(false) also blanks a strip just created.
    // AdviceWanted may be left unset, which counts as no.
    if (!autoBattle)
        FitAdviceStrip(*this, AdviceStrip, AdviceWanted && AdviceWanted());
    // Reads the points and nations from Battle, so it has to follow Battle.Start.
    ClearBoard();

    if (!autoBattle) {
        InBattle = true;
        // Blocks until EndBattle accepts the dialog; the battle state is freed only after that,
        // since the board and the report read it while the window is open.
        exec();
        FreeBattle();
        return;
    }

    Info->ClearInfo();
    Info->SetInfoLine(1, Text(WarInfo(Game->Nation(kokka1).KokkaName, Game->Nation(kokka2).KokkaName)));
    Info->ShowInfo();
    Delay(ComputerWarWait(1000), true);
    // No window gets activated here, so the start is called directly. The whole battle, down to
    // EndBattle and its FreeBattle, has run when this returns.
    Timer1Timer();
}

void TFrmBtl::FreeBattle()
{
    Battle.Free();
    if (Info)
        Info->HideInfo();
}

bool TFrmBtl::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    if (e->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        // The fonts depend on the language, so they are applied again after the texts change.
        ApplyLanguageFonts(this);
    }
    return handled;
}

// Reached both from window activation and from showEvent's fallback. A second call before the
// start merely restarts the 50 ms wait, and once StartPending is cleared it does nothing.
void TFrmBtl::FormActivate()
{
    if (StartPending)
        Timer1->start();
}

void TFrmBtl::Timer1Timer()
{
    // The timer repeats by nature; stopping it here makes it fire once per start.
    Timer1->stop();
    if (!StartPending)
        return;
    // Cleared before playing, because the delays inside the battle process events and another
    // activation would otherwise start it again.
    StartPending = false;
    repaint();
    Play(&TFrmBtl::NextDuel);
}

void TFrmBtl::Play(void (TFrmBtl::*part)())
{
    {
        // What the player presses while the battle plays is dropped, not
        // kept: only a press after the buttons come back counts.
        TInputPause pause(this);
        // A count rather than a flag, so that a part started inside another does not bring the
        // buttons back when it ends.
        ++Playing;
        (this->*part)();
        --Playing;
    }
    // Runs after the block has ended the input pause. If hujinClick asked for the buttons while
    // Playing was 1, SetButtons only noted the wish; with the count back at 0 it is carried out
    // here.
    if (Playing == 0 && ButtonsWanted)
        SetButtons(true);
}

void TFrmBtl::NextDuel()
{
    // Covers a battle with no duels at all; later duels are already checked in AfterDuel.
    if (Battle.DuelIndex >= Battle.DuelCount) {
        EndBattle();
        return;
    }
    const CardPtr general = SelectShutujin({&Game->Decisions, Info}, *Battle.Army1, *Battle.Army2, Battle.Sent1,
                                           Battle.DuelIndex, Battle.AutoBattle);
    if (!general) {
        EndBattle();
        return;
    }
    // Marks the general as sent, which keeps him out of the next choice; the report also lists
    // side 1 in this order.
    Battle.Sent1.push_back(general);
    Duel.Setup(TDuelGeneral(*general), TDuelGeneral(*Battle.General2()));

    if (Battle.AutoBattle) {
        Deploy1Auto();
        shutujinClick();
    } else {
        // The player's first deployment is made for him after half a second; his own choice begins
        // only when hujinClick hands the buttons back.
        Delay(500, true);
        hujinClick();
    }
}

void TFrmBtl::Deploy1Auto() { Duel.DeploySide1Auto(); }

// Makes one deployment step for side 1. The player gets another choice only if the step brought
// neither Ikkiuchi nor Win and another deployment is allowed; otherwise the sortie follows at
// once.
void TFrmBtl::hujinClick()
{
    SetButtons(false);
    Duel.DeployStep(1);
    const TDuelSide& side1 = Duel.Side(1);
    if (!side1.Ikkiuchi && !side1.Win && Duel.Side1CanDeploy()) {
        SetButtons(true);
        return;
    }
    shutujinClick();
}

void TFrmBtl::shutujinClick()
{
    SetButtons(false);
    const TDuelOutcome outcome = Duel.Sortie();
    // Recorded before the signal, so listeners see a battle that already includes this duel.
    Battle.RecordDuel(outcome);
    emit DuelDecided(Battle, outcome);
    if (!Battle.AutoBattle)
        Delay(1500, true);
    AfterDuel(outcome);
}

void TFrmBtl::AfterDuel(const TDuelOutcome& outcome)
{
    // RecordDuel has already run, so these points include the duel just decided.
    vs1->setText(QString::number(Battle.Point1));
    vs2->setText(QString::number(Battle.Point2));
    // Between computers the duel has no display and ShowOutcome is not called, so the result
    // panels are filled here instead.
    if (Battle.AutoBattle) {
        ShowShouhai(shouhai1, outcome.Code1);
        ShowShouhai(shouhai2, outcome.Code2);
    }
    shouhai1->show();
    shouhai2->show();
    QCoreApplication::processEvents();

    if (!Battle.AutoBattle) {
        if (!outcome.Drawn())
            ShowLoserPortrait(outcome.Code1 == CodeWon ? 2 : 1);
        Delay(1200, true);
    }

    // Advanced only after the results are shown. With three duels the index goes from 0 to 3, and
    // at 3 the battle ends.
    ++Battle.DuelIndex;
    if (Battle.DuelIndex < Battle.DuelCount)
        NextDuel();
    else
        EndBattle();
}

void TFrmBtl::EndBattle()
{
    shouhai1->hide();
    shouhai2->hide();
    // Sent before Finish applies the result, the last moment at which listeners can see the
    // nations unchanged.
    emit BattleFinishing(Battle);
    const TBattleResult result = Battle.Finish(Game->Kokka);
    const std::string& name1 = Game->Nation(Battle.Kokka1).KokkaName;
    const std::string& name2 = Game->Nation(Battle.Kokka2).KokkaName;

    const QString font = QStringLiteral("59px");
    // Only a rout of side 1 is shown in red; every other result shares the aqua look.
    SetLook(KassenShouhai, result == TBattleResult::Side1Routed ? Look("red", "yellow", font)
                                                                : Look("aqua", "black", font));
    KassenShouhai->setText(Text(KassenCaption(result, name1)));
    Info->SetInfoLine(2, Text(KassenInfo(result, name1, name2)));

    emit BattleFinished(Battle, result);
    KassenShouhai->show();
    Delay(Battle.AutoBattle ? ComputerWarWait(2000) : 2000, true);
    emit BattleClosed(Battle);
    // With no exec to return from, the battle is freed here. In the player's battle accept ends
    // exec and StartBattle does the freeing.
    if (Battle.AutoBattle) {
        FreeBattle();
    } else {
        // Must come before accept: a close event that finds InBattle set quits the whole game.
        InBattle = false;
        accept();
    }
}

void TFrmBtl::InfoBtnClick()
{
    // Side 1 is passed in the order its generals were sent and side 2 in army order, the order in
    // which each side's duels are fought.
    ShowKekka(Game->Nation(Battle.Kokka1), Game->Nation(Battle.Kokka2), Battle.Point1, Battle.Point2, Battle.Sent1,
              *Battle.Army2, Battle.Kekka1, Battle.Kekka2);
}

void TFrmBtl::showEvent(QShowEvent* e)
{
    AttachToOwner(this);
    CenterOnScreen(this);
    QDialog::showEvent(e);
    // A desktop that keeps the focus elsewhere (focus-stealing prevention, no
    // window manager) may never activate the window: start the battle anyway.
    QTimer::singleShot(250, this, [this] {
        // The window may have been closed within the 250 ms, and a hidden one must not start the
        // battle.
        if (isVisible())
            FormActivate();
    });
}

void TFrmBtl::closeEvent(QCloseEvent* e)
{
    // Leaving a battle half fought ends the whole game at once.
    if (InBattle)
        QuickExit(0);
    e->accept();
}

// Escape is the 出陣 key, never a way out of the battle.
void TFrmBtl::reject()
{
    if (shutujin->isEnabled())
        shutujin->click();
}

// --- Display ----------------------------------------------------------------

void TFrmBtl::SetButtons(bool enabled)
{
    // While the battle plays the buttons come back only once it has stopped
    // and the input made meanwhile is gone.
    ButtonsWanted = enabled;
    if (enabled && Playing > 0)
        return;
    hujin->setEnabled(enabled);
    shutujin->setEnabled(enabled);
    InfoBtn->setEnabled(enabled);
    if (AdviceStrip) {
        // The chances of the choice now offered, worked out once.
        if (enabled)
            AdviceStrip->ShowAdvice(AdviseDuel(Duel));
        else
            AdviceStrip->Clear();
    }
    if (enabled)
        OfferDecision();
}

void TFrmBtl::Decide(bool deploy)
{
    if (Game)
        Game->Decisions.Take(TDecisionKind::Deploy, {deploy ? 1 : 0});
    Play(deploy ? &TFrmBtl::hujinClick : &TFrmBtl::shutujinClick);
}

// A choice already made (a replay's) is made through the buttons.
void TFrmBtl::OfferDecision()
{
    if (!Game)
        return;
    const auto decided = Game->Decisions.Ask(TDecisionKind::Deploy);
    // Anything but exactly one value is ignored and the choice stays with the player.
    if (!decided || decided->Values.size() != 1)
        return;
    DecideOnceShown(*this, [this, deploy = decided->Values.front() == 1] {
        QPushButton* button = deploy ? hujin : shutujin;
        // The click comes later than the offer, so the button is tested again at that moment.
        if (button->isEnabled())
            button->click();
    });
}

// Returns the board to its empty state, both before a battle and at the start of each duel. Points
// and nation names are written afresh from Battle and not blanked.
void TFrmBtl::ClearBoard()
{
    for (const auto& sideSlots : CardSlots)
        for (QLabel* slot : sideSlots) {
            slot->clear();
            SetLook(slot, QString());
        }
    for (QLabel* label : {mei1, mei2, hei1, hei2, name1, name2, shouki1, shouki2})
        label->clear();
    for (QWidget* widget : std::initializer_list<QWidget*>{mei1, mei2, chara1, chara2, lblmeisuu1, lblmeisuu2,
                                                           kunshu1, kunshu2})
        widget->hide();
    for (const auto& labels : BuunLabels)
        for (QLabel* label : labels)
            label->hide();
    ResetBuunColors(1);
    ResetBuunColors(2);
    Efct1->hide();
    Efct2->hide();

    vs1->setText(QString::number(Battle.Point1));
    vs2->setText(QString::number(Battle.Point2));
    const QString kokka1 = NameText(Game->Nation(Battle.Kokka1).KokkaName);
    const QString kokka2 = NameText(Game->Nation(Battle.Kokka2).KokkaName);
    counrty1->setText(kokka1);
    vscountry1->setText(kokka1);
    counrty2->setText(kokka2);
    vscountry2->setText(kokka2);

    SetButtons(false);
    shouhai1->hide();
    shouhai2->hide();
    KassenShouhai->hide();
}

void TFrmBtl::BeginDuel()
{
    ClearBoard();
    // The plain italic white look for a duel in progress; ShowDecision later turns the same labels
    // bold and aqua.
    const QString mei = Look("black", "white", QStringLiteral("italic 59px"));
    SetLook(mei1, mei);
    SetLook(mei2, mei);
    mei1->show();
    mei2->show();
    chara1->setPixmap(PortraitPicture(1));
    chara2->setPixmap(PortraitPicture(2));
    chara1->show();
    chara2->show();
    lblmeisuu1->show();
    lblmeisuu2->show();
}

void TFrmBtl::ShowGenerals()
{
    vs1->setText(QString::number(Battle.Point1));
    vs2->setText(QString::number(Battle.Point2));
    const TDuelSide& side1 = Duel.Side(1);
    const TDuelSide& side2 = Duel.Side(2);
    const TCard& general1 = *Battle.General1();
    const TCard& general2 = *Battle.General2();
    name1->setText(NameText(general1.Name));
    name2->setText(NameText(general2.Name));
    kunshu1->setVisible(side1.General.Kunshu);
    kunshu2->setVisible(side2.General.Kunshu);
    shouki1->setText(QString::number(general1.Shouki));
    shouki2->setText(QString::number(general2.Shouki));
}

void TFrmBtl::ShowStatus()
{
    hei1->setText(QString::number(Duel.Side(1).Heiryoku));
    hei2->setText(QString::number(Duel.Side(2).Heiryoku));
    for (int side = 1; side <= 2; ++side) {
        const TBuunList& list = Duel.Side(side).BuunList;
        const auto& labels = BuunLabels[static_cast<std::size_t>(side - 1)];
        // Each side has nine labels; with a count of 3 the first three show values and the other
        // six are hidden, which also removes leftovers from a longer list.
        for (int i = 0; i < 9; ++i) {
            QLabel* label = labels[static_cast<std::size_t>(i)];
            if (i < list.Count()) {
                label->setText(QString::number(list[i]));
                label->show();
            } else {
                label->hide();
            }
        }
    }
}

// Puts all nine labels of a side back to the dim look, undoing the highlight ShowMeisuu gives to
// single ones.
void TFrmBtl::ResetBuunColors(int side)
{
    const QString look = Look("navy", "gray", QStringLiteral("bold 24px"));
    for (QLabel* label : BuunLabels[static_cast<std::size_t>(side - 1)])
        SetLook(label, look);
}

// Shows the side's new value and lights the label it belongs to. The side is 1 or 2 and buunIndex
// counts from 0 to 8; neither is checked here.
void TFrmBtl::ShowMeisuu(int side, int value, int buunIndex)
{
    (side == 1 ? mei1 : mei2)->setText(QString::number(value));
    SetLook(BuunLabels[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(buunIndex)],
            Look("blue", "white", QStringLiteral("bold 24px")));
}

void TFrmBtl::HideCardImages(bool allTen)
{
    // Without allTen only side 1's five slots are hidden and side 2's cards stay.
    for (std::size_t side = 0; side < (allTen ? 2u : 1u); ++side)
        for (QLabel* slot : CardSlots[side])
            slot->hide();
}

void TFrmBtl::EmptyMeiLabels(bool both)
{
    mei1->clear();
    if (both)
        mei2->clear();
}

void TFrmBtl::StepDone(int side)
{
    QCoreApplication::processEvents();
    // Only side 2's steps are slowed, by 300 ms each, so that the player can follow them.
    if (side == 2)
        Delay(300, true);
}

void TFrmBtl::ShowDecision()
{
    const QString mei = Look("black", "aqua", QStringLiteral("bold italic 59px"));
    SetLook(mei1, mei);
    SetLook(mei2, mei);
}

void TFrmBtl::ShowOutcome(int side, int code) { ShowShouhai(side == 1 ? shouhai1 : shouhai2, code); }

void TFrmBtl::ShowShouhai(QLabel* panel, int code)
{
    const QString font = QStringLiteral("59px");
    switch (code) {
    case CodeWon: SetLook(panel, Look("blue", "white", font)); break;
    case CodeDrawn: SetLook(panel, Look("yellow", "black", font)); break;
    case CodeCaptured:
    case CodeKilled: SetLook(panel, Look("red", "yellow", font)); break;
    // A code without a look of its own leaves the panel's colours and text as they were.
    default: return;
    }
    panel->setText(Text(ShouhaiCaption(code)));
}

void TFrmBtl::SetCardPicture(QLabel* slot, int kind)
{
    const QPixmap picture = Pictures ? Pictures->CardPicture(kind, CurrentLanguage().Code()) : QPixmap();
    if (!picture.isNull()) {
        // Removes the white card look and border that an earlier card without a picture may have
        // left on this slot.
        SetLook(slot, QString());
        slot->setPixmap(picture);
        return;
    }
    // Without the picture the card still shows what it is.
    const QString font = IsNumberCard(kind) ? QStringLiteral("bold 48px") : QStringLiteral("bold 19px");
    SetLook(slot, Look("white", "black", font) + QStringLiteral(" border: 2px solid navy;"));
    slot->setText(Text(CardTitle(kind)));
}

// Plays a card's appearance in the effect box laid over its slot, blocking until it is done. A
// number card then stays in the slot, while a special card shows its notice and vanishes again.
void TFrmBtl::ShowCard(int kind, int side)
{
    const std::size_t s = static_cast<std::size_t>(side - 1);
    TEffectBox* box = side == 1 ? Efct1 : Efct2;
    QLabel* notice = side == 1 ? info1 : info2;
    // Deployed picks the slot from zero and is capped at the last: 2 means the third slot, and 4
    // or more all use the fifth.
    QLabel* slot = CardSlots[s][static_cast<std::size_t>(std::min(Duel.Side(side).Deployed, 4))];
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    box->hide();
    slot->hide();
    box->move(slot->pos());
    repaint();
    box->raise();
    box->show();
    SetCardPicture(slot, kind);
    // The effects need a pixmap, so a card shown as text is first rendered from its label.
    const QPixmap picture = slot->pixmap().isNull() ? slot->grab() : slot->pixmap();
    box->SetWaitTime(10);
    box->CenterStretch(picture, emShow, eaHorizontal, buttonFace, 5);

    if (IsNumberCard(kind)) {
        slot->show();
        box->hide();
        repaint();
        return;
    }

    if (kind == CardToubatu || kind == CardGyakuzoku) {
        box->SetWaitTime(20);
        box->Shake(picture, eaVertical, 5, 5, true);
    } else {
        box->SetWaitTime(50);
        box->Flash(picture, QColor(255, 255, 0), 5);
    }
    slot->show();
    box->hide();

    struct NoticeLook {
        const char* background;
        const char* color;
    };
    // Special cards without a case below keep this blue and white notice.
    NoticeLook look{"blue", "white"};
    switch (kind) {
    case CardToubatu:
    case CardGyakuzoku: look = {"red", "yellow"}; break;
    case CardIkkiuchi: look = {"green", "yellow"}; break;
    case CardTensi: look = {"white", "black"}; break;
    default: break;
    }
    SetLook(notice, Look(look.background, look.color, QStringLiteral("bold 21px")));
    notice->setText(Text(CardNotice(kind)));
    notice->show();
    Delay(1000, true);
    notice->hide();
    Delay(500, true);

    // A special card leaves no picture behind: it closes into its centre.
    slot->hide();
    box->show();
    box->SetWaitTime(10);
    box->CenterStretch(picture, emHide, eaVertical, buttonFace, 5);
    box->hide();
    repaint();
}

void TFrmBtl::ShowLoserPortrait(int side)
{
    TEffectBox* box = side == 1 ? Efct1 : Efct2;
    QLabel* portrait = side == 1 ? chara1 : chara2;
    // Uses what the label shows now and falls back to a fresh portrait if it holds none.
    const QPixmap picture = portrait->pixmap().isNull() ? PortraitPicture(side) : portrait->pixmap();
    box->move(portrait->pos());
    box->raise();
    box->show();
    box->SetWaitTime(50);
    box->Flash(picture, QColor(255, 255, 0), 5);
    box->FadeOut(picture, false);
    box->hide();
    // The effect box only covered the portrait, so the label is blackened too; BeginDuel sets a
    // new picture for the next duel.
    portrait->setPixmap(BlackPortrait());
}

QPixmap TFrmBtl::PortraitPicture(int side) const
{
    QPixmap picture = Pictures ? (side == 1 ? Pictures->Chara1Picture() : Pictures->Chara2Picture()) : QPixmap();
    if (picture.isNull()) {
        // A plain 80 by 100 block stands in for a missing picture, blue for side 1 and orange for
        // side 2, so the sides can still be told apart.
        picture = QPixmap(80, 100);
        picture.fill(side == 1 ? QColor(0, 0, 255) : QColor(255, 128, 0));
    }
    return picture;
}

QPixmap TFrmBtl::BlackPortrait() const
{
    QPixmap picture = Pictures ? Pictures->BlackPicture() : QPixmap();
    if (picture.isNull()) {
        picture = QPixmap(80, 100);
        picture.fill(Qt::black);
    }
    return picture;
}

/*
 * Plays whole campaigns through the real windows and checks the game's rules on the way. PlayTurn
 * clicks the main window's button; the modal windows this opens are answered from the event loop
 * by Answer, with choices drawn from a seeded generator. Meanwhile the battle observer and a
 * filter on the information box add events to TurnLog. Each battle is compared with the snapshot
 * taken before it, and every broken rule becomes a line in Violations instead of stopping the
 * play. The game windows must exist before a player is made, or the information box is not
 * watched.
 */
#include "scriptedplayer.h"

#include "battle/frmbtl.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/selectbushou.h"
#include "campaign/selecttarget.h"
#include "campaign/startup.h"
#include "campaign/turncycle.h"
#include "gamefixture.h"
#include "campaign/rules/roster.h"
#include "platform/gameclock.h"
#include "platform/language.h"

#include <QLabel>
#include <QListWidget>
#include <QInputDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <numeric>

namespace {

// The nation a notice's text begins with, or -1; in the language shown.
int NationNamed(const QString& text)
{
    // Only the beginning counts, so a notice that names a second nation further on still gives the
    // first one.
    for (int n = 0; n < 3; ++n)
        if (text.startsWith(NameText(NationData(n).KokkaName)))
            return n;
    return -1;
}

// The invading nation an information line announces, or -1.
int InvasionNamed(const QString& line)
{
    // The whole line must equal the translated notice with the name filled in, so this template
    // has to change together with the game's text.
    for (int n = 0; n < 3; ++n)
        if (line == QCoreApplication::translate("Turn", "%1軍が我が領内に侵攻しつつあります!")
                        .arg(NameText(NationData(n).KokkaName)))
            return n;
    return -1;
}

// Whether an information line announces a war between two computers.
bool IsWarLine(const QString& line)
{
    // Only the part after the second name is compared, here "は戦闘状態に入りました....", so neither nation
    // has to be known.
    const QString pattern = QCoreApplication::translate("BattleTexts", "%1と%2は戦闘状態に入りました....");
    return line.endsWith(pattern.mid(pattern.indexOf(QStringLiteral("%2")) + 2));
}

QString NameOf(const TCard* card) { return QString::fromStdString(card->Name); }

// Sees the information box come up.
class ShowWatcher : public QObject {
public:
    ShowWatcher(std::function<void()> onShow, std::function<void()> onHide)
        : OnShow(std::move(onShow)), OnHide(std::move(onHide))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            OnShow();
        else if (e->type() == QEvent::Hide)
            OnHide();
        // False lets the event go on to the box itself; true would swallow its showing and hiding.
        return false;
    }

private:
    std::function<void()> OnShow;
    std::function<void()> OnHide;
};

} // namespace

QString CampaignReport::Describe() const
{
    // An ending that is neither of the two named ones reads as unfinished, as when PlayCampaign
    // runs out of turns.
    const char* ending = Ending == CampaignEnding::PlayerFell ? "the player's fall"
                         : Ending == CampaignEnding::Unified  ? "unification"
                                                              : "unfinished";
    return QStringLiteral("player %1, %2 after %3 turns, %4 battles, %5 violations")
        .arg(PlayerKokka)
        .arg(QString::fromLatin1(ending))
        .arg(Turns)
        .arg(Battles)
        .arg(Violations.size());
}

ScriptedPlayer::ScriptedPlayer(std::uint64_t policySeed) : Modal(new ModalDriver), Policy(policySeed)
{
    // As the driver's fallback this answers only what no expected handler takes, so a test can
    // script single windows and leave the rest to the policy. BeforeAnswer runs once the action is
    // chosen but before it is carried out, while the window is still untouched.
    Modal->SetFallback([this](QWidget* modal) {
        auto action = Answer(modal);
        if (action && BeforeAnswer)
            BeforeAnswer(modal);
        return action;
    });
    // The callback holds this player, so the destructor has to take it back.
    SetBattleObserver([this](const BattleRecord& record) { AfterBattle(record); });
    if (frmwait) {
        const auto onShow = [this] {
            // Kept for the hide handler, which works out how long the line stood: shown at 5000
            // and hidden at 6500 gives a ShownMs of 1500.
            InfoShownAt = GameClock::Instance().NowMs();
            const QString line = frmwait->cominfo1->text();
            if (InvasionNamed(line) >= 0) {
                TurnEvent event;
                event.What = TurnEvent::Kind::Invasion;
                event.Kokka1 = InvasionNamed(line);
                event.Text = line;
                Record(event);
            }
            // Invasion notices and wars between computers keep the main window inert.
            if ((InvasionNamed(line) >= 0 || IsWarLine(line)) && Form1->isEnabled())
                Note(QStringLiteral("main window enabled while showing \"%1\"").arg(line));
        };
        const auto onHide = [this] {
            // The box also shows lines that are not invasions. Only an invasion that is still the
            // last event and has no time yet is completed, so hiding the box after another line
            // does not overwrite a measured one.
            if (!TurnLog.empty() && !TurnLog.back().empty()) {
                TurnEvent& last = TurnLog.back().back();
                if (last.What == TurnEvent::Kind::Invasion && last.ShownMs < 0)
                    last.ShownMs = GameClock::Instance().NowMs() - InfoShownAt;
            }
        };
        InfoWatcher = new ShowWatcher(onShow, onHide);
        frmwait->installEventFilter(InfoWatcher);
    }
}

ScriptedPlayer::~ScriptedPlayer()
{
    // The observer and the filter both call into this player, so they are detached before anything
    // is deleted.
    SetBattleObserver(nullptr);
    if (frmwait && InfoWatcher)
        frmwait->removeEventFilter(InfoWatcher);
    delete InfoWatcher;
    delete Modal;
}

// The probability becomes a threshold in millionths: 0.25 needs a draw under 250000. One draw is
// taken whatever p is, so setting a rate to zero does not shift the later choices of a seed.
bool ScriptedPlayer::Chance(double p) { return Policy.Draw(1000000) < static_cast<int>(p * 1000000.0); }

// With one option or none nothing is drawn, so the sequence of a seed depends on how many options
// each window offered.
int ScriptedPlayer::Below(int n) { return n <= 1 ? 0 : Policy.Draw(n); }

void ScriptedPlayer::Decide(const QString& what)
{
    if (OnDecision)
        OnDecision(what);
}

void ScriptedPlayer::Note(const QString& violation)
{
    // PlayTurn opens the turn's log before it clicks, so the first turn is 1 and anything noted
    // before it is turn 0.
    const int turn = static_cast<int>(TurnLog.size());
    Violations << QStringLiteral("turn %1: %2").arg(turn).arg(violation);
}

void ScriptedPlayer::Record(TurnEvent event)
{
    // An event may come outside PlayTurn, for instance from a battle that a test starts itself; it
    // then opens the first entry.
    if (TurnLog.empty())
        TurnLog.emplace_back();
    TurnLog.back().push_back(std::move(event));
}

// Looks the button up now and clicks it when the action runs. The guarded pointer turns the click
// into nothing if the window has been destroyed in between.
std::function<void()> ScriptedPlayer::ClickButton(QWidget* modal, const char* name)
{
    QPointer<QAbstractButton> button = modal->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button) {
        Note(QStringLiteral("%1 has no button %2").arg(modal->objectName(), QString::fromLatin1(name)));
        // The window is closed all the same, since an unanswered modal window would keep its loop,
        // and with it the test, waiting.
        return [modal = QPointer<QWidget>(modal)] {
            if (modal)
                modal->close();
        };
    }
    return [this, button, what = modal->objectName() + QLatin1Char('.') + QString::fromLatin1(name)] {
        if (!button)
            return;
        // Reported before the click, because the click may open further windows whose decisions
        // must come later in the record.
        Decide(what);
        button->click();
    };
}

// Chooses by objectName what to do with a window. An empty function means not yet: the driver asks
// again at a later poll, so code ahead of such a return may run many times for one window. Events
// and texts are therefore recorded only on paths that return an action, which the driver runs
// straight after.
std::function<void()> ScriptedPlayer::Answer(QWidget* modal)
{
    const QString name = modal->objectName();
    if (name == QLatin1String("TForm10"))
        return AnswerTarget(modal);
    if (name == QLatin1String("TForm11"))
        return AnswerGenerals(modal);
    if (name == QLatin1String("FrmBtl"))
        return AnswerBattle(modal);
    if (name == QLatin1String("TfrmSelect"))
        return AnswerSortie(modal);
    if (name == QLatin1String("TfrmKekka"))
        return ClickButton(modal, "Button1");
    if (name == QLatin1String("GuideReport")) // the guide's report: any key closes it
        return [modal = QPointer<QWidget>(modal)] {
            if (modal)
                QTest::keyClick(modal, Qt::Key_Space);
        };
    if (name == QLatin1String("TForm5")) {
        const QString radio = QStringLiteral("rdo%1").arg(NewGameKokka);
        // The nation is checked here, ahead of the returned click on Button1, so the dialog
        // already holds it when it closes. With NewGameKokka 2 the button is rdo2.
        if (auto* button = modal->findChild<QRadioButton*>(radio))
            button->setChecked(true);
        Decide(QStringLiteral("nation %1").arg(NewGameKokka));
        return ClickButton(modal, "Button1");
    }
    if (name == QLatin1String("NumberEntry"))
        return [modal = QPointer<QWidget>(modal), number = NumberEntry] {
            if (auto* dialog = qobject_cast<QInputDialog*>(modal.data())) {
                dialog->setTextValue(number);
                dialog->accept();
            }
        };
    if (name == QLatin1String("ConfirmBox"))
        return ClickButton(modal, "Yes");
    if (name == QLatin1String("InformBox")) {
        // The text is kept before the box closes; AnswerGenerals counts these entries to learn how
        // many messages its click on okbtn caused.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            InformTexts << box->text();
        return ClickButton(modal, "OK");
    }
    if (name == QLatin1String("TForm6") || name == QLatin1String("TForm7")) {
        TurnEvent event;
        event.What = name == QLatin1String("TForm6") ? TurnEvent::Kind::Fall : TurnEvent::Kind::Unification;
        if (auto* panel = modal->findChild<QLabel*>(QStringLiteral("Panel1")))
            event.Text = panel->text();
        // The nation is read from the start of the panel's text; it stays -1 when the text begins
        // with no nation's name.
        event.Kokka1 = NationNamed(event.Text);
        Record(event);
        return ClickButton(modal, "Button1");
    }
    if (name == QLatin1String("Form8")) {
        TurnEvent event;
        event.What = TurnEvent::Kind::Touyou;
        const auto text = [modal](const char* label) {
            auto* widget = modal->findChild<QLabel*>(QString::fromLatin1(label));
            return widget ? widget->text() : QString();
        };
        // The cap label comes first because NationNamed looks at the beginning of the joined text.
        event.Text = text("cap") + QLatin1Char('|') + text("bushou") + QLatin1Char('|') + text("level");
        event.Kokka1 = NationNamed(event.Text);
        Record(event);
        return ClickButton(modal, "Button1");
    }
    // A window without a branch above is a violation, but it is closed so that the campaign can go
    // on and show further ones.
    Note(QStringLiteral("unexpected window %1 \"%2\"").arg(name, modal->windowTitle()));
    return [modal = QPointer<QWidget>(modal)] {
        if (modal)
            modal->close();
    };
}

std::function<void()> ScriptedPlayer::AnswerTarget(QWidget* modal)
{
    auto* form = qobject_cast<TForm10*>(modal);
    if (!form) {
        Note(QStringLiteral("TForm10 is not the target dialog"));
        return {};
    }
    QRadioButton* const buttons[] = {form->rd1, form->rd2, form->rd3};
    std::vector<QRadioButton*> open;
    for (int n = 0; n < 3; ++n) {
        // A nation can be attacked when it is neither the player's own nor fallen, and its button
        // must be enabled in just those cases. The choice below goes by the buttons, so a mismatch
        // is noted and the play continues.
        const bool eligible = n != Game().PlayerKokka && !Game().Kokka[n]->IsFallen();
        if (buttons[n]->isEnabled() != eligible)
            Note(QStringLiteral("target button %1 enabled %2").arg(n).arg(buttons[n]->isEnabled()));
        if (buttons[n]->isEnabled())
            open.push_back(buttons[n]);
    }
    if (open.empty()) {
        Note(QStringLiteral("no nation to attack"));
        return {};
    }
    QPointer<QRadioButton> choice = open[static_cast<std::size_t>(Below(static_cast<int>(open.size())))];
    QPointer<TForm10> target = form;
    return [this, choice, target] {
        if (!choice || !target)
            return;
        Decide(QStringLiteral("target %1").arg(choice->objectName()));
        choice->click();
        // Read after the radio button is clicked and before Button1 ends the dialog, so it is the
        // dialog's own idea of the target, not the player's.
        LastTarget = target->CheckedKokka();
        target->Button1->click();
    };
}

std::function<void()> ScriptedPlayer::AnswerGenerals(QWidget* modal)
{
    auto* form = qobject_cast<TForm11*>(modal);
    if (!form) {
        Note(QStringLiteral("TForm11 is not the general dialog"));
        return {};
    }
    const int max = form->MaxBushou;
    const bool defence = form->Geigeki;
    // Both lists together, so the number does not depend on how many generals have been moved
    // already.
    const int total = form->Src->count() + form->Dst->count();
    if (max < 1 || max > total)
        Note(QStringLiteral("general dialog limit %1 with %2 generals").arg(max).arg(total));
    if (defence) {
        // AfterBattle compares this with the size of the invading army, since a defence must match
        // the invaders one for one.
        LastDefenceCount = max;
        if (form->DstLabel->text() != TForm11::tr("迎撃武将を%n名選択", nullptr, max)
            || form->bushou->text() != QString::number(max))
            Note(QStringLiteral("defence dialog shows \"%1\" and \"%2\" for %3")
                     .arg(form->DstLabel->text(), form->bushou->text())
                     .arg(max));
    }
    if (defence == form->cancelbtn->isVisibleTo(form))
        Note(QStringLiteral("\"再考(&X)\" shown %1 in defence %2").arg(!defence).arg(defence));

    enum class Plan { Reconsider, Empty, Wrong, Right };
    // Each mistake is drawn only if the one before was not made. With a MistakeRate of 0.3 an
    // attack is reconsidered in 10% of cases, left empty in 9%, wrong in 8.1% and right in 72.9%.
    // A defence cannot be reconsidered, so that draw is skipped.
    Plan plan = Plan::Right;
    if (!defence && Chance(MistakeRate / 3))
        plan = Plan::Reconsider;
    else if (Chance(MistakeRate / 3))
        plan = Plan::Empty;
    else if (Chance(MistakeRate / 3))
        plan = Plan::Wrong;

    // An attack may take from one general up to the limit; a defence needs exactly the limit.
    int count = defence ? max : 1 + Below(max);
    // A wrong count is one too many when there are enough generals, otherwise one too few in a
    // defence: limit 5 of 5 generals becomes 4. Where neither is possible, as with a limit of 1
    // and a single general, the plan turns into a right one. The count thus stays within the
    // generals there are.
    if (plan == Plan::Wrong) {
        if (max + 1 <= total)
            count = max + 1;
        else if (defence && max >= 2)
            count = max - 1;
        else
            plan = Plan::Right;
    }
    // Three ways to move the selection: 0 is the button, 1 the Return key and 2 the Space key.
    const int method = Below(3);
    QPointer<TForm11> target = form;
    return [this, target, plan, count, method, max, defence] {
        if (!target)
            return;
        Decide(QStringLiteral("generals plan %1 count %2 method %3").arg(static_cast<int>(plan)).arg(count).arg(method));
        if (plan == Plan::Reconsider) {
            target->cancelbtn->click();
            return;
        }
        // A refused choice leaves the dialog open with generals still moved, and the driver then
        // asks again; each attempt starts from the full list.
        target->ExAllBtn->click();
        if (plan != Plan::Empty) {
            // Pick `count` lines of the full list and move them in one go.
            target->Src->clearSelection();
            std::vector<int> rows(static_cast<std::size_t>(target->Src->count()));
            std::iota(rows.begin(), rows.end(), 0);
            // A careful ruler stays at home unless every general must go:
            // shuffle the others and keep the ruler's line (the first) last.
            for (std::size_t i = rows.size() - 1; i > 1; --i)
                std::swap(rows[i], rows[1 + static_cast<std::size_t>(Below(static_cast<int>(i)))]);
            // The shuffle leaves row 0 in front, and this moves it to the end: 0 3 1 2 becomes 3 1
            // 2 0. Three of four generals are then rows 3, 1 and 2, and row 0 goes only when all
            // four are taken.
            std::rotate(rows.begin(), rows.begin() + 1, rows.end());
            for (int i = 0; i < count; ++i)
                target->Src->item(rows[static_cast<std::size_t>(i)])->setSelected(true);
            if (method == 0)
                target->IncludeBtn->click();
            else
                QTest::keyClick(target->Src, method == 1 ? Qt::Key_Return : Qt::Key_Space);
            if (target->Dst->count() != count)
                Note(QStringLiteral("moved %1 generals instead of %2").arg(target->Dst->count()).arg(count));
            // Taken in the order of the Dst list and before okbtn is clicked; AfterBattle expects
            // the player's army to hold the same cards in the same order.
            LastChoice.clear();
            for (int i = 0; i < target->Dst->count(); ++i)
                LastChoice.push_back(CardOfLine(target->Dst->item(i)));
        }
        // A message box opened by the click is answered in a nested event loop before click()
        // returns, so the growth of InformTexts is the number of messages this choice caused.
        const qsizetype informsBefore = InformTexts.size();
        target->okbtn->click();
        // The dialog may be gone after the click, hence the test of the pointer. OnChosen hears
        // only of choices the dialog accepted.
        if (target && !target->isVisible() && target->result() == QDialog::Accepted && OnChosen)
            OnChosen(defence);
        const bool valid = plan != Plan::Empty && count <= max && (!defence || count == max);
        const qsizetype informs = InformTexts.size() - informsBefore;
        // An empty choice must do nothing: no message, and the dialog stays open. Any other choice
        // gives no message when it is valid and exactly one when it is not.
        if (plan == Plan::Empty && (informs != 0 || !target || !target->isVisible()))
            Note(QStringLiteral("an empty choice was not ignored"));
        if (plan != Plan::Empty && informs != (valid ? 0 : 1))
            Note(QStringLiteral("%1 generals against a limit of %2 gave %3 messages").arg(count).arg(max).arg(informs));
        if (!valid && informs == 1) {
            // Too few can only happen in a defence, as an attack may take any number up to the
            // limit. The "defence" argument selects that variant of the translated text.
            const QString expected =
                count > max ? TForm11::tr("武将数が多すぎます。出兵する武将を %n 名以内で選択してください。",
                                          defence ? "defence" : nullptr, max)
                            : TForm11::tr("迎撃武将数が少なすぎます。迎撃する武将を %n 名選択してください。", nullptr, max);
            if (InformTexts.back() != expected)
                Note(QStringLiteral("message \"%1\", expected \"%2\"").arg(InformTexts.back(), expected));
        }
    };
}

std::function<void()> ScriptedPlayer::AnswerBattle(QWidget* modal)
{
    // The driver asks about the same window many times during a battle. The flag counts it once,
    // and AfterBattle clears it for the next battle.
    if (!BattleShown)
        ++BattleWindowsSeen;
    BattleShown = true;
    auto* hujin = modal->findChild<QAbstractButton*>(QStringLiteral("hujin"));
    // While this button is disabled the battle is not waiting for a choice, so the window is
    // passed over and asked about again later.
    if (!hujin || !hujin->isEnabled())
        return {};
    auto* info = modal->findChild<QAbstractButton*>(QStringLiteral("InfoBtn"));
    if (info && info->isEnabled() && Chance(ReportRate))
        return ClickButton(modal, "InfoBtn");
    const auto* mei = modal->findChild<QLabel*>(QStringLiteral("mei1"));
    // The value on the board picks the rate: up to 5 the low one, 6 and 7 the middle one, from 8
    // the high one. A missing label or a text that is no number counts as 0 and so as low.
    const int value = mei ? mei->text().toInt() : 0;
    const double rate = value <= 5 ? DeployRateLow : value <= 7 ? DeployRateMid : DeployRateHigh;
    return ClickButton(modal, Chance(rate) ? "hujin" : "shutujin");
}

std::function<void()> ScriptedPlayer::AnswerSortie(QWidget* modal)
{
    if (auto* list = modal->findChild<QListWidget*>(QStringLiteral("lb")); list && list->count() > 0) {
        // The row is set before the button is clicked; with an empty list the button is clicked
        // alone.
        list->setCurrentRow(Below(list->count()));
        Decide(QStringLiteral("sortie row %1").arg(list->currentRow()));
    }
    return ClickButton(modal, "Button1");
}

void ScriptedPlayer::TakeSnapshot()
{
    Capture();
    // The expected sum is taken anew only here, at the start of a game or turn. Capture leaves it
    // alone, so that a loss AfterBattle has subtracted still counts for the rest of the turn.
    ExpectedTotal = std::accumulate(std::begin(Last.Country), std::end(Last.Country), 0);
}

void ScriptedPlayer::Capture()
{
    Snapshot now;
    for (int n = 0; n < 3; ++n) {
        for (const CardPtr& card : Game().Kokka[n]->Bushou) {
            now.Nation[card.get()] = n;
            // Cards keeps the card handles beside the raw pointers used as keys, so AfterBattle
            // can still go through and name generals that no nation holds any more.
            now.Cards.push_back(card);
        }
        now.Country[n] = Game().Kokka[n]->Country;
        now.Fallen[n] = Game().Kokka[n]->IsFallen();
    }
    Last = std::move(now);
}

// Checks what must hold after every battle and at the end of every turn: a general serves one
// nation, a nation has at most one ruler and no negative territory, the killed stay away, the
// territories keep their sum, and the main window shows the same numbers as the nations.
void ScriptedPlayer::CheckCommon(const char* when)
{
    const QString at = QString::fromLatin1(when);
    std::map<const TCard*, int> serving;
    int total = 0;
    for (int n = 0; n < 3; ++n) {
        int rulers = 0;
        for (const CardPtr& card : Game().Kokka[n]->Bushou) {
            // The insertion fails when the card was met before, so this also catches a card listed
            // twice in one nation.
            if (const auto [it, fresh] = serving.emplace(card.get(), n); !fresh)
                Note(QStringLiteral("%1: %2 serves nations %3 and %4").arg(at, NameOf(card.get())).arg(it->second).arg(n));
            if (card->Kunshu) {
                ++rulers;
                if (card->Name != Game().Kokka[n]->KunshuName)
                    Note(QStringLiteral("%1: nation %2 holds the ruler %3").arg(at).arg(n).arg(NameOf(card.get())));
            }
        }
        if (rulers > 1)
            Note(QStringLiteral("%1: nation %2 holds %3 rulers").arg(at).arg(n).arg(rulers));
        if (Game().Kokka[n]->Country < 0)
            Note(QStringLiteral("%1: nation %2 has %3 territories").arg(at).arg(n).arg(Game().Kokka[n]->Country));
        total += Game().Kokka[n]->Country;
    }
    for (const CardPtr& dead : Killed)
        if (serving.count(dead.get()))
            Note(QStringLiteral("%1: the killed %2 serves again").arg(at, NameOf(dead.get())));
    if (total != ExpectedTotal)
        Note(QStringLiteral("%1: territories add up to %2, expected %3").arg(at).arg(total).arg(ExpectedTotal));

    QLabel* const countries[] = {Form1->Country1, Form1->Country2, Form1->Country3};
    QLabel* const generals[] = {Form1->Bushou1, Form1->Bushou2, Form1->Bushou3};
    QProgressBar* const bars[] = {Form1->Bar1, Form1->Bar2, Form1->Bar3};
    for (int n = 0; n < 3; ++n) {
        const QString country = TForm1::tr("%1ｶ国").arg(Game().Kokka[n]->Country);
        const QString bushou = TForm1::tr("%1将").arg(Game().Kokka[n]->BushouCount());
        // The bar ends at 15, so a nation with 18 territories shows 18 in its label and 15 in its
        // bar.
        if (countries[n]->text() != country || generals[n]->text() != bushou
            || bars[n]->value() != std::clamp(Game().Kokka[n]->Country, 0, 15))
            Note(QStringLiteral("%1: panel row %2 shows %3 %4 bar %5, nations say %6 %7")
                     .arg(at)
                     .arg(n)
                     .arg(countries[n]->text(), generals[n]->text())
                     .arg(bars[n]->value())
                     .arg(country, bushou));
    }
}

// Called through the battle observer. Last still holds the state before the battle and Game() the
// state after it, and the two are compared. The closing Capture makes this result the starting
// point for the next battle of the turn.
void ScriptedPlayer::AfterBattle(const BattleRecord& record)
{
    TurnEvent event;
    event.What = TurnEvent::Kind::Battle;
    event.Kokka1 = record.Kokka1;
    event.Kokka2 = record.Kokka2;
    event.ArmySize = static_cast<int>(record.Army1.size());
    event.Shown = BattleShown;
    BattleShown = false;
    // A battle straight after an invasion notice is the player's defence. This must be found out
    // before Record adds the battle, which would then be the last event itself.
    const bool defended = !TurnLog.empty() && !TurnLog.back().empty()
                          && TurnLog.back().back().What == TurnEvent::Kind::Invasion;
    if (defended) {
        const TurnEvent& invasion = TurnLog.back().back();
        event.DefenceCount = LastDefenceCount;
        // In a defence the player is side 1 although he is the one attacked, and the invader named
        // in the notice is side 2.
        if (record.Kokka1 != Game().PlayerKokka || record.Kokka2 != invasion.Kokka1
            || static_cast<int>(record.Army2.size()) != LastDefenceCount)
            Note(QStringLiteral("defence against %1 fought as %2 against %3 with %4 invaders, dialog asked for %5")
                     .arg(invasion.Kokka1)
                     .arg(record.Kokka1)
                     .arg(record.Kokka2)
                     .arg(record.Army2.size())
                     .arg(LastDefenceCount));
    }
    // The count belongs to one battle only; left standing, it could be mistaken for that of a
    // later defence.
    LastDefenceCount = -1;
    Record(event);

    const int k1 = record.Kokka1;
    const int k2 = record.Kokka2;
    if (k1 == k2 || Last.Fallen[k1] || Last.Fallen[k2])
        Note(QStringLiteral("battle %1 against %2 with a fallen nation or itself").arg(k1).arg(k2));
    if (k2 == Game().PlayerKokka)
        Note(QStringLiteral("the player's nation %1 fought as side 2").arg(k2));
    if (record.Army1.empty() || record.Army1.size() != record.Army2.size())
        Note(QStringLiteral("armies of %1 and %2 generals").arg(record.Army1.size()).arg(record.Army2.size()));
    if (k1 == Game().PlayerKokka && record.Army1 != LastChoice)
        Note(QStringLiteral("the player's army is not the generals he chose, in his order"));

    // Who fought: each army's generals served their side before the battle.
    std::map<const TCard*, int> fought;
    for (const auto& [army, side] : {std::pair{&record.Army1, k1}, std::pair{&record.Army2, k2}}) {
        // Judged by the earlier snapshot, because a captured general may already serve the other
        // side by now.
        for (const CardPtr& card : *army) {
            const auto it = Last.Nation.find(card.get());
            if (it == Last.Nation.end() || it->second != side)
                Note(QStringLiteral("%1 fought for %2 without serving it").arg(NameOf(card.get())).arg(side));
            if (!fought.emplace(card.get(), side).second)
                Note(QStringLiteral("%1 fought twice in one battle").arg(NameOf(card.get())));
        }
    }

    // Only those who fought may have died or changed sides, and only to the
    // other side of this battle; rulers are never captured.
    std::map<const TCard*, int> now;
    for (int n = 0; n < 3; ++n)
        for (const CardPtr& card : Game().Kokka[n]->Bushou)
            now.emplace(card.get(), n);
    for (const CardPtr& card : Last.Cards) {
        const int before = Last.Nation[card.get()];
        const auto it = now.find(card.get());
        // No nation at all, -1, means killed. In a battle of 0 against 2, a general of 0 may
        // afterwards be in 0, in 2 or in none; finding him in 1 is a violation.
        const int after = it == now.end() ? -1 : it->second;
        if (after == before)
            continue;
        if (!fought.count(card.get()))
            Note(QStringLiteral("%1 left nation %2 without fighting").arg(NameOf(card.get())).arg(before));
        else if (after >= 0 && after != (before == k1 ? k2 : k1))
            Note(QStringLiteral("%1 went from %2 to %3").arg(NameOf(card.get())).arg(before).arg(after));
        else if (after >= 0 && card->Kunshu)
            Note(QStringLiteral("the ruler %1 was captured").arg(NameOf(card.get())));
        // Remembered for the rest of the game, so that CheckCommon notices if he turns up in a
        // nation again.
        if (after < 0)
            Killed.push_back(card);
    }
    // The other direction: a general that was in no nation before cannot join one through a
    // battle.
    for (const auto& [card, nation] : now)
        if (!Last.Nation.count(card))
            Note(QStringLiteral("%1 joined nation %2 during a battle").arg(NameOf(card)).arg(nation));

    // Territories move between the two sides; when both rulers fall, both
    // nations' territories are lost.
    const bool bothFell = Game().Kokka[k1]->IsFallen() && Game().Kokka[k2]->IsFallen();
    if (bothFell) {
        if (Game().Kokka[k1]->Country != 0 || Game().Kokka[k2]->Country != 0)
            Note(QStringLiteral("both sides fell but keep %1 and %2 territories")
                     .arg(Game().Kokka[k1]->Country)
                     .arg(Game().Kokka[k2]->Country));
        // Both holdings leave the game: sides that had 8 and 4 before the battle lower the
        // expected sum by 12. This has to come before CheckCommon compares the sum.
        ExpectedTotal -= Last.Country[k1] + Last.Country[k2];
    }
    for (int n = 0; n < 3; ++n)
        if (n != k1 && n != k2 && Game().Kokka[n]->Country != Last.Country[n])
            Note(QStringLiteral("nation %1 outside the battle changed territories").arg(n));
    CheckCommon("after a battle");
    Capture();
}

void ScriptedPlayer::NewGame(int kokkaNo)
{
    StartGame(kokkaNo, [] { Form1->S1->trigger(); });
}

void ScriptedPlayer::StartGame(int kokkaNo, const std::function<void()>& start, const QString& number)
{
    if (!Form1->isVisible())
        Form1->show();
    // Set before start(), because the dialogs it opens are answered from these two fields while it
    // is still running.
    NewGameKokka = kokkaNo;
    NumberEntry = number;
    start();
    if (Game().NotPlaying || Game().PlayerKokka != kokkaNo)
        Note(QStringLiteral("new game as nation %1 did not start").arg(kokkaNo));
    // Whatever was logged while starting is dropped, so the first PlayTurn is turn 1. Violations
    // is kept.
    TurnLog.clear();
    Killed.clear();
    LastChoice.clear();
    TakeSnapshot();
}

// Plays one turn and tells whether the campaign goes on. The snapshot and a new log entry come
// before the click, as the battles within it are checked against the one and recorded in the
// other. The checks that follow rely on the whole turn being over when click() returns.
bool ScriptedPlayer::PlayTurn()
{
    if (Game().NotPlaying)
        return false;
    TakeSnapshot();
    TurnLog.emplace_back();
    Form1->Button1->click();

    const std::vector<TurnEvent>& events = TurnLog.back();
    if (events.empty() || events.front().What != TurnEvent::Kind::Battle || events.front().Kokka1 != Game().PlayerKokka)
        Note(QStringLiteral("the turn did not begin with the player's attack"));
    CheckCommon("end of turn");
    if (!Form1->isEnabled() || frmwait->isVisible())
        Note(QStringLiteral("main window disabled or information box shown after the turn"));

    // The order of a turn: battles with their falls, then unification or
    // recruitment in the order 魏, 呉, 蜀; nothing after the player's fall.
    int lastTouyou = -1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TurnEvent& e = events[i];
        if (e.What == TurnEvent::Kind::Fall && e.Kokka1 == Game().PlayerKokka && i + 1 != events.size())
            Note(QStringLiteral("the turn went on after the player's fall"));
        if (e.What == TurnEvent::Kind::Touyou) {
            // Each notice must name a higher nation than the one before, so a repeated one is
            // caught too. An unrecognised nation, -1, already fails the first test and is not used
            // as an index.
            if (e.Kokka1 <= lastTouyou || Game().Kokka[e.Kokka1]->IsFallen())
                Note(QStringLiteral("recruitment notice out of order: %1").arg(e.Text));
            lastTouyou = e.Kokka1;
        }
        if (e.What == TurnEvent::Kind::Unification && i + 1 != events.size())
            Note(QStringLiteral("the turn went on after unification"));
    }
    if (Game().NotPlaying) {
        if (Form1->Panel1->isVisible())
            Note(QStringLiteral("the panel stays after the campaign ended"));
    } else {
        // While the campaign goes on, every fallen nation must have had its fall announced by the
        // end of the turn.
        for (int n = 0; n < 3; ++n)
            if (Game().Kokka[n]->IsFallen() && !Game().Kokka[n]->FallAnnounced)
                Note(QStringLiteral("the fall of nation %1 was not announced").arg(n));
    }
    Capture();
    return !Game().NotPlaying;
}

// Plays a new game until it ends or maxTurns is reached; in the latter case the ending is left as
// the report began. The turn in which the campaign ends is counted.
CampaignReport ScriptedPlayer::PlayCampaign(int kokkaNo, int maxTurns)
{
    NewGame(kokkaNo);
    CampaignReport report;
    report.PlayerKokka = kokkaNo;
    while (report.Turns < maxTurns) {
        ++report.Turns;
        if (!PlayTurn())
            break;
    }
    if (Game().NotPlaying) {
        const int fallen = static_cast<int>(std::count_if(Game().Kokka.begin(), Game().Kokka.end(), [](const auto& k) { return k->IsFallen(); }));
        // The player's fall is tested first, since two nations can also be down when he is one of
        // them. Two fallen with the player standing is unification; any other count is a
        // violation.
        if (Game().Kokka[Game().PlayerKokka]->IsFallen())
            report.Ending = CampaignEnding::PlayerFell;
        else if (fallen == 2)
            report.Ending = CampaignEnding::Unified;
        else
            Note(QStringLiteral("the campaign ended with the player standing and %1 nations fallen").arg(fallen));
    }
    for (const auto& turn : TurnLog)
        report.Battles += static_cast<int>(std::count_if(turn.begin(), turn.end(), [](const TurnEvent& e) {
            return e.What == TurnEvent::Kind::Battle;
        }));
    report.TurnLog = TurnLog;
    report.Violations = Violations;
    return report;
}

// Tells whether StartBattle has a visible effect, by fighting one duel between nations 0 and 1 for
// up to five seeds. A battle window that was seen, or a change in generals or territories, is
// enough.
bool BattlesAreReal()
{
    // A drawn duel changes nothing, so a few battles are tried.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        GameFixture fixture(seed, 1000.0);
        // Needed to answer the windows of the battle; its violations are not looked at here.
        ScriptedPlayer player(seed);
        Game().FreeKokka();
        Game().CreateKokka();
        Game().PlayerKokka = 0;
        Game().NotPlaying = false;
        Army army1{Game().Kokka[0]->GetBushou(1)};
        Army army2{Game().Kokka[1]->GetBushou(1)};
        FrmBtl->StartBattle(0, 1, army1, army2);
        // These are the numbers CreateKokka is expected to start with, 5 generals each and 8 and 4
        // territories. If the starting nations change, they must change too, or every battle would
        // look real.
        const bool changed = Game().Kokka[0]->Bushou.size() != 5 || Game().Kokka[1]->Bushou.size() != 5
                             || Game().Kokka[0]->Country != 8 || Game().Kokka[1]->Country != 4;
        // The armies let go of their cards before the nations are freed, and the game is marked as
        // not playing before the fixture closes its windows.
        army1.clear();
        army2.clear();
        Game().FreeKokka();
        Game().NotPlaying = true;
        if (changed || player.BattleWindowsSeen > 0)
            return true;
    }
    return false;
}

// Every window's texts fit their controls with the fonts the game really
// resolves to; run at scale 1 and again with QT_SCALE_FACTOR=2.
#include "battle/frmbtl.h"
#include "battle/frmkekka.h"
#include "battle/frmselect.h"
#include "campaign/aboutbox.h"
#include "campaign/frmsenseki.h"
#include "campaign/numberentry.h"
#include "campaign/replaylist.h"
#include "campaign/rules/campaignnumber.h"
#include "campaign/selectbushou.h"
#include "campaign/selecttarget.h"
#include "campaign/form8.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "battle/rules/battletexts.h"
#include "campaign/rules/roster.h"
#include "platform/language.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/textfit.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// A modal handler that notes every text overflowing its control, then
// closes the window.
ModalDriver::Handler CloseAfterCheck(QStringList& problems)
{
    // The check runs in the handler and the close in the function it returns, so a modal is
    // measured while still open. problems is held by reference and must still exist whenever a
    // modal opens.
    return [&problems](QWidget* modal) -> std::function<void()> {
        for (const QString& p : TextOverflows(modal))
            problems << modal->objectName() + QStringLiteral(" ") + p;
        return [modal] { modal->close(); };
    };
}

} // namespace

// Each test makes its own GameFixture, fills windows with wide texts and asks TextOverflows for
// what does not fit. Where a call opens a modal, a ModalDriver handler has to be set first, since
// the handler both measures and closes it. Most findings are gathered in problems and compared at
// the end, so one run can name several misfits.
class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void MainWindowAndPanel()
    {
        GameFixture game;
        Game().CreateKokka();
        Game().Kokka[0]->Country = 15; // the widest numbers the panel shows
        Form1->Panel1->show();
        // Called after Country is set, so that the panel is measured with 15 in it.
        Form1->RefreshPanel();
        Form1->show();
        QVERIFY2(TextOverflows(Form1).isEmpty(), qPrintable(TextOverflows(Form1).join(QLatin1Char('\n'))));
        // The check itself notices a label too narrow for its text.
        Form1->Label10->setText(QStringLiteral("三国版図三国版図"));
        // The form had no overflow a moment ago, so the one found now is Label10. A check that
        // found nothing whatever the text would pass the tests above and below, but fail here.
        QCOMPARE(TextOverflows(Form1).size(), 1);
    }

    void MenusWithTheirOptions()
    {
        GameFixture game;
        Form1->show();
        QStringList problems;
        for (QMenu* menu : {Form1->File1, Form1->Option1, Form1->Volume1, Form1->Pace1, Form1->Help1}) {
            // popup() returns at once, unlike exec(), so the menu can be measured while it is open
            // and needs no modal handler.
            menu->popup(Form1->mapToGlobal(QPoint(0, 0)));
            problems << MenuOverflows(menu);
            menu->hide();
        }
        QCOMPARE(problems, QStringList());
    }

    void RecordsBoxWithLargeCounts()
    {
        GameFixture game;
        TRecords records;
        records.Started = {99999, 99999, 99999};
        records.Unified = {99999, 99999, 99999};
        records.Fallen = {99999, 99999, 99999};
        records.FewestTurns = 9999;
        records.Battles = {99999, 99999, 99999};
        records.Duels = {99999, 99999, 99999};
        TFrmSenseki box;
        box.ShowRecords(records);
        box.show();
        QVERIFY2(TextOverflows(&box).isEmpty(), qPrintable(TextOverflows(&box).join(QLatin1Char('\n'))));
        // The same box is filled a second time, now from default records, so the texts for an
        // empty history are measured too.
        box.ShowRecords(TRecords());
        QCOMPARE(TextOverflows(&box), QStringList());
        // Both signs are tried, each with a long and a short number, because the text is made from
        // a signed day.
        for (const int day : {99999, -99999, 1, -1}) {
            box.Honjitsu->setText(DayResultText(day));
            QCOMPARE(TextOverflows(&box), QStringList());
        }
    }

    // The list of replays with the widest lines it shows, and the number entry.
    void ReplayListAndNumberEntry()
    {
        GameFixture game;
        for (int n = 0; n < 3; ++n) {
            TReplay replay;
            // End time, number and nation differ from replay to replay, and the list must show all
            // three below.
            replay.EndedAt = 1'766'000'000 + n;
            replay.Number = LastCampaignNumber - static_cast<std::uint32_t>(n);
            replay.StartState = NumberStartState(replay.Number);
            replay.Nation = static_cast<std::uint8_t>(n);
            // The three replays vary the line: 0 has a day and is unified, 1 has day 0 and has
            // fallen, 2 has day 0 and is unified.
            replay.Day = n == 0 ? 20261231 : 0;
            replay.Outcome = n == 1 ? TReplayOutcome::Fallen : TReplayOutcome::Unified;
            replay.Turns = 99999;
            replay.Decisions = {{TDecisionKind::Nation, {n}}};
            // resize() keeps the Nation decision already there and adds 199998 Deploy decisions
            // behind it, two for each of the 99999 turns.
            replay.Decisions.resize(1 + 2 * 99999, {TDecisionKind::Deploy, {0}});
            QVERIFY(!WriteReplayFile(replay).isEmpty());
        }
        for (const TReplayListMode mode : {TReplayListMode::Replays, TReplayListMode::Recent}) {
            TFrmReplays list(mode);
            list.show();
            // An empty list would have no text to overflow, so the count makes sure the lines are
            // really there to be measured.
            QCOMPARE(list.List->topLevelItemCount(), 3);
            QCOMPARE(TextOverflows(&list), QStringList());
            // Every column whole within the list.
            const int columns = list.List->header()->length();
            QVERIFY2(columns <= list.List->viewport()->width(),
                     qPrintable(QStringLiteral("columns %1 > %2").arg(columns).arg(list.List->viewport()->width())));
        }
        ModalDriver driver;
        QStringList problems;
        driver.SetFallback(CloseAfterCheck(problems));
        // AskCampaignNumber waits for its dialog. The fallback closes it without an answer, which
        // must come back as nullopt.
        QCOMPARE(AskCampaignNumber(Form1), std::nullopt);
        QCOMPARE(problems, QStringList());
    }

    void InformationBoxWithItsLongestLines()
    {
        GameFixture game;
        frmwait->cominfo1->setText(QString::fromStdString(ScoutInfo1()));
        frmwait->cominfo2->setText(QString::fromStdString(ScoutInfo2(TCard("諸葛亮", 6, false))));
        frmwait->ComInfo3->setText(QString::fromStdString(ScoutInfo3()));
        frmwait->show();
        QVERIFY2(TextOverflows(frmwait).isEmpty(), qPrintable(TextOverflows(frmwait).join(QLatin1Char('\n'))));
        QStringList problems;
        // Every nation in every line the box shows, and every general in the
        // scouting report.
        for (int n = 0; n < 3; ++n) {
            const std::string name = NationData(n).KokkaName;
            // The next nation, going round: 0 meets 1, 1 meets 2 and 2 meets 0. Every name is thus
            // measured once in each role.
            const std::string other = NationData((n + 1) % 3).KokkaName;
            frmwait->cominfo1->setText(
                QCoreApplication::translate("Turn", "%1軍が我が領内に侵攻しつつあります!").arg(NameText(name)));
            frmwait->cominfo2->setText(QString::fromStdString(KassenInfo(TBattleResult::Side1Won, name, other)));
            frmwait->ComInfo3->setText(QString::fromStdString(KassenInfo(TBattleResult::Withdrawn, name, other)));
            // The labels are reused for the next texts, so each filling has to be measured before
            // it is overwritten.
            problems << TextOverflows(frmwait);
            frmwait->cominfo1->setText(QString::fromStdString(WarInfo(name, other)));
            frmwait->cominfo2->setText(QString::fromStdString(KassenInfo(TBattleResult::Side1Routed, other, name)));
            problems << TextOverflows(frmwait);
            for (const RosterEntry& entry : NationData(n).Roster) {
                frmwait->cominfo2->setText(QString::fromStdString(ScoutInfo2(TCard(entry.Name, 6, false))));
                problems << TextOverflows(frmwait);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void NoticesAndDialogs()
    {
        GameFixture game;
        Game().CreateKokka();
        ModalDriver driver;
        QStringList problems;
        // Set before the first notice opens. Without a handler to close it, a modal would hold up
        // the test.
        driver.SetFallback(CloseAfterCheck(problems));
        ShowBushouList(Game().Nation(0));
        SelectKokka(Game().Decisions);
        ShowFall(Game().Nation(2));
        for (int n = 0; n < 3; ++n)
            ShowUnification(n);
        // Every general as the recruitment notice names him.
        for (int n = 0; n < 3; ++n)
            for (const RosterEntry& entry : NationData(n).Roster)
                ShowTouyou(n, NameText(entry.Name), entry.Shouki);
        TAboutBox about;
        // show() does not wait for the box to close, so it is measured here directly.
        about.show();
        problems << TextOverflows(&about);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void EveryGeneralInEveryListAndNameLabel()
    {
        GameFixture game;
        Game().CreateKokka();
        ModalDriver driver;
        QStringList problems;
        driver.SetFallback(CloseAfterCheck(problems));
        std::vector<int> codes;
        for (int n = 0; n < 3; ++n) {
            Army everyone;
            for (const RosterEntry& entry : NationData(n).Roster) {
                // The comparison is by characters, through std::string. The flag marks the ruler's
                // card, which joins everyone but is not appended to the nation below.
                const bool ruler = std::string(entry.Name) == NationData(n).KunshuName;
                auto card = std::make_shared<TCard>(entry.Name, entry.Shouki, ruler);
                everyone.push_back(card);
                if (!ruler)
                    Game().Kokka[n]->AppendBushou(card);
                // The card is already in everyone, so the first size is 1 and the first code 1 % 4
                // - 2 = -1; then come 0, 1 and -2.
                codes.push_back(static_cast<int>(everyone.size() % 4) - 2); // -2, -1, 0 and 1 in turn
                for (QLabel* label : {FrmBtl->name1, FrmBtl->name2, Form8->bushou}) {
                    label->setText(NameText(entry.Name));
                    // The whole window is searched, but only lines starting with this label's name
                    // and a colon count. The colon keeps name1 from matching a longer name that
                    // begins the same way.
                    for (const QString& p : TextOverflows(label->window()))
                        if (p.startsWith(label->objectName() + QLatin1Char(':')))
                            problems << p;
                }
            }
            ShowBushouList(Game().Nation(n));
            // codes lives on from nation to nation and has grown past this one's roster by the
            // second round. Trimming it leaves one code for each general in everyone.
            codes.resize(everyone.size());
            ShowKekka(*Game().Kokka[n], *Game().Kokka[(n + 1) % 3], 99, 99, everyone, everyone, codes, codes);
            TfrmSelect sortie;
            for (const CardPtr& card : everyone)
                sortie.lb->addItem(QString::fromStdString(SortieLine(*card)));
            sortie.show();
            problems << TextOverflows(&sortie);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void SelectionDialogsBattleDialogsAndTheBattleWindow()
    {
        GameFixture game(2, 1000.0);
        Game().CreateKokka();
        Game().PlayerKokka = 2;
        // The longest names and the ruler's mark in the lists.
        Game().Kokka[2]->AppendBushou(std::make_shared<TCard>("諸葛亮", 6, false));
        ModalDriver driver;
        QStringList problems;
        bool battleChecked = false;
        // This handler plays the dialogs through instead of just closing them, because
        // SelectTarget must yield a target and an army, and the battle must run to its end.
        driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
            if (modal == FrmBtl) {
                // An empty function means no action: the battle window is left alone while hujin
                // is disabled.
                if (!FrmBtl->hujin->isEnabled())
                    return {};
                // The first time hujin is enabled the window is measured and InfoBtn clicked; each
                // later time shutujin is clicked. Without the flag the battle would keep returning
                // to InfoBtn.
                if (!battleChecked) {
                    battleChecked = true;
                    for (const QString& p : TextOverflows(FrmBtl))
                        problems << QStringLiteral("FrmBtl ") + p;
                    return [] { FrmBtl->InfoBtn->click(); };
                }
                return [] { FrmBtl->shutujin->click(); };
            }
            for (const QString& p : TextOverflows(modal))
                problems << modal->objectName() + QStringLiteral(" ") + p;
            if (modal->objectName() == QLatin1String("TForm11"))
                return [modal] {
                    auto* form = static_cast<TForm11*>(modal);
                    // All are moved over first, then row 0 is deleted until one item remains: with
                    // four items, three are deleted and the last stays. takeItem() gives up
                    // ownership, hence the delete.
                    form->IncAllBtn->click();
                    while (form->Dst->count() > 1)
                        delete form->Dst->takeItem(0);
                    form->okbtn->click();
                };
            // Dialogs without a Button1 are closed, so none is left open to block the test.
            return [modal] {
                if (auto* button = modal->findChild<QPushButton*>(QStringLiteral("Button1")))
                    button->click();
                else
                    modal->close();
            };
        });
        int target = 0;
        Army army1;
        SelectTarget(Game(), target, army1);
        Army army2;
        // Must follow SelectTarget, which fills in target and army1: the defender is picked from
        // that target, by the size of that army.
        Game().Kokka[target]->PickBushou(army2, static_cast<int>(army1.size()));
        FrmBtl->StartBattle(Game().PlayerKokka, target, army1, army2);
        // Had hujin never been enabled, the battle window would have gone unmeasured and problems
        // could still be empty.
        QVERIFY(battleChecked);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TextFitTest)
#include "test_textfit.moc"

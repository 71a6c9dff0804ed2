// Every window's texts fit their controls with the fonts the game really
// resolves to; run at scale 1 and again with QT_SCALE_FACTOR=2.
#include "battle/frmbtl.h"
#include "battle/frmkekka.h"
#include "battle/frmselect.h"
#include "campaign/aboutbox.h"
#include "campaign/frmsenseki.h"
#include "campaign/selectbushou.h"
#include "campaign/selecttarget.h"
#include "campaign/form8.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/textfit.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void MainWindowAndPanel()
    {
        GameFixture game;
        CreateKokka();
        Kokka[0]->Country = 15; // the widest numbers the panel shows
        Form1->Panel1->show();
        Form1->RefreshPanel();
        Form1->show();
        QCOMPARE(TextOverflows(Form1), QStringList());
        // The check itself notices a label too narrow for its text.
        Form1->Label10->setText(QStringLiteral("三国版図三国版図"));
        QCOMPARE(TextOverflows(Form1).size(), 1);
    }

    void MenusWithTheirOptions()
    {
        GameFixture game;
        Form1->show();
        QStringList problems;
        for (QMenu* menu : {Form1->File1, Form1->Option1, Form1->Volume1, Form1->Pace1, Form1->Help1}) {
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
        QCOMPARE(TextOverflows(&box), QStringList());
        box.ShowRecords(TRecords());
        QCOMPARE(TextOverflows(&box), QStringList());
    }

    void InformationBoxWithItsLongestLines()
    {
        GameFixture game;
        frmwait->cominfo1->setText(QStringLiteral("殿、斥侯より敵将の情報が入りました。"));
        frmwait->cominfo2->setText(QStringLiteral("武将名：  諸葛亮     将器：  6"));
        frmwait->ComInfo3->setText(QStringLiteral("の陣が慌ただしい動きを見せています。"));
        frmwait->show();
        QCOMPARE(TextOverflows(frmwait), QStringList());
        frmwait->cominfo1->setText(QStringLiteral("魏軍が我が領内に侵攻しつつあります!"));
        frmwait->cominfo2->setText(QStringLiteral("両軍は撤退した模様です。"));
        QCOMPARE(TextOverflows(frmwait), QStringList());
    }

    void NoticesAndDialogs()
    {
        GameFixture game;
        CreateKokka();
        ModalDriver driver;
        QStringList problems;
        driver.SetFallback([&problems](QWidget* modal) -> std::function<void()> {
            for (const QString& p : TextOverflows(modal))
                problems << modal->objectName() + QStringLiteral(" ") + p;
            return [modal] { modal->close(); };
        });
        ShowBushouList(0);
        SelectKokka();
        ShowFall(2);
        for (int n = 0; n < 3; ++n)
            ShowUnification(n);
        ShowTouyou(0, QStringLiteral("司馬懿"), 5);
        TAboutBox about;
        about.show();
        problems << TextOverflows(&about);
        QCOMPARE(problems, QStringList());
    }

    void SelectionDialogsBattleDialogsAndTheBattleWindow()
    {
        GameFixture game(2, 1000.0);
        CreateKokka();
        PlayerKokka = 2;
        // The longest names and the ruler's mark in the lists.
        Kokka[2]->AppendBushou(std::make_shared<TCard>("諸葛亮", 6, false));
        ModalDriver driver;
        QStringList problems;
        bool battleChecked = false;
        driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
            if (modal == FrmBtl) {
                if (!FrmBtl->hujin->isEnabled())
                    return {};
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
                    form->IncAllBtn->click();
                    while (form->Dst->count() > 1)
                        delete form->Dst->takeItem(0);
                    form->okbtn->click();
                };
            return [modal] {
                if (auto* button = modal->findChild<QPushButton*>(QStringLiteral("Button1")))
                    button->click();
                else
                    modal->close();
            };
        });
        int target = 0;
        Army army1;
        SelectTarget(target, army1);
        Army army2;
        Kokka[target]->PickBushou(army2, static_cast<int>(army1.size()));
        FrmBtl->StartBattle(PlayerKokka, target, army1, army2);
        QVERIFY(battleChecked);
        QCOMPARE(problems, QStringList());
    }
};

QTEST_MAIN(TextFitTest)
#include "test_textfit.moc"

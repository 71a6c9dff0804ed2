// Every window's texts fit their controls with the fonts the game really
// resolves to; run at scale 1 and again with QT_SCALE_FACTOR=2.
#include "campaign/aboutbox.h"
#include "campaign/form8.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/textfit.h"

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
};

QTEST_MAIN(TextFitTest)
#include "test_textfit.moc"

// The synthesiser is prepared only when a campaign is near: not for the
// title, but as soon as the player opens ﾌｧｲﾙ after it, or chooses 創業 or
// 続きから; and once only.
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "presentation/imgfrm.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QRadioButton>
#include <QTest>

namespace {
int Prepares = 0;

class CountingPlayer : public TMusicPlayer {
public:
    void Prepare() override { ++Prepares; }
    bool Open(const QString&) override { return false; }
    bool Play() override { return false; }
    bool IsPlaying() const override { return false; }
    void Stop() override {}
    void Close() override {}
};

// The title has come in, as the player sees it first.
void ShowTitle()
{
    QVERIFY(ActivateWindow(Form1));
    QTRY_VERIFY(Form1->efct->isHidden());
    QTest::qWait(50);
}

ModalDriver::Handler ChooseWeiNoticing(int& preparedMeanwhile)
{
    return [&preparedMeanwhile](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != QStringLiteral("TForm5"))
            return {};
        preparedMeanwhile = Prepares;
        return [modal] { Child<QAbstractButton>(modal, QStringLiteral("Button1"))->click(); };
    };
}
} // namespace

class TestMusicPreparation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        Timgfrm::SetPlayerFactory([] { return std::make_unique<CountingPlayer>(); });
    }
    void cleanupTestCase() { Timgfrm::SetPlayerFactory({}); }
    void init() { Prepares = 0; }

    void notForTheTitle()
    {
        GameFixture game;
        ShowTitle();
        QTest::qWait(200);
        QCOMPARE(Prepares, 0);
    }

    void whenFileMenuOpensAfterTheTitle()
    {
        GameFixture game;
        ShowTitle();
        for (int time = 0; time < 2; ++time) {
            Form1->File1->popup(Form1->mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY(Form1->File1->isVisible());
            Form1->File1->close();
        }
        QCOMPARE(Prepares, 1);
    }

    void whileTheNationIsChosen()
    {
        GameFixture game;
        ShowTitle();
        ModalDriver driver;
        int preparedMeanwhile = -1;
        driver.Expect(ChooseWeiNoticing(preparedMeanwhile));
        Form1->S1->trigger();
        QCOMPARE(driver.Answered(), 1);
        QCOMPARE(preparedMeanwhile, 1);
        QCOMPARE(Prepares, 1);
    }

    void whenResuming()
    {
        GameFixture game;
        ShowTitle();
        Form1->R1->trigger(); // with or without a saved campaign
        QCOMPARE(Prepares, 1);
    }
};

QTEST_MAIN(TestMusicPreparation)
#include "test_music_preparation.moc"

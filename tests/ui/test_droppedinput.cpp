// Input that arrives while the game plays something (a deploy step with its
// card effects) is dropped, never kept for afterwards.
#include "battle/frmbtl.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/inputpause.h"
#include "presentation/effectbox.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A press of Enter, Alt+Z, Space and a mouse click on `button`, queued as
// the window system would hand them over.
void PostPresses(QWidget* window, QPushButton* button)
{
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Z, Qt::AltModifier}}) {
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, modifiers));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
    }
    QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

int ShownCards(const std::initializer_list<QLabel*>& cardSlots)
{
    int shown = 0;
    for (QLabel* slot : cardSlots)
        shown += !slot->isHidden() && (!slot->pixmap().isNull() || !slot->text().isEmpty()) ? 1 : 0;
    return shown;
}

int ShownCards1()
{
    return ShownCards({FrmBtl->card11, FrmBtl->card12, FrmBtl->card13, FrmBtl->card14, FrmBtl->card15});
}

} // namespace

class DroppedInputTest : public QObject {
    Q_OBJECT
private slots:
    void InputQueuedDuringAPauseIsDropped();
    void DeployStepDropsInputMadeDuringItsEffects_data();
    void DeployStepDropsInputMadeDuringItsEffects();
};

// Presses still waiting in the queue when a pause ends belong to the pause:
// they never reach the window, while the same presses without a pause do.
void DroppedInputTest::InputQueuedDuringAPauseIsDropped()
{
    InitializeTestApplication();
    QDialog window;
    auto* button = new QPushButton(QStringLiteral("布陣(&Z)"), &window);
    button->setDefault(true);
    (new QVBoxLayout(&window))->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QPushButton::clicked);

    {
        TInputPause pause(&window);
        QVERIFY(TInputPause::IsPaused(button));
        PostPresses(&window, button);
    }
    QVERIFY(!TInputPause::IsPaused(&window));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(clicks.count(), 0);

    // The same presses, made while nothing plays, all count.
    PostPresses(&window, button);
    QTRY_COMPARE(clicks.count(), 3);
}

void DroppedInputTest::DeployStepDropsInputMadeDuringItsEffects_data()
{
    QTest::addColumn<int>("seed");
    for (const int seed : {3, 8, 14, 27})
        QTest::addRow("seed %d", seed) << seed;
}

// The player presses 布陣 once; everything he presses while the step's card
// effects play is dropped: exactly one step, one troop, one card.
void DroppedInputTest::DeployStepDropsInputMadeDuringItsEffects()
{
    QFETCH(int, seed);
    GameFixture game(static_cast<std::uint64_t>(seed), 1000.0);
    Game().FreeKokka();
    Game().CreateKokka();
    Game().PlayerKokka = 0;
    Army army1{Game().Kokka[0]->Bushou[1]};
    Army army2{Game().Kokka[1]->Bushou[1]};

    QSignalSpy hujinClicks(FrmBtl->hujin, &QPushButton::clicked);
    QSignalSpy shutujinClicks(FrmBtl->shutujin, &QPushButton::clicked);
    int framesWithPresses = 0;
    bool checked = false;
    bool specialCard = false;
    int troopsBefore = 0, troopsAfter = 0, cardsBefore = 0, cardsAfter = 0;

    ModalDriver driver;
    driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
        if (modal != FrmBtl || !FrmBtl->hujin->isEnabled())
            return {};
        return [&] {
            if (checked) {
                FrmBtl->shutujin->click();
                return;
            }
            checked = true;
            troopsBefore = FrmBtl->hei1->text().toInt();
            cardsBefore = ShownCards1();
            FrmBtl->info1->clear(); // a special card's notice fills it
            FrmBtl->Efct1->OnDrawing = [&](TEffectBox*, TEffect, bool&) {
                ++framesWithPresses;
                PostPresses(FrmBtl, FrmBtl->hujin);
                PostPresses(FrmBtl, FrmBtl->shutujin);
            };
            hujinClicks.clear();
            // Alt+Z, the way a player presses 布陣 from the keyboard: the
            // step runs at once, not after a press animation.
            QTest::keyClick(FrmBtl, Qt::Key_Z, Qt::AltModifier);
            FrmBtl->Efct1->OnDrawing = nullptr;
            troopsAfter = FrmBtl->hei1->text().toInt();
            cardsAfter = ShownCards1();
            specialCard = !FrmBtl->info1->text().isEmpty();
            QCoreApplication::processEvents();
            QCOMPARE(hujinClicks.count(), 1);
            QCOMPARE(shutujinClicks.count(), 0);
        };
    });
    FrmBtl->StartBattle(0, 1, army1, army2);
    Game().FreeKokka();

    QVERIFY(checked);
    QVERIFY(framesWithPresses > 0);
    // One step: one card and one troop. A special card leaves no picture of
    // its own and may add troops (伏兵, 火計) or end the deployment.
    if (!specialCard) {
        QCOMPARE(cardsAfter, cardsBefore + 1);
        QCOMPARE(troopsAfter, troopsBefore - 1);
    } else {
        QVERIFY(cardsAfter <= cardsBefore + 1);
        QVERIFY(troopsAfter >= troopsBefore - 1);
    }
}

QTEST_MAIN(DroppedInputTest)
#include "test_droppedinput.moc"

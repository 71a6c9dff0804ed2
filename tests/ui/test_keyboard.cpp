// The keyboard paths a player without a mouse relies on, through the real
// windows: accelerators, default buttons and cancel buttons.
#include "battle/frmbtl.h"
#include "campaign/autosave.h"
#include "campaign/form8.h"
#include "campaign/mainwindow.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace {

// Presses a key in whatever modal window appears, and records its name.
ModalDriver::Handler PressIn(const QString& windowName, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Works in two stages: the outer function only looks at the window and returns an empty
    // function when the name differs, and the inner one presses the key. Everything is captured by
    // value, so the handler stays valid after PressIn has returned.
    return [=](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != windowName)
            return {};
        return [=] {
            // The key goes to the child that holds the focus, as a player's key would; the window
            // itself is the target only when no child has it.
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        };
    };
}

} // namespace

// Each case builds its own GameFixture and ModalDriver, and registers a handler before the key or
// call that opens the window it answers.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void MainWindowAccelerators()
    {
        // Declared before the driver, so it is destroyed after it: the driver is gone before the
        // game is taken down.
        GameFixture game;
        ModalDriver driver;
        QVERIFY(ActivateWindow(Form1));

        // Alt+F opens the file menu; S starts a campaign; Enter founds it.
        driver.Expect(PressIn(QStringLiteral("TForm5"), Qt::Key_Return));
        QTest::keyClick(Form1, Qt::Key_F, Qt::AltModifier);
        // The open menu is a popup of its own, so the S must be sent to it and not to Form1.
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_S);
        // Waits with the event loop running, since the nation choice need not be finished when
        // keyClick returns.
        QTRY_VERIFY(!Game().NotPlaying);
        // Enter alone, with no nation marked first, founds the campaign for nation 0.
        QCOMPARE(Game().PlayerKokka, 0);

        // The roster buttons answer Alt+A, Alt+S, Alt+D; Escape closes each list.
        const struct {
            Qt::Key Key;
            const char* Caption;
        } rosters[] = {{Qt::Key_A, "魏国 武将一覧"}, {Qt::Key_S, "呉国 武将一覧"}, {Qt::Key_D, "蜀国 武将一覧"}};
        for (const auto& roster : rosters) {
            // Filled by the handler through a reference. It starts empty for each roster, so a
            // caption left from the round before cannot satisfy the comparison.
            QString caption;
            driver.Expect([&caption](QWidget* modal) -> std::function<void()> {
                if (modal->objectName() != QStringLiteral("TForm4"))
                    return {};
                caption = modal->windowTitle();
                return [modal] { QTest::keyClick(modal, Qt::Key_Escape); };
            });
            // Accelerators reach only the active window, and the list closed in the round before
            // may have taken the activation.
            QVERIFY(ActivateWindow(Form1));
            QTest::keyClick(Form1, roster.Key, Qt::AltModifier);
            QTRY_COMPARE(caption, QString::fromUtf8(roster.Caption));
        }
    }

    void NoticesCloseWithEnterAndEscape()
    {
        GameFixture game;
        Game().CreateKokka();
        ModalDriver driver;
        // Four notices for each of two keys make the 8 answers checked at the end; none pending
        // shows that no notice failed to open.
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            driver.Expect(PressIn(QStringLiteral("TForm6"), key));
            ShowFall(Game().Nation(1));
            driver.Expect(PressIn(QStringLiteral("TForm7"), key));
            ShowUnification(0);
            driver.Expect(PressIn(QStringLiteral("Form8"), key));
            ShowTouyou(2, QStringLiteral("趙雲"), 4);
            driver.Expect(PressIn(QStringLiteral("TForm4"), key));
            ShowBushouList(Game().Nation(2));
        }
        QCOMPARE(driver.Answered(), 8);
        QCOMPARE(driver.Pending(), 0u);
    }

    void ConfirmAnswersEscapeWithNo()
    {
        GameFixture game;
        Game().CreateKokka();
        // With a campaign running, S1 asks for confirmation before it goes on to the nation
        // choice.
        Game().NotPlaying = false;
        ModalDriver driver;
        QVERIFY(ActivateWindow(Form1));
        driver.Expect(PressIn(QStringLiteral("ConfirmBox"), Qt::Key_Escape));
        Form1->S1->trigger();
        // The single answer also shows that No ended the command: no nation choice came after it.
        QVERIFY(!Game().NotPlaying);
        QCOMPARE(driver.Answered(), 1);
    }

    // A whole turn without the mouse: the nation choice, 出師, the target,
    // the generals, the battle's 布陣/出陣 and every notice, by keys alone.
    void WholeTurnsByKeyboard()
    {
        GameFixture game(4, 1000.0);
        // An earlier case's campaign left its autosave, which 創業 would
        // first offer to keep.
        QFile::remove(AutosavePath());
        ModalDriver driver;
        QVERIFY(ActivateWindow(Form1));
        // Kept outside the fallback and captured by reference, so the counts carry over from one
        // window to the next.
        int hujinKeys = 0, shutujinKeys = 0, reportKeys = 0;
        // One fallback serves the whole test, because the number and order of windows depend on
        // how the turns go. It tells them apart by object name, the battle window by its pointer,
        // and treats the rest alike.
        driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
            const QString name = modal->objectName();
            if (name == QLatin1String("TForm11")) {
                auto* src = modal->findChild<QListWidget*>(QStringLiteral("Src"));
                auto* dst = modal->findChild<QListWidget*>(QStringLiteral("Dst"));
                const int wanted = modal->findChild<QLabel*>(QStringLiteral("bushou"))->text().toInt();
                // A hidden cancel button marks the choice of defenders. isVisibleTo asks whether
                // the button is hidden within its window, whether or not the window itself is on
                // screen.
                const bool defence = !modal->findChild<QWidget*>(QStringLiteral("cancelbtn"))->isVisibleTo(modal);
                // The window may be gone when the action runs. The guarded pointer is tested
                // first, as src and dst are plain pointers to its children.
                return [=, window = QPointer<QWidget>(modal)] {
                    if (!window)
                        return;
                    // Move generals one by one with Down and Enter, then Alt+Z.
                    const int count = defence ? wanted : 1;
                    src->setFocus();
                    // Bounded twice: it stops when dst holds enough generals, and after count
                    // tries even if a key moved nothing. In defence a label of 3 gives up to three
                    // rounds, in attack there is one.
                    for (int i = 0; i < count && dst->count() < count; ++i) {
                        QTest::keyClick(src, Qt::Key_Down);
                        QTest::keyClick(src, Qt::Key_Return);
                    }
                    QTest::keyClick(window, Qt::Key_Z, Qt::AltModifier);
                };
            }
            if (modal == FrmBtl) {
                // While hujin is disabled the battle takes no orders here, so no key is offered.
                if (!FrmBtl->hujin->isEnabled())
                    return {};
                // Read when the window is examined and kept by value, while the counters are
                // captured by reference and change between actions.
                const int deployed = FrmBtl->hei1->text().toInt();
                return [&, deployed] {
                    // The first action presses Alt+A, once in the whole test. After that Enter and
                    // Escape alternate while at least 2 are deployed: with counts 0 and 0 Enter is
                    // pressed, with 1 and 0 Escape, with 1 and 1 Enter again. Below 2 it is Escape
                    // each time.
                    if (reportKeys == 0) {
                        ++reportKeys;
                        QTest::keyClick(FrmBtl, Qt::Key_A, Qt::AltModifier);
                    } else if (deployed >= 2 && hujinKeys <= shutujinKeys) {
                        ++hujinKeys;
                        QTest::keyClick(FrmBtl, Qt::Key_Return);
                    } else {
                        ++shutujinKeys;
                        QTest::keyClick(FrmBtl, Qt::Key_Escape);
                    }
                };
            }
            // Every other dialog: the nation choice, the target, the sortie
            // choice, the report and the notices answer Enter.
            return [window = QPointer<QWidget>(modal)] {
                if (window && window->isVisible())
                    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), Qt::Key_Return);
            };
        });
        QTest::keyClick(Form1, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
        QTRY_VERIFY(!Game().NotPlaying);
        // Plays three turns at most, and fewer if the campaign ends before that.
        for (int turn = 0; turn < 3 && !Game().NotPlaying; ++turn) {
            QVERIFY(ActivateWindow(Form1));
            QTest::keyClick(Form1, Qt::Key_Return);
        }
        // Lower bounds instead of exact counts, since the course of the battles decides how many
        // windows appear.
        QVERIFY(driver.Answered() > 5);
        QVERIFY(reportKeys > 0);
        QVERIFY(shutujinKeys > 0);
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"

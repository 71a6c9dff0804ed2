// The keyboard paths a player without a mouse relies on, through the real
// windows: accelerators, default buttons and cancel buttons.
#include "campaign/form8.h"
#include "campaign/gamestate.h"
#include "campaign/mainwindow.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QTest>

namespace {

void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Presses a key in whatever modal window appears, and records its name.
ModalDriver::Handler PressIn(const QString& windowName, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != windowName)
            return {};
        return [=] {
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        };
    };
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void MainWindowAccelerators()
    {
        GameFixture game;
        ModalDriver driver;
        Activate(Form1);

        // Alt+F opens the file menu; S starts a campaign; Enter founds it.
        driver.Expect(PressIn(QStringLiteral("TForm5"), Qt::Key_Return));
        QTest::keyClick(Form1, Qt::Key_F, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_S);
        QTRY_VERIFY(!NotPlaying);
        QCOMPARE(PlayerKokka, 0);

        // The roster buttons answer Alt+A, Alt+S, Alt+D; Escape closes each list.
        const struct {
            Qt::Key Key;
            const char* Caption;
        } rosters[] = {{Qt::Key_A, "魏国 武将一覧"}, {Qt::Key_S, "呉国 武将一覧"}, {Qt::Key_D, "蜀国 武将一覧"}};
        for (const auto& roster : rosters) {
            QString caption;
            driver.Expect([&caption](QWidget* modal) -> std::function<void()> {
                if (modal->objectName() != QStringLiteral("TForm4"))
                    return {};
                caption = modal->windowTitle();
                return [modal] { QTest::keyClick(modal, Qt::Key_Escape); };
            });
            Activate(Form1);
            QTest::keyClick(Form1, roster.Key, Qt::AltModifier);
            QTRY_COMPARE(caption, QString::fromUtf8(roster.Caption));
        }
    }

    void NoticesCloseWithEnterAndEscape()
    {
        GameFixture game;
        CreateKokka();
        ModalDriver driver;
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            driver.Expect(PressIn(QStringLiteral("TForm6"), key));
            ShowFall(1);
            driver.Expect(PressIn(QStringLiteral("TForm7"), key));
            ShowUnification(0);
            driver.Expect(PressIn(QStringLiteral("Form8"), key));
            ShowTouyou(2, QStringLiteral("趙雲"), 4);
            driver.Expect(PressIn(QStringLiteral("TForm4"), key));
            ShowBushouList(2);
        }
        QCOMPARE(driver.Answered(), 8);
        QCOMPARE(driver.Pending(), 0u);
    }

    void ConfirmAnswersEscapeWithNo()
    {
        GameFixture game;
        CreateKokka();
        NotPlaying = false;
        ModalDriver driver;
        Activate(Form1);
        driver.Expect(PressIn(QStringLiteral("ConfirmBox"), Qt::Key_Escape));
        Form1->S1->trigger();
        QVERIFY(!NotPlaying);
        QCOMPARE(driver.Answered(), 1);
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"

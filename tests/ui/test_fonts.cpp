// The faces the windows are designed with are replaced, where absent, by an
// installed face in the windows' style sheets, so that each text is
// drawn in exactly the face it asks for.
#include "battle/frmbtl.h"
#include "battle/frmkekka.h"
#include "battle/frmselect.h"
#include "campaign/aboutbox.h"
#include "campaign/form8.h"
#include "campaign/frmsenseki.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/fonts.h"
#include "support/gamefixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }

    // Each row pairs a style sheet with the face named in it. The first also holds a colour and a
    // weight, which must come through unchanged where the face is installed.
    void styleSheetsNameOnlyInstalledFaces_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("designed");
        QTest::newRow("明朝") << QStringLiteral("color: red; font: bold 35px \"ＭＳ 明朝\";") << QStringLiteral("ＭＳ 明朝");
        QTest::newRow("Ｐ明朝") << QStringLiteral("font: 16px \"ＭＳ Ｐ明朝\";") << QStringLiteral("ＭＳ Ｐ明朝");
        QTest::newRow("Ｐゴシック") << QStringLiteral("font: 12px \"ＭＳ Ｐゴシック\";") << QStringLiteral("ＭＳ Ｐゴシック");
    }
    void styleSheetsNameOnlyInstalledFaces()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, designed);
        const QString resolved = ResolveFontFaces(sheet);
#ifdef Q_OS_WIN
        // Windows knows a face by its names in other languages too.
        const bool installed = QFontDatabase::hasFamily(designed);
#else
        // Compared without regard to case, as the spelling in the list of families may differ from
        // the one in the style sheet.
        const bool installed = QFontDatabase::families().contains(designed, Qt::CaseInsensitive);
#endif
        // An installed face leaves the sheet exactly as it was. Otherwise the designed name must
        // be gone, and the name now between the quotes must be an installed family.
        if (installed)
            QCOMPARE(resolved, sheet);
        else {
            QVERIFY2(!resolved.contains(designed), qPrintable(resolved));
            // Takes the text between the first pair of quotes: font: 16px "X"; gives X.
            const QString face = resolved.section(u'"', 1, 1);
            QVERIFY2(QFontDatabase::hasFamily(face), qPrintable(face));
        }
    }

    void mainWindowTextsGetTheFaceTheyAskFor()
    {
        GameFixture game;
        Form1->show();
        int checked = 0;
        for (QLabel* label : Form1->findChildren<QLabel*>()) {
            if (!label->styleSheet().contains(QLatin1String("font:")))
                continue;
            // Qt applies a style sheet's font when the widget is polished. Without this call a
            // label not yet shown could still report the font it had before.
            label->ensurePolished();
            const QFont font = label->font();
            // QFont holds the family asked for and QFontInfo the one really used, so a difference
            // means Qt fell back to another face.
            QVERIFY2(QFontInfo(font).family() == font.family(),
                     qPrintable(label->objectName() + QStringLiteral(" asks for %1, gets %2").arg(font.family(), QFontInfo(font).family())));
            ++checked;
        }
        // Keeps the test from passing without having looked at a fair number of labels.
        QVERIFY(checked > 5);
    }

    // Every form, not only the main window: a face that is asked for but
    // absent costs Qt a fallback search each time the window is polished.
    void everyFormNamesOnlyInstalledFaces()
    {
        GameFixture game;
        // Declared after the fixture, so the forms are destroyed before it.
        std::vector<std::unique_ptr<QWidget>> forms;
        forms.emplace_back(std::make_unique<TFrmBtl>());
        forms.emplace_back(std::make_unique<TfrmKekka>());
        forms.emplace_back(std::make_unique<TfrmSelect>());
        forms.emplace_back(std::make_unique<TAboutBox>());
        forms.emplace_back(std::make_unique<TForm8>());
        forms.emplace_back(std::make_unique<TFrmSenseki>());
        forms.emplace_back(std::make_unique<Tfrmwait>());
        int sheets = 0;
        for (const auto& form : forms) {
            // findChildren leaves out the form itself, whose own style sheet counts as well.
            QList<QWidget*> widgets = form->findChildren<QWidget*>();
            widgets << form.get();
            for (QWidget* widget : widgets) {
                const QString sheet = widget->styleSheet();
                const qsizetype at = sheet.indexOf(QLatin1String("font:"));
                if (at < 0)
                    continue;
                ++sheets;
                // The search starts at the font property, so a quoted text earlier in the sheet is
                // not taken for a face. A font without quotes gives an empty name and passes.
                const QString face = sheet.mid(at).section(u'"', 1, 1);
                QVERIFY2(face.isEmpty() || QFontDatabase::hasFamily(face),
                         qPrintable(form->objectName() + u'/' + widget->objectName() + QStringLiteral(": ") + sheet));
            }
        }
        QVERIFY(sheets > 20);
    }
};

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"

// One run of the game for the tests of what is kept between runs: it starts
// the game's windows with the player's own folders (the test points HOME
// and the XDG variables elsewhere; on Windows, APPDATA and LOCALAPPDATA,
// which only this probe takes), does what it is told and ends. Every
// message box is answered with its default button and its text printed.
//
//   persist_probe menu ACTION...   triggers the main window's actions
//   persist_probe state            prints the settings, records and files
//   persist_probe records N        begins N campaigns in the records, one by one
//   persist_probe resume           chooses 続きから and prints the records
//   persist_probe box              prints what the 戦績 box shows
//   persist_probe folders          prints the player's folders, and does nothing else
// "title" before any of them first shows the main window and waits for what
// the game tells the player at its start.

#include "campaign/autosave.h"
#include "campaign/frmsenseki.h"
#include "campaign/mainwindow.h"
#include "campaign/recordbook.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/language.h"
#include "platform/settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {

void Print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void PrintState()
{
    const TRecords records = ReadRecords(GameSettings());
    Print(QStringLiteral("language=%1").arg(CurrentLanguage().Code()));
    for (const QAction* item : Form1->findChild<QMenu*>(QStringLiteral("Language1"))->actions())
        if (item->isChecked())
            Print(QStringLiteral("languageItem=%1").arg(item->objectName()));
    Print(QStringLiteral("manual=%1").arg(HelpFileName()));
    Print(QStringLiteral("panelHeadingSheet=%1").arg(Form1->Label10->styleSheet()));
    Print(QStringLiteral("bgm=%1").arg(Form1->BGM1->isChecked() ? 1 : 0));
    int volume = -1;
    const QList<QAction*> volumes = Form1->Volume1->actions();
    for (int i = 0; i < volumes.size(); ++i)
        volume = volumes[i]->isChecked() ? i : volume;
    Print(QStringLiteral("volume=%1").arg(volume));
    const QAction* paces[] = {Form1->PaceStandard, Form1->PaceFast, Form1->PaceFastest};
    for (int i = 0; i < 3; ++i)
        if (paces[i]->isChecked())
            Print(QStringLiteral("pace=%1").arg(i));
    Print(QStringLiteral("started=%1,%2,%3")
              .arg(records.Started[0])
              .arg(records.Started[1])
              .arg(records.Started[2]));
    Print(QStringLiteral("currentTurns=%1").arg(records.CurrentTurns));
    for (const auto& [name, tally] : {std::pair{"campaignBattles", Form1->Campaign().CampaignBattles}, std::pair{"campaignDuels", Form1->Campaign().CampaignDuels}})
        Print(QStringLiteral("%1=%2,%3,%4").arg(QLatin1String(name)).arg(tally.Won).arg(tally.Drawn).arg(tally.Lost));
    Form1->File1->aboutToShow();
    Print(QStringLiteral("resume=%1").arg(Form1->R1->isVisible() ? 1 : 0));
    Print(QStringLiteral("settingsFile=%1").arg(GameSettings().FilePath()));
    Print(QStringLiteral("autosaveFile=%1").arg(AutosavePath()));
}

void PrintRecordsBox()
{
    TFrmSenseki box(Form1);
    box.ShowRecords(ReadRecords(GameSettings()));
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (!label->objectName().isEmpty())
            Print(label->objectName() + u'=' + label->text());
}

// The main window on screen, the title in, and what the start had to tell
// told (and answered); false when that never came.
bool ShowTitle()
{
    Form1->show();
    QElapsedTimer waited;
    waited.start();
    while (!(Form1->AutosaveTaken() && Form1->Autosave().StartReported())) {
        if (waited.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool title = !args.isEmpty() && args.first() == QLatin1String("title");
    if (title)
        args.removeFirst();
    if (args.isEmpty())
        return 2;
    // Answers every message box, printing it; any other dialog (the choice
    // of kingdom) is accepted as it comes.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Print(QStringLiteral("message: ") + box->text().replace(u'\n', u' '));
            if (QAbstractButton* button = box->defaultButton())
                button->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            Print(QStringLiteral("dialog: ") + dialog->objectName());
            dialog->accept();
        }
    });
    answer.start(20);

#ifdef Q_OS_WIN
    // Windows finds the user's folders from the account, not from these.
    StandInForUserFolders(qEnvironmentVariable("APPDATA"), qEnvironmentVariable("LOCALAPPDATA"));
#endif
    if (args.first() == QLatin1String("folders")) {
        NameApplication();
        Print(QStringLiteral("settingsFolder=") + UserSettingsFolder());
        Print(QStringLiteral("dataFolder=") + UserDataFolder());
        Print(QStringLiteral("cacheFolder=") + UserCacheFolder());
        Print(QStringLiteral("settingsFile=") + TSettings::DefaultFilePath());
        Print(QStringLiteral("autosaveFile=") + AutosavePath());
        return 0;
    }
    InitializeApplication();
    CreateGameWindows();
    if (title && !ShowTitle())
        return 4;
    const QString command = args.first();
    if (command == QLatin1String("menu")) {
        for (const QString& name : args.mid(1)) {
            auto* action = Form1->findChild<QAction*>(name);
            if (!action)
                return 3;
            action->trigger();
        }
    } else if (command == QLatin1String("state")) {
        PrintState();
    } else if (command == QLatin1String("records")) {
        const int count = args.value(1).toInt();
        for (int i = 0; i < count; ++i)
            UpdateRecords(Form1->Campaign(), [i](TRecords& records) { records.CampaignStarted(i % TRecords::Nations); });
    } else if (command == QLatin1String("box")) {
        PrintRecordsBox();
    } else if (command == QLatin1String("resume")) {
        Form1->R1->trigger();
        PrintState();
    } else {
        return 2;
    }
    DestroyGameWindows();
    return 0;
}

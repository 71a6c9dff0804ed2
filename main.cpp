#include "campaign/mainwindow.h"
#include "campaign/rules/campaign.h"
#include "campaign/startup.h"
#include "platform/commandline.h"
#include "platform/displayguard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const auto answered = AnswerCommandLine(argc, argv))
        return *answered;
    // Without a display the application object cannot be built; the guard
    // turns that into one clear line and a plain exit.
    TDisplayGuard displayGuard(argc, argv);
    QApplication app(argc, argv);
    displayGuard.Release();
    InitializeApplication();
    CreateGameWindows();
    // Desktop tests replay one campaign from a fixed seed; players never set it.
    if (const QByteArray seed = qgetenv("KORVANTIS_TEST_SEED"); !seed.isEmpty())
        TCampaign::FixGenerator(seed.toULongLong());
    Form1->show();
    const int result = app.exec();
    DestroyGameWindows();
    return result;
}

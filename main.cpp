#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/random.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitializeApplication();
    CreateGameWindows();
    // Desktop tests replay one campaign from a fixed seed; players never set it.
    if (const QByteArray seed = qgetenv("KORVANTIS_TEST_SEED"); !seed.isEmpty())
        Rng().Seed(seed.toULongLong());
    Form1->show();
    const int result = app.exec();
    DestroyGameWindows();
    return result;
}

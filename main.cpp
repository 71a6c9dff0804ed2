#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/displayguard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Without a display the application object cannot be built; the guard
    // turns that into one clear line and a plain exit.
    TDisplayGuard displayGuard(argc, argv);
    QApplication app(argc, argv);
    displayGuard.Release();
    InitializeApplication();
    CreateGameWindows();
    Form1->show();
    const int result = app.exec();
    DestroyGameWindows();
    return result;
}

// The game's own start-up, up to the first paint of its first window.
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/quickexit.h"
#include "startup_probe.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe(argc, argv, QuickExit);
    app.installEventFilter(&probe);
    InitializeApplication();
    CreateGameWindows();
    Form1->show();
    return app.exec();
}

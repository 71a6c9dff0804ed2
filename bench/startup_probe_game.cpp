// The game's own start-up, up to the first paint of its first window.
// PROBE_TITLE_EFFECT=0..3 picks the title effect, for profiling each alone.
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/quickexit.h"
#include "platform/random.h"
#include "startup_probe.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe(argc, argv, QuickExit);
    app.installEventFilter(&probe);
    if (const char* effect = std::getenv("PROBE_TITLE_EFFECT"))
        Rng().Script({std::atoi(effect)});
    InitializeApplication();
    CreateGameWindows();
    Form1->show();
    return app.exec();
}

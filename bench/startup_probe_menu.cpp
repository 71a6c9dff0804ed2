// A bare window with a one-item menu bar, up to its first paint: the least a
// window with text costs, since its first text loads the font database.
#include "startup_probe.h"

#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe(argc, argv);
    app.installEventFilter(&probe);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}

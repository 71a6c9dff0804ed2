// A bare Qt Widgets window of the main window's size, up to its first paint.
#include "startup_probe.h"

#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe(argc, argv);
    app.installEventFilter(&probe);
    QWidget window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}

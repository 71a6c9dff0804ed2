// The yardstick of start-up: a main window with a one-item menu bar and one
// Japanese label, the least that any Qt window showing text pays.
#include "startup_probe.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe(argc, argv);
    app.installEventFilter(&probe);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    window.setCentralWidget(new QLabel(QStringLiteral("天下統一"), &window));
    window.resize(640, 480);
    window.show();
    return app.exec();
}

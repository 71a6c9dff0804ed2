#include "campaign/mainwindow.h"
#include "campaign/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitializeApplication();
    CreateGameWindows();
    Form1->show();
    const int result = app.exec();
    DestroyGameWindows();
    return result;
}

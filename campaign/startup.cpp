#include "campaign/startup.h"

#include "battle/frmbtl.h"
#include "campaign/form8.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "platform/fonts.h"
#include "presentation/imgfrm.h"

#include <QApplication>
#include <QIcon>

TForm1* Form1 = nullptr;
TForm8* Form8 = nullptr;
Timgfrm* imgfrm = nullptr;
TFrmBtl* FrmBtl = nullptr;
Tfrmwait* frmwait = nullptr;

void InitializeApplication()
{
    QApplication::setApplicationName(QStringLiteral("Korvantis"));
    // No display name: Qt would append it to every window title.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));
    InstallFontSubstitutions();
}

void CreateGameWindows()
{
    Form1 = new TForm1;
    Form8 = new TForm8;
    imgfrm = new Timgfrm;
    FrmBtl = new TFrmBtl;
    frmwait = new Tfrmwait;
}

void DestroyGameWindows()
{
    delete frmwait;
    frmwait = nullptr;
    delete FrmBtl;
    FrmBtl = nullptr;
    delete imgfrm;
    imgfrm = nullptr;
    delete Form8;
    Form8 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

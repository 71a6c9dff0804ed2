#include "campaign/startup.h"

#include "battle/frmbtl.h"
#include "campaign/form8.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "platform/appfolder.h"
#include "platform/fonts.h"
#include "platform/language.h"
#include "platform/settings.h"
#include "presentation/imgfrm.h"

#include <QApplication>
#include <QIcon>

#ifdef Q_OS_WIN
#include "platform/fonts_win.h"
#endif

TForm1* Form1 = nullptr;
TWindowOnDemand<TForm8> Form8([]() -> TForm8* { return new TForm8; });
Timgfrm* imgfrm = nullptr;
TWindowOnDemand<TFrmBtl> FrmBtl([]() -> TFrmBtl* { return new TFrmBtl; });
TWindowOnDemand<Tfrmwait> frmwait([]() -> Tfrmwait* { return new Tfrmwait; });

void InitializeApplication()
{
    NameApplication();
    // No display name: Qt would append it to every window title.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));
#ifdef Q_OS_WIN
    LoadBundledFonts();
#endif
    InstallFontSubstitutions();
    ApplyLanguage(LoadLanguage());
}

void CreateGameWindows()
{
    Form1 = new TForm1;
    Form8.Allow();
    imgfrm = new Timgfrm;
    FrmBtl.Allow();
    frmwait.Allow();
    // The store has just switched the music on; the player's choice comes last.
    Form1->ApplyStoredSettings();
}

void DestroyGameWindows()
{
    delete frmwait.Withdraw();
    delete FrmBtl.Withdraw();
    delete imgfrm;
    imgfrm = nullptr;
    delete Form8.Withdraw();
    delete Form1;
    Form1 = nullptr;
}

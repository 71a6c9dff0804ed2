#include "campaign/startup.h"

#include "battle/frmbtl.h"
#include "battle/infolines.h"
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

namespace {

// The information box as the battle window uses it, built on first use.
class TInfoBoxOnDemand final : public TInfoLines {
public:
    void ClearInfo() override { frmwait->ClearInfo(); }
    void SetInfoLine(int line, const QString& text) override
    {
        QLabel* const lines[] = {frmwait->cominfo1, frmwait->cominfo2, frmwait->ComInfo3};
        if (line >= 1 && line <= 3)
            lines[line - 1]->setText(text);
    }
    void ShowInfo() override
    {
        frmwait->show();
        frmwait->repaint();
    }
    void HideInfo() override
    {
        if (frmwait)
            frmwait->hide();
    }
};

TInfoBoxOnDemand InfoBox;

// The battle window plays the main window's campaign and reports to it.
TFrmBtl* BuildBattleWindow()
{
    auto* window = new TFrmBtl;
    window->Attach(Form1->Campaign(), InformationBox(), imgfrm);
    window->AdviceWanted = [] { return Form1 && Form1->GuideOn(); };
    QObject::connect(window, &TFrmBtl::BattleFinishing, Form1, &TForm1::BattleFinishing);
    QObject::connect(window, &TFrmBtl::BattleFinished, Form1, &TForm1::BattleFinished);
    QObject::connect(window, &TFrmBtl::BattleClosed, Form1, &TForm1::BattleClosed);
    return window;
}

} // namespace

TInfoLines& InformationBox() { return InfoBox; }

TForm1* Form1 = nullptr;
TWindowOnDemand<TForm8> Form8([]() -> TForm8* { return new TForm8; });
Timgfrm* imgfrm = nullptr;
TWindowOnDemand<TFrmBtl> FrmBtl(&BuildBattleWindow);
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
    Form1->SetStore(imgfrm);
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

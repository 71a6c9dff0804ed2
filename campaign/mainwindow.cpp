#include "campaign/mainwindow.h"

#include "campaign/aboutbox.h"
#include "campaign/gamestate.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/gameclock.h"
#include "platform/formsupport.h"
#include "platform/helpviewer.h"
#include "platform/inputpause.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "presentation/imgfrm.h"
#include "presentation/titleeffect.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <chrono>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Panel1->hide();

    connect(S1, &QAction::triggered, this, &TForm1::S1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(BGM1, &QAction::triggered, this, &TForm1::BGM1Click);
    connect(Contents1, &QAction::triggered, this, &TForm1::Contents1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Info1, &QPushButton::clicked, this, &TForm1::Info1Click);
    connect(info2, &QPushButton::clicked, this, &TForm1::info2Click);
    connect(info3, &QPushButton::clicked, this, &TForm1::info3Click);
    // F1 opens the manual from every window of the game, as "目次(&I)" does.
    InstallHelpKey(this, [this](QWidget* from) { ShowHelp(from); });
    Button1->setDefault(true);
    Button1->setAutoDefault(true);

    FormCreate();
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate()
{
    Image1->hide();
    TitleShown = false;
    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Rng().Seed(seed);
    NotPlaying = true;
}

bool TForm1::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Without a window manager the window may never be activated; the first
    // show then counts as the first activation.
    if (!TitleShown)
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            FormActivate();
        });
}

void TForm1::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the focused button, or else the default one: "出師(&Z)".
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        QAbstractButton* target = focused && focused->isVisible() ? focused : Button1;
        if (target->isVisible() && target->isEnabled()) {
            target->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(e);
}

void TForm1::FormActivate()
{
    if (TitleShown)
        return;
    TitleShown = true;
    // Nothing pressed while the title comes in may act afterwards.
    TInputPause pause(this);
    if (Image1) {
        PlayTitleEffect(*efct, Image1->pixmap());
        Image1->show();
    }
    efct->hide();
}

void TForm1::FormDestroy()
{
    FreeKokka();
    delete Help;
    Help = nullptr;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // Closing the main window ends the game, and the help viewer with it.
    if (Help)
        Help->close();
    QMainWindow::closeEvent(e);
    if (e->isAccepted())
        QApplication::quit();
}

void TForm1::S1Click()
{
    if (!NotPlaying && Confirm(QStringLiteral("最初からやり直します。よろしいですか？")) != QMessageBox::Yes)
        return;
    SelectKokka();
    FreeKokka();
    CreateKokka();
    RefreshPanel();
    Panel1->show();
    Button1->setFocus();
    delete Image1; // the title is never needed again
    Image1 = nullptr;
    efct->hide();
    NotPlaying = false;
    imgfrm->PlayMusic(QStringLiteral("main.mid"), true);
}

void TForm1::RefreshPanel()
{
    QProgressBar* bars[] = {Bar1, Bar2, Bar3};
    QLabel* countries[] = {Country1, Country2, Country3};
    QLabel* generals[] = {Bushou1, Bushou2, Bushou3};
    for (int n = 0; n < KokkaCount; ++n) {
        const TKokka* nation = Kokka[n].get();
        const int country = nation ? nation->Country : 0;
        bars[n]->setValue(std::clamp(country, 0, TotalCountry));
        countries[n]->setText(QStringLiteral("%1ｶ国").arg(country));
        generals[n]->setText(QStringLiteral("%1将").arg(nation ? nation->BushouCount() : 0));
    }
}

void TForm1::Info1Click() { ShowBushouList(0); }
void TForm1::info2Click() { ShowBushouList(1); }
void TForm1::info3Click() { ShowBushouList(2); }

void TForm1::BGM1Click()
{
    // The action has already flipped its own check mark.
    BgmEnabled = BGM1->isChecked();
    if (!NotPlaying)
        imgfrm->ApplyBgmSetting();
}

void TForm1::Contents1Click() { ShowHelp(this); }

void TForm1::ShowHelp(QWidget* from)
{
    if (!Help)
        Help = new HelpViewer(this);
    Help->SetOwnerWindow(from);
    Help->ShowContext(ApplicationFolder() + QStringLiteral("Korvantis.hlp"), 1);
}

void TForm1::About1Click()
{
    TAboutBox box(this);
    box.exec();
}

void TForm1::Exit1Click() { close(); }

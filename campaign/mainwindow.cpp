#include "campaign/mainwindow.h"

#include "campaign/aboutbox.h"
#include "campaign/autosave.h"
#include "campaign/frmsenseki.h"
#include "battle/rules/battlereport.h"
#include "campaign/gamesettings.h"
#include "campaign/helpsections.h"
#include "campaign/guide.h"
#include "campaign/notices.h"
#include "campaign/numberentry.h"
#include "campaign/recordbook.h"
#include "campaign/replayfiles.h"
#include "campaign/replaylist.h"
#include "campaign/replayplayer.h"
#include "campaign/rules/campaignnumber.h"
#include "campaign/rules/savegame.h"
#include "platform/appfolder.h"
#include "platform/battlepace.h"
#include "platform/gameclock.h"
#include "platform/formsupport.h"
#include "platform/helpviewer.h"
#include "platform/inputpause.h"
#include "platform/language.h"
#include "platform/languagefonts.h"
#include "platform/languages.h"
#include "platform/messagebox.h"
#include "platform/pacekeys.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "presentation/imgfrm.h"
#include "presentation/titleeffect.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <chrono>

// Close and minimise only: without the customise hint Qt would ask the
// window manager for every button, maximise included. Given at construction:
// changing the flags later would build the window's widgets over again.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
    ApplyLanguageFonts(this);
    setObjectName(QStringLiteral("Form1"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Panel1->hide();

    connect(S1, &QAction::triggered, this, &TForm1::S1Click);
    connect(R1, &QAction::triggered, this, &TForm1::R1Click);
    connect(Number1, &QAction::triggered, this, &TForm1::Number1Click);
    connect(Today1, &QAction::triggered, this, &TForm1::Today1Click);
    connect(Replays1, &QAction::triggered, this, &TForm1::Replays1Click);
    connect(File1, &QMenu::aboutToShow, this, &TForm1::UpdateResumeItem);
    // A player who opens ﾌｧｲﾙ after the title is likely to begin a campaign:
    // the music gets ready meanwhile.
    connect(File1, &QMenu::aboutToShow, this, [this] {
        if (TitleShown && efct->isHidden() && Store)
            Store->PrepareMusic();
    });
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(BGM1, &QAction::triggered, this, &TForm1::BGM1Click);
    connect(Records1, &QAction::triggered, this, &TForm1::Records1Click);
    // Each step of 音量 and 速度 is a radio item of its own group.
    Q_ASSERT(VolumeSteps().size() == Timgfrm::MusicVolumeSteps);
    auto* volumes = new QActionGroup(this);
    for (int step = 0; step < VolumeSteps().size(); ++step) {
        QAction* action = volumes->addAction(VolumeSteps()[step]);
        connect(action, &QAction::triggered, this, [this, step] { VolumeClick(step); });
    }
    auto* paces = new QActionGroup(this);
    for (int pace = 0; pace < BattlePaceCount; ++pace) {
        QAction* action = paces->addAction(PaceSteps()[pace]);
        connect(action, &QAction::triggered, this, [this, pace] { PaceClick(pace); });
    }
    InstallPaceKeys(this, PaceSteps());
    connect(Contents1, &QAction::triggered, this, &TForm1::Contents1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Info1, &QPushButton::clicked, this, &TForm1::Info1Click);
    connect(info2, &QPushButton::clicked, this, &TForm1::info2Click);
    connect(info3, &QPushButton::clicked, this, &TForm1::info3Click);
    // F1 opens the manual from every window of the game, at that window's section.
    InstallHelpKey(this, [this](QWidget* from) { ShowHelp(from); });
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    AddLanguageMenu();
    // Among the ｵﾌﾟｼｮﾝ that change the game, before the language.
    const QList<QAction*> options = Option1->actions();
    const qsizetype pace = options.indexOf(Pace1->menuAction());
    Guide = new TGuide(Game, *Option1, pace >= 0 && pace + 1 < options.size() ? options[pace + 1] : nullptr, *Panel1,
                       *centralWidget(), [this](TCampaignListener* listener, bool on) { Listen(listener, on); });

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
    TCampaign::SeedGenerator(seed);
    Game.NotPlaying = true;
}

void TForm1::SetStore(Timgfrm* store) { Store = store; }

bool TForm1::GuideOn() const { return Guide && Guide->On(); }

void TForm1::Listen(TCampaignListener* listener, bool listen)
{
    std::erase(Listeners, listener);
    if (listen)
        Listeners.push_back(listener);
}

void TForm1::Tell(const std::function<void(TCampaignListener&)>& news)
{
    for (TCampaignListener* listener : std::vector<TCampaignListener*>(Listeners))
        news(*listener);
}

void TForm1::Button1Click()
{
    // The button sits on the panel, which only a running campaign shows.
    if (!Game.Running())
        return;
    PlayTurn(*this);
}

void TForm1::TurnDone()
{
    if (!Game.Replaying)
        Autosave().SaveCampaign(Game);
    raise();
    activateWindow();
}

void TForm1::CampaignOver()
{
    Panel1->hide();
    // A replay leaves the autosave and the replays as they are.
    if (!Game.Replaying) {
        Autosave().RemoveCampaign();
        if (const std::optional<TReplay> replay = ReplayOfEndedCampaign(Game)) {
            WriteReplayFile(*replay);
            if (replay->Day != 0)
                RecordDay(*replay);
        }
    }
    Tell([this](TCampaignListener& listener) { listener.CampaignEnded(Game); });
}

void TForm1::BattleFinishing(const TBattle& battle)
{
    Tell([&](TCampaignListener& listener) { listener.BattleFinishing(Game, battle); });
}

void TForm1::BattleFinished(const TBattle& battle, TBattleResult result)
{
    if (!battle.AutoBattle) {
        UpdateRecords(Game, [&battle](TRecords& records) {
            records.BattleFought(battle.Point1, battle.Point2, battle.Kekka1);
        });
        // The campaign's own count of the player's battles and duels.
        TCampaignTally tally{Game.CampaignTurns, Game.CampaignBattles, Game.CampaignDuels};
        tally.BattleFought(
            MakeBattleReport(battle, result, {}, Game.Nation(battle.Kokka1), Game.Nation(battle.Kokka2)));
        Game.CampaignBattles = tally.Battles;
        Game.CampaignDuels = tally.Duels;
    }
    Tell([&](TCampaignListener& listener) { listener.BattleFinished(Game, battle, result); });
}

void TForm1::BattleClosed(const TBattle& battle)
{
    Tell([&](TCampaignListener& listener) { listener.BattleClosed(battle); });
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
    // Without a window manager the window may never be activated; it asks
    // for itself. The title comes in after the first paint either way.
    if (!TitleShown)
        QTimer::singleShot(0, this, [this] { activateWindow(); });
}

void TForm1::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    // The autosave is taken, and the title comes in, once the window is on
    // screen: its first paint waits for neither.
    if (!Painted) {
        Painted = true;
        QTimer::singleShot(0, this, [this] {
            Autosave();
            FormActivate();
        });
    }
}

CampaignAutosave& TForm1::Autosave()
{
    if (!Saves) {
        Saves = std::make_unique<CampaignAutosave>();
        UpdateResumeItem();
    }
    return *Saves;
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

void TForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::LanguageChange)
        return;
    // The form's own words come back in the new language; the panel's
    // counts are drawn again from the campaign.
    const bool bgm = BGM1->isChecked();
    retranslateUi(this);
    ApplyLanguageFonts(this);
    UpdateTitle();
    BGM1->setChecked(bgm);
    //: Both languages, so that a reader of either finds it; put the English first.
    Language1->setTitle(tr("言語 / Language"));
    CheckCurrentLanguage();
    RefreshPanel();
    Guide->Refresh();
}

void TForm1::AddLanguageMenu()
{
    // The language names stay in their own language, so that a player who
    // reads only one of them finds his own.
    //: Both languages, so that a reader of either finds it; put the English first.
    Language1 = Option1->addMenu(tr("言語 / Language"));
    Language1->setObjectName(QStringLiteral("Language1"));
    LanguageItems = new QActionGroup(Language1);
    LanguageItems->setExclusive(true);
    // One item a language of the table, named as the form would name it
    // ("English1").
    for (const TLanguageRow& row : LanguageTable()) {
        QAction* action = Language1->addAction(row.OwnName);
        action->setObjectName(row.Name + QLatin1Char('1'));
        action->setData(row.Code);
        action->setCheckable(true);
        LanguageItems->addAction(action);
    }
    CheckCurrentLanguage();
    connect(LanguageItems, &QActionGroup::triggered, this, &TForm1::LanguageClick);
}

void TForm1::CheckCurrentLanguage()
{
    for (QAction* action : LanguageItems->actions())
        action->setChecked(action->data().toString() == CurrentLanguage().Code());
}

void TForm1::LanguageClick(QAction* action)
{
    const Language language(action->data().toString());
    if (language == CurrentLanguage())
        return;
    ApplyLanguage(language);
    SaveLanguage(language);
    // An open manual follows the language.
    if (Help && Help->isVisible())
        Help->ShowContext(ApplicationFolder() + HelpFileName(), 1);
}

void TForm1::FormActivate()
{
    if (TitleShown || !Painted) // before the first paint, that paint brings it back
        return;
    TitleShown = true;
    // Nothing pressed while the title comes in may act afterwards.
    TInputPause pause(this);
    if (Image1) {
        // Read only now: nothing shows it before the title comes in.
        Image1->setPixmap(QPixmap(QStringLiteral(":/images/title.bmp")));
        PlayTitleEffect(*efct, Image1->pixmap());
        Image1->show();
    }
    efct->hide();
    // A refused autosave is reported once the title is in place.
    QTimer::singleShot(0, this, [this] { Autosave().ReportRefusalAtStart(); });
}

void TForm1::FormDestroy()
{
    Listeners.clear();
    Game.FreeKokka();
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

void TForm1::S1Click() { BeginCampaign(0); }

bool TForm1::BeginCampaign(std::uint32_t number, std::optional<int> nation, std::uint32_t day)
{
    if (Store)
        Store->PrepareMusic(); // while the player chooses
    if (!Game.NotPlaying && !Agree(tr("最初からやり直します。よろしいですか？"), QMessageBox::Yes))
        return false;
    // Between campaigns the autosave holds one that a new one would replace.
    if (Game.NotPlaying && Autosave().WouldReplace()
        && !Agree(tr("中断した戦いの記録が残っています。新しく始めると、その記録は上書きされます。よろしいですか？"),
                  QMessageBox::No))
        return false;
    Game.Begin(nation ? *nation : SelectKokka(Game.Decisions), number);
    Game.Day = day;
    ShowCampaign(false);
    UpdateRecords(Game, [this](TRecords& records) { records.CampaignStarted(Game.PlayerKokka); });
    Autosave().SaveCampaign(Game);
    return true;
}

void TForm1::Number1Click()
{
    if (const std::optional<std::uint32_t> number = AskCampaignNumber(this))
        BeginCampaign(*number);
}

void TForm1::Today1Click()
{
    const QDate today = QDate::currentDate();
    const TDailyCampaign daily = DailyCampaign(today.year(), today.month(), today.day());
    BeginCampaign(daily.Number, daily.Nation,
                  static_cast<std::uint32_t>(DayKey(today.year(), today.month(), today.day())));
}

void TForm1::Replays1Click() { Follow(ChooseReplay(TReplayListMode::Replays, this)); }

void TForm1::Follow(const TReplayChoice& choice)
{
    switch (choice.What) {
    case TReplayChoice::Action::Play:
        PlayReplay(choice.Replay);
        break;
    case TReplayChoice::Action::PlayAgain:
        BeginCampaign(choice.Replay.Number, choice.Replay.Nation, choice.Replay.Day);
        break;
    case TReplayChoice::Action::OpenFile:
        OpenReplayFile(choice.Path);
        break;
    case TReplayChoice::Action::None:
        break;
    }
}

void TForm1::OpenReplayFile(const QString& path)
{
    const DecodedReplay read = ReadReplayFile(path);
    if (!read.Replay) {
        Inform(ReplayFaultText(read.Fault));
        return;
    }
    PlayReplay(*read.Replay);
}

TReplayPlayer::Ending TForm1::PlayReplay(const TReplay& replay)
{
    // A campaign under way is kept by the autosave as of its last turn.
    if (!Game.NotPlaying
        && !Agree(tr("戦いを中断してﾘﾌﾟﾚｲを見ます。戦いは「続きから」で再開できます。よろしいですか？"),
                  QMessageBox::Yes))
        return TReplayPlayer::Ending::Stopped;
    const int recorded = Game.RecordedKokka;
    TReplayPlayer player(Game, replay,
                         {[this, &replay] {
                              if (Store)
                                  Store->PrepareMusic();
                              const int nation = SelectKokka(Game.Decisions);
                              Game.Begin(nation, replay.Number, replay.StartState);
                              Game.Day = replay.Day;
                              Game.RecordedKokka = nation; // counts the replay's own turns
                              ShowCampaign(false);
                          },
                          [this] { PlayTurn(*this); }, [this] { return isVisible(); }});
    const TReplayPlayer::Ending ending = player.Play();
    Game.RecordedKokka = recorded;
    Game.NotPlaying = true;
    Panel1->hide();
    UpdateTitle();
    UpdateResumeItem();
    if (ending == TReplayPlayer::Ending::Inconsistent && isVisible())
        Inform(ReplayFaultText(ReplayFault::Inconsistent));
    return ending;
}

bool TForm1::Agree(const QString& question, QMessageBox::StandardButton defaultAnswer)
{
    bool yes = false;
    if (const auto decided = Game.Decisions.Ask(TDecisionKind::Answer); decided && decided->Values.size() == 1)
        yes = decided->Values.front() == 1;
    else
        yes = Confirm(question, defaultAnswer) == QMessageBox::Yes;
    Game.Decisions.Take(TDecisionKind::Answer, {yes ? 1 : 0});
    return yes;
}

void TForm1::R1Click()
{
    // Offered between campaigns only: a running campaign is its own autosave.
    if (!Game.NotPlaying)
        return;
    if (Store)
        Store->PrepareMusic();
    const std::optional<SavedCampaign> saved = Autosave().Load();
    UpdateResumeItem();
    if (!saved)
        return;
    RestoreCampaign(Game, *saved);
    RecordResumedCampaign(Game, Game.PlayerKokka, saved->Turns);
    ShowCampaign(true);
}

void TForm1::ShowCampaign(bool resumed)
{
    RefreshPanel();
    Panel1->show();
    Button1->setFocus();
    delete Image1; // the title is never needed again
    Image1 = nullptr;
    efct->hide();
    Game.NotPlaying = false;
    if (Store)
        Store->PlayMusic(QStringLiteral("main.mid"), true);
    UpdateTitle();
    Tell([this, resumed](TCampaignListener& listener) { listener.CampaignShown(Game, resumed); });
}

void TForm1::UpdateTitle()
{
    QString title = QStringLiteral("Korvantis");
    if (Game.Replaying)
        title += QStringLiteral(" — ") + tr("ﾘﾌﾟﾚｲ");
    if (!Game.NotPlaying && Game.Number != 0)
        title += QStringLiteral(" — ") + CampaignNumberText(Game.Number);
    setWindowTitle(title);
}

void TForm1::UpdateResumeItem()
{
    // A second game cannot resume what the first one holds.
    const CampaignAutosave& saves = Autosave();
    R1->setVisible(saves.Exists() && !saves.OwnedByOtherGame());
    R1->setEnabled(Game.NotPlaying && saves.Readable());
}

void TForm1::RefreshPanel()
{
    QProgressBar* bars[] = {Bar1, Bar2, Bar3};
    QLabel* countries[] = {Country1, Country2, Country3};
    QLabel* generals[] = {Bushou1, Bushou2, Bushou3};
    for (int n = 0; n < KokkaCount; ++n) {
        const TKokka* nation = Game.Kokka[n].get();
        const int country = nation ? nation->Country : 0;
        bars[n]->setValue(std::clamp(country, 0, TotalCountry));
        //: Provinces in the panel's narrow counter column: abbreviated.
        countries[n]->setText(tr("%1ｶ国").arg(country));
        //: Generals in the panel's narrow counter column: abbreviated.
        generals[n]->setText(tr("%1将").arg(nation ? nation->BushouCount() : 0));
    }
    Tell([this](TCampaignListener& listener) { listener.PanelRefreshed(Game); });
}

void TForm1::Info1Click() { ShowBushouList(Game.Nation(0)); }
void TForm1::info2Click() { ShowBushouList(Game.Nation(1)); }
void TForm1::info3Click() { ShowBushouList(Game.Nation(2)); }

void TForm1::BGM1Click()
{
    // The action has already flipped its own check mark.
    const bool wanted = BGM1->isChecked();
    if (Store) {
        Store->BgmEnabled = wanted;
        if (!Game.NotPlaying)
            Store->ApplyBgmSetting();
    }
    GameSettings().SetValue(BgmSetting, wanted);
    GameSettings().Save();
}

QList<QAction*> TForm1::VolumeSteps() const { return {VolumeStep0, VolumeStep1, VolumeStep2, VolumeStep3, VolumeStep4}; }

QList<QAction*> TForm1::PaceSteps() const { return {PaceStandard, PaceFast, PaceFastest}; }

void TForm1::ApplyStoredSettings()
{
    const TSettings& settings = GameSettings();
    BGM1->setChecked(settings.Value(BgmSetting));
    if (Store)
        Store->BgmEnabled = BGM1->isChecked();
    const int volume = settings.Value(MusicVolumeSetting);
    VolumeSteps()[volume]->setChecked(true);
    if (Store)
        Store->SetMusicVolume(volume);
    const int pace = settings.Value(BattlePaceSetting);
    PaceSteps()[pace]->setChecked(true);
    SetBattlePace(static_cast<TBattlePace>(pace));
    Guide->ApplySetting();
}

void TForm1::VolumeClick(int step)
{
    if (Store)
        Store->SetMusicVolume(step);
    GameSettings().SetValue(MusicVolumeSetting, step);
    GameSettings().Save();
}

void TForm1::PaceClick(int pace)
{
    SetBattlePace(static_cast<TBattlePace>(pace));
    GameSettings().SetValue(BattlePaceSetting, pace);
    GameSettings().Save();
}

void TForm1::Records1Click() { Follow(ShowSenseki(Game, this)); }

void TForm1::RecordDay(const TReplay& replay)
{
    RecordDayResult(replay.Day, replay.Outcome == TReplayOutcome::Unified, replay.Turns);
}

void TForm1::Contents1Click() { ShowHelp(this); }

void TForm1::ShowHelp(QWidget* from)
{
    if (!Help)
        Help = new HelpViewer(this);
    Help->SetOwnerWindow(from);
    Help->ShowSection(ApplicationFolder() + HelpFileName(), HelpSection(from));
}

void TForm1::About1Click()
{
    TAboutBox box(this);
    box.exec();
}

void TForm1::Exit1Click() { close(); }

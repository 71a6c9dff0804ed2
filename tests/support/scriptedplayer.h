#pragma once

#include "platform/random.h"

#include "campaign/rules/card.h"
#include "modaldriver.h"

#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

struct BattleRecord;

// What happened in one turn, in order, as the player saw it.
struct TurnEvent {
    enum class Kind { Battle, Invasion, Fall, Unification, Touyou };
    Kind What = Kind::Battle;
    int Kokka1 = -1; // a battle's first nation; the nation a notice names
    int Kokka2 = -1; // a battle's second nation
    int ArmySize = 0;
    int DefenceCount = -1; // a defence: the count the general dialog asked for
    bool Shown = false;    // a battle the battle window showed
    QString Text;          // the notice's text
    std::int64_t ShownMs = -1; // the invasion notice's time on screen, game ms
};

enum class CampaignEnding { PlayerFell, Unified, Unfinished };

struct CampaignReport {
    CampaignEnding Ending = CampaignEnding::Unfinished;
    int PlayerKokka = 0;
    int Turns = 0;
    int Battles = 0;
    std::vector<std::vector<TurnEvent>> TurnLog;
    QStringList Violations;

    QString Describe() const;
};

// Plays campaigns through the real windows: it starts a game from the menu,
// presses the turn button, and answers every dialog through its controls
// with choices drawn from its own seeded generator (the game's generator is
// left to the game). After every battle (seen through the turn's battle
// observer) and at the end of every turn it checks the campaign's invariants
// and notes each breach in Violations.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(std::uint64_t policySeed);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // "創業(&S)" and the nation choice; confirms when a campaign runs.
    void NewGame(int kokkaNo);
    // A campaign begun another way (番号で創業, 本日の戦): `start` opens it,
    // the player answering the number entry with `number` and the nation
    // choice with `kokkaNo`.
    void StartGame(int kokkaNo, const std::function<void()>& start, const QString& number = QString());
    // One press of "出師(&Z)"; false once the campaign has ended.
    bool PlayTurn();
    CampaignReport PlayCampaign(int kokkaNo, int maxTurns);

    // How often the player errs on purpose: reconsiders, presses "決定(&Z)"
    // with nothing chosen, or chooses too many or too few generals.
    double MistakeRate = 0.1;
    // Chance of pressing 布陣 rather than 出陣 when both are offered, by the
    // player's current value: keen while it is low, rarely once it is high.
    double DeployRateLow = 0.95;  // value 0 to 5
    double DeployRateMid = 0.4;   // 6 or 7
    double DeployRateHigh = 0.05; // 8 or 9
    // Chance of looking at the battle report first.
    double ReportRate = 0.05;

    // Called once the general dialog has accepted a choice, before the
    // battle: lets a test change the nations "during" the player's attack.
    std::function<void(bool geigeki)> OnChosen;
    // Called with every modal window before the player answers it (a tour
    // program takes its screenshots here).
    std::function<void(QWidget* modal)> BeforeAnswer;
    // Told every choice the player makes, in words, just before making it.
    std::function<void(const QString& what)> OnDecision;

    QStringList Violations;
    std::vector<std::vector<TurnEvent>> TurnLog; // one entry per turn played
    QStringList InformTexts;                     // every InformBox answered
    int BattleWindowsSeen = 0;
    int LastTarget = -1; // the nation last chosen in the target dialog
    ModalDriver& Driver() { return *Modal; }

    // Takes the campaign's state, territories included, as the reference for
    // the next checks; each turn starts with it, so a test may change the
    // nations by hand between turns.
    void TakeSnapshot();

private:
    QString NumberEntry; // the number typed into 番号で創業
    struct Snapshot {
        std::map<const TCard*, int> Nation; // serving general -> nation
        std::vector<CardPtr> Cards;
        int Country[3] = {0, 0, 0};
        bool Fallen[3] = {false, false, false};
    };

    std::function<void()> Answer(QWidget* modal);
    std::function<void()> AnswerTarget(QWidget* modal);
    std::function<void()> AnswerGenerals(QWidget* modal);
    std::function<void()> AnswerBattle(QWidget* modal);
    std::function<void()> AnswerSortie(QWidget* modal);
    std::function<void()> ClickButton(QWidget* modal, const char* name);

    void Capture();
    void AfterBattle(const BattleRecord& record);
    void CheckCommon(const char* when);
    void Note(const QString& violation);
    void Record(TurnEvent event);
    void Decide(const QString& what);
    bool Chance(double p);
    int Below(int n);

    ModalDriver* Modal;
    QObject* InfoWatcher = nullptr;
    GameRandom Policy; // its own generator: the game's stays untouched
    Snapshot Last;
    std::vector<CardPtr> Killed;
    int ExpectedTotal = 15;
    int NewGameKokka = 0;
    bool BattleShown = false;
    std::int64_t InfoShownAt = 0;
    int LastDefenceCount = -1;
    Army LastChoice; // the player's generals as the general dialog handed them over
};

// Whether the battle is real yet: plays battles of one general each and
// tells whether a battle window appeared or the nations changed. Creates and
// destroys its own game windows, so call it while no GameFixture lives.
bool BattlesAreReal();

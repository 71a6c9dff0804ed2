#pragma once

#include "battle/rules/buun.h"
#include "battle/rules/duelgeneral.h"
#include "battle/rules/dueldisplay.h"
#include "battle/rules/duelpolicy.h"

#include <array>

// Outcome codes of a finished duel, one per side.
enum DuelCode : int { CodeWon = 1, CodeDrawn = 0, CodeCaptured = -1, CodeKilled = -2 };

constexpr int MaxDeploy = 5;
constexpr int MaxHeiryoku = 5;

// One side of a duel.
struct TDuelSide {
    TDuelGeneral General;
    TBuunList BuunList;
    int Heiryoku = 0; // troops: deploy steps still possible
    int Deployed = 0; // steps made; also the slot of the next card
    std::array<int, MaxDeploy> Cards{}; // number cards deployed
    int CardCount = 0;
    int CardSum = 0;
    int Meisuu = 0;
    bool Ikkiuchi = false;
    bool Win = false;
};

struct TDuelOutcome {
    int Code1 = 0;
    int Code2 = 0;
    int Deployed1 = 0;
    int Deployed2 = 0;
    int Meisuu1 = 0;
    int Meisuu2 = 0;

    bool Drawn() const { return Code1 == CodeDrawn && Code2 == CodeDrawn; }
};

// The rules of one duel. Side 1 deploys first: the player through his
// buttons, or its policy through DeploySide1Auto; Sortie then lets side 2
// deploy by its policy and decides. Every random draw comes from the game's
// generator in the order the rules make them.
class TDuel {
public:
    void SetDisplay(TDuelDisplay* display) { Display = display ? display : &TDuelDisplay::Null(); }
    // Who decides for a side that deploys on its own; null: the computer's
    // rule. The duel does not own its policies.
    void SetPolicy(int side, TDuelPolicy* policy);
    TDuelPolicy& Policy(int side) const { return side == 1 ? *Policy1 : *Policy2; }
    // Side 1 is the player's: his 一騎討 hides only his own card images and
    // his 天子奉戴 empties only his own value.
    void SetPlayerSide1(bool player) { PlayerSide1 = player; }

    void Setup(const TDuelGeneral& general1, const TDuelGeneral& general2);

    // One deploy step of a side (hujinClick, Deploy1Auto, Deploy2).
    void DeployStep(int side);
    // Side 1 may make another step.
    bool Side1CanDeploy() const;
    // A side 1 that no player plays: steps while its policy answers 布陣.
    void DeploySide1Auto();
    // 出陣: side 2 deploys by its policy, the duel is decided, the codes are
    // drawn.
    TDuelOutcome Sortie();

    void CalcMeisuu(int side);
    void AddCard(int kind, int side);

    const TDuelSide& Side(int side) const { return side == 1 ? Side1 : Side2; }
    TDuelSide& Side(int side) { return side == 1 ? Side1 : Side2; }
    bool AnyIkkiuchi() const { return Side1.Ikkiuchi || Side2.Ikkiuchi; }
    bool AnyWin() const { return Side1.Win || Side2.Win; }

private:
    TDuelSide Side1;
    TDuelSide Side2;
    TDuelDisplay* Display = &TDuelDisplay::Null();
    TDuelPolicy* Policy1 = &ComputerRule();
    TDuelPolicy* Policy2 = &ComputerRule();
    bool PlayerSide1 = false;
};

// One whole duel between two computer sides, as in a battle between two
// computer nations: side 1 deploys on its own value only, side 2 sees side
// 1's. No display, no allocation.
TDuelOutcome FightComputerDuel(const TDuelGeneral& general1, const TDuelGeneral& general2);

#include "battle/rules/battletexts.h"

#include "battle/rules/cardkind.h"

std::string CardTitle(int kind)
{
    if (IsNumberCard(kind))
        return std::to_string(kind);
    switch (kind) {
    case CardTenmei: return "天命";
    case CardChokumei: return "勅命";
    case CardToubatu: return "討伐";
    case CardGyakuzoku: return "逆賊";
    case CardHukuhei: return "伏兵";
    case CardKakei: return "火計";
    case CardIkkiuchi: return "一騎討";
    case CardTensi: return "天子奉戴";
    default: return {};
    }
}

std::string CardNotice(int kind)
{
    switch (kind) {
    case CardTenmei: return "武運＋２";
    case CardChokumei: return "武運＋１";
    case CardToubatu: return "武運－１";
    case CardGyakuzoku: return "武運－２";
    case CardHukuhei: return "兵力＋１";
    case CardKakei: return "兵力＋２";
    case CardIkkiuchi: return "武運の最大値で勝負";
    case CardTensi: return "大義は我に有り!!";
    default: return {};
    }
}

std::string ShouhaiCaption(int code)
{
    switch (code) {
    case CodeWon: return "勝利";
    case CodeDrawn: return "引き分け";
    case CodeCaptured: return "敗北";
    case CodeKilled: return "討死";
    default: return {};
    }
}

std::string KassenCaption(TBattleResult result, const std::string& kokkaName1)
{
    switch (result) {
    case TBattleResult::Side1Won: return kokkaName1 + "軍勝利!!";
    case TBattleResult::Withdrawn: return "両軍撤退";
    case TBattleResult::Side1Routed: return kokkaName1 + "軍敗走....";
    }
    return {};
}

std::string KassenInfo(TBattleResult result, const std::string& kokkaName1, const std::string& kokkaName2)
{
    switch (result) {
    case TBattleResult::Side1Won: return kokkaName1 + "軍が勝利しました。";
    case TBattleResult::Withdrawn: return "両軍は撤退した模様です。";
    case TBattleResult::Side1Routed: return kokkaName2 + "軍が勝利しました。";
    }
    return {};
}

std::string WarInfo(const std::string& kokkaName1, const std::string& kokkaName2)
{
    return kokkaName1 + "と" + kokkaName2 + "は戦闘状態に入りました....";
}

std::string ScoutInfo1() { return "殿、斥侯より敵将の情報が入りました。"; }

std::string ScoutInfo2(const TCard& enemy)
{
    return "武将名：  " + enemy.Name + "     " + "将器：  " + std::to_string(enemy.Shouki);
}

std::string ScoutInfo3() { return "の陣が慌ただしい動きを見せています。"; }

std::string SortieLine(const TCard& general)
{
    std::string line = "  " + std::to_string(general.Shouki) + "     " + general.Name;
    if (general.Kunshu)
        line += "     君主";
    return line;
}

std::string KekkaHeader() { return "勝敗  将器  名称"; }

std::string KekkaWord(int code)
{
    switch (code) {
    case CodeWon: return "勝利";
    case CodeDrawn: return "引分";
    case CodeCaptured: return "捕縛";
    default: return "討死";
    }
}

std::string KekkaLine(int code, const TCard& general)
{
    std::string line = KekkaWord(code) + "    " + std::to_string(general.Shouki) + "   " + general.Name;
    if (general.Kunshu)
        line += "  君主";
    return line;
}

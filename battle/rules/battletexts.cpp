#include "battle/rules/battletexts.h"

#include "battle/rules/cardkind.h"
#include "platform/texts.h"

namespace {

std::string T(const char* source) { return TranslateText("BattleTexts", source); }

// The report's words share their Japanese with the panels' captions but are
// padded to one width in English, so they keep a context of their own.
std::string R(const char* source) { return TranslateText("BattleReport", source); }

} // namespace

std::string CardTitle(int kind)
{
    if (IsNumberCard(kind))
        return std::to_string(kind);
    switch (kind) {
    //: A special card's name, printed on the card (narrow; may wrap onto two lines).
    case CardTenmei: return T(QT_TRANSLATE_NOOP("BattleTexts", "天命"));
    case CardChokumei: return T(QT_TRANSLATE_NOOP("BattleTexts", "勅命"));
    case CardToubatu: return T(QT_TRANSLATE_NOOP("BattleTexts", "討伐"));
    case CardGyakuzoku: return T(QT_TRANSLATE_NOOP("BattleTexts", "逆賊"));
    case CardHukuhei: return T(QT_TRANSLATE_NOOP("BattleTexts", "伏兵"));
    case CardKakei: return T(QT_TRANSLATE_NOOP("BattleTexts", "火計"));
    case CardIkkiuchi: return T(QT_TRANSLATE_NOOP("BattleTexts", "一騎討"));
    case CardTensi: return T(QT_TRANSLATE_NOOP("BattleTexts", "天子奉戴"));
    default: return {};
    }
}

std::string CardNotice(int kind)
{
    switch (kind) {
    //: What the card just drawn does, shown in the bar across the battle window.
    case CardTenmei: return T(QT_TRANSLATE_NOOP("BattleTexts", "武運＋２"));
    case CardChokumei: return T(QT_TRANSLATE_NOOP("BattleTexts", "武運＋１"));
    case CardToubatu: return T(QT_TRANSLATE_NOOP("BattleTexts", "武運－１"));
    case CardGyakuzoku: return T(QT_TRANSLATE_NOOP("BattleTexts", "武運－２"));
    case CardHukuhei: return T(QT_TRANSLATE_NOOP("BattleTexts", "兵力＋１"));
    case CardKakei: return T(QT_TRANSLATE_NOOP("BattleTexts", "兵力＋２"));
    case CardIkkiuchi: return T(QT_TRANSLATE_NOOP("BattleTexts", "武運の最大値で勝負"));
    case CardTensi: return T(QT_TRANSLATE_NOOP("BattleTexts", "大義は我に有り!!"));
    default: return {};
    }
}

std::string ShouhaiCaption(int code)
{
    switch (code) {
    //: A duel's outcome for one general, shown large over his portrait.
    case CodeWon: return T(QT_TRANSLATE_NOOP("BattleTexts", "勝利"));
    case CodeDrawn: return T(QT_TRANSLATE_NOOP("BattleTexts", "引き分け"));
    //: Over a captured general's portrait: translate as the reports' 捕縛 (captured).
    case CodeCaptured: return T(QT_TRANSLATE_NOOP("BattleTexts", "敗北"));
    case CodeKilled: return T(QT_TRANSLATE_NOOP("BattleTexts", "討死"));
    default: return {};
    }
}

std::string KassenCaption(TBattleResult result, const std::string& kokkaName1)
{
    switch (result) {
    case TBattleResult::Side1Won:
        //: The battle's outcome in a wide caption; %1 is the player's kingdom.
        return FillText(T(QT_TRANSLATE_NOOP("BattleTexts", "%1軍勝利!!")), {TranslateName(kokkaName1)});
    case TBattleResult::Withdrawn: return T(QT_TRANSLATE_NOOP("BattleTexts", "両軍撤退"));
    case TBattleResult::Side1Routed:
        //: %1 (the player's kingdom) is the side that was routed, not the victor.
        return FillText(T(QT_TRANSLATE_NOOP("BattleTexts", "%1軍敗走....")), {TranslateName(kokkaName1)});
    }
    return {};
}

std::string KassenInfo(TBattleResult result, const std::string& kokkaName1, const std::string& kokkaName2)
{
    switch (result) {
    case TBattleResult::Side1Won:
        return FillText(T(QT_TRANSLATE_NOOP("BattleTexts", "%1軍が勝利しました。")), {TranslateName(kokkaName1)});
    case TBattleResult::Withdrawn: return T(QT_TRANSLATE_NOOP("BattleTexts", "両軍は撤退した模様です。"));
    case TBattleResult::Side1Routed:
        return FillText(T(QT_TRANSLATE_NOOP("BattleTexts", "%1軍が勝利しました。")), {TranslateName(kokkaName2)});
    }
    return {};
}

std::string WarInfo(const std::string& kokkaName1, const std::string& kokkaName2)
{
    return FillText(T(QT_TRANSLATE_NOOP("BattleTexts", "%1と%2は戦闘状態に入りました....")),
                    {TranslateName(kokkaName1), TranslateName(kokkaName2)});
}

std::string ScoutInfo1() { return T(QT_TRANSLATE_NOOP("BattleTexts", "殿、斥侯より敵将の情報が入りました。")); }

std::string ScoutInfo2(const TCard& enemy)
{
    //: Second line of the scouts' report: the next enemy general and his level. The spaces only separate.
    return FillText(T(QT_TRANSLATE_NOOP("BattleTexts", "武将名：  %1     将器：  %2")),
                    {TranslateName(enemy.Name), std::to_string(enemy.Shouki)});
}

//: Third line of the scouts' report, a sentence of its own; in Japanese it begins without a subject.
std::string ScoutInfo3() { return T(QT_TRANSLATE_NOOP("BattleTexts", "の陣が慌ただしい動きを見せています。")); }

std::string SortieLine(const TCard& general)
{
    //: One list line: level, then name, in a fixed-width font; the spaces keep the columns.
    std::string line = FillText(T(QT_TRANSLATE_NOOP("BattleTexts", "  %1     %2")),
                                {std::to_string(general.Shouki), TranslateName(general.Name)});
    if (general.Kunshu)
        //: Appended to the ruler's list line.
        line += T(QT_TRANSLATE_NOOP("BattleTexts", "     君主"));
    return line;
}

//: Column headings over the report's lines, in a fixed-width font: result, level, name. Keep the columns over the lines' own.
std::string KekkaHeader() { return R(QT_TRANSLATE_NOOP("BattleReport", "勝敗  将器  名称")); }

std::string KekkaWord(int code)
{
    switch (code) {
    //: The report's result column: pad every result to one width, that of the heading's first column.
    case CodeWon: return R(QT_TRANSLATE_NOOP("BattleReport", "勝利"));
    case CodeDrawn: return R(QT_TRANSLATE_NOOP("BattleReport", "引分"));
    case CodeCaptured: return R(QT_TRANSLATE_NOOP("BattleReport", "捕縛"));
    default: return R(QT_TRANSLATE_NOOP("BattleReport", "討死"));
    }
}

std::string KekkaLine(int code, const TCard& general)
{
    //: One report line: result (already padded), level, name; the spaces keep the columns under the heading.
    std::string line = FillText(R(QT_TRANSLATE_NOOP("BattleReport", "%1    %2   %3")),
                                {KekkaWord(code), std::to_string(general.Shouki), TranslateName(general.Name)});
    if (general.Kunshu)
        //: Appended to the ruler's report line.
        line += R(QT_TRANSLATE_NOOP("BattleReport", "  君主"));
    return line;
}

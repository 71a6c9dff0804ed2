#include "battle/rules/battletexts.h"
#include "platform/texts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A stand-in for the windows' translator: a few English words, every other
// text unchanged, as a translation with gaps would give.
std::string Lookup(const char* context, const char* source)
{
    static const std::map<std::pair<std::string, std::string>, std::string> words{
        {{"Roster", "魏"}, "Wei"},
        {{"Roster", "諸葛亮"}, "Zhuge Liang"},
        {{"BattleTexts", "%1軍勝利!!"}, "%1 wins!!"},
        {{"BattleTexts", "武将名：  %1     将器：  %2"}, "General: %1   Level: %2"},
        {{"BattleReport", "%1    %2   %3"}, "%1 %2  %3"},
        {{"BattleReport", "勝利"}, "Won  "},
    };
    const auto it = words.find({context, source});
    return it == words.end() ? std::string(source) : it->second;
}

struct TranslatorScope {
    explicit TranslatorScope(TextTranslator translator) { SetTextTranslator(translator); }
    ~TranslatorScope() { SetTextTranslator(nullptr); }
};

} // namespace

TEST(FillText, ReplacesEachMarkerOnceAndLeavesTheRest)
{
    const struct {
        const char* pattern;
        std::initializer_list<std::string> args;
        const char* expected;
    } cases[] = {
        {"%1と%2は戦闘状態に入りました....", {"魏", "呉"}, "魏と呉は戦闘状態に入りました...."},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1", {"100%2"}, "100%2"},          // an argument is never read as a marker
        {"%3 and 100%", {"a"}, "%3 and 100%"}, // no such argument, a lone percent sign
        {"", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillText(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(BattleTexts, JapaneseWithoutTranslatorEnglishWithIt)
{
    const TCard ruler("諸葛亮", 6, true);
    EXPECT_EQ(KassenCaption(TBattleResult::Side1Won, "魏"), "魏軍勝利!!");
    EXPECT_EQ(ScoutInfo2(ruler), "武将名：  諸葛亮     将器：  6");
    EXPECT_EQ(KekkaLine(CodeWon, ruler), "勝利    6   諸葛亮  君主");

    TranslatorScope english(Lookup);
    EXPECT_EQ(KassenCaption(TBattleResult::Side1Won, "魏"), "Wei wins!!");
    EXPECT_EQ(ScoutInfo2(ruler), "General: Zhuge Liang   Level: 6");
    // Untranslated pieces stay Japanese rather than vanish.
    EXPECT_EQ(KekkaLine(CodeWon, ruler), "Won   6  Zhuge Liang  君主");
}

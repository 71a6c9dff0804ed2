#pragma once

#include "battle/rules/advisor.h"

#include <QFrame>

class QDialog;
class QLabel;

// A strip under the battle window's board, shown only with the guide on:
// while the player may choose, the chances of each choice, the better one
// marked. 布陣 on the left and 出陣 on the right, as their buttons stand.
class TAdviceStrip : public QFrame {
    Q_OBJECT
public:
    static constexpr int StripHeight = 32;

    explicit TAdviceStrip(QWidget* parent);

    void ShowAdvice(const TDuelAdvice& advice);
    void Clear();

    QLabel* DeployText = nullptr;
    QLabel* SortieText = nullptr;

    // A line of the strip: "出陣 勝 42% 分 13% 敗 45%".
    static QString ChancesText(bool deploy, const TDuelChances& chances);
};

// Adds the strip to the bottom of the battle window, growing it, or takes
// it away and gives the window back its own size.
void FitAdviceStrip(QDialog& window, TAdviceStrip*& strip, bool wanted);

/*
 * Builds the two-label strip that puts the chances of deploying and of sortieing side by side and
 * highlights the better one. ShowAdvice fills both labels from one advice and Clear blanks them
 * again. FitAdviceStrip creates or deletes the strip and changes the window's fixed height by the
 * same StripHeight each way, so repeated switching leaves the size unchanged.
 */
#include "battle/advicestrip.h"
#include "platform/languagefonts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <cmath>

namespace {


// Rounds to the nearest whole percent, 0.416 giving 42. The three chances are rounded one by one,
// so thirds show as 33, 33 and 33 and add up to 99.
int Percent(double p) { return static_cast<int>(std::lround(p * 100.0)); }

QString Look(bool best)
{
    const QString font = QStringLiteral("%1px %2").arg(SheetFontSize(QStringLiteral("AdviceStrip"), 16)).arg(SheetFace());
    return best ? QStringLiteral("background-color: yellow; color: black; font: bold %1;").arg(font)
                : QStringLiteral("background-color: transparent; color: dimgray; font: %1;").arg(font);
}

} // namespace

TAdviceStrip::TAdviceStrip(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AdviceStrip"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // The board's own width: under the two panels.
    setGeometry(8, 453, 577, StripHeight - 4);
    DeployText = new QLabel(this);
    DeployText->setObjectName(QStringLiteral("AdviceDeploy"));
    DeployText->setGeometry(4, 2, 282, StripHeight - 8);
    SortieText = new QLabel(this);
    SortieText->setObjectName(QStringLiteral("AdviceSortie"));
    SortieText->setGeometry(291, 2, 282, StripHeight - 8);
    for (QLabel* label : {DeployText, SortieText})
        label->setAlignment(Qt::AlignCenter);
    Clear();
}

QString TAdviceStrip::ChancesText(bool deploy, const TDuelChances& chances)
{
    const QString line = deploy ? QCoreApplication::translate("AdviceStrip", "布陣 勝 %1% 分 %2% 敗 %3%") : QCoreApplication::translate("AdviceStrip", "出陣 勝 %1% 分 %2% 敗 %3%");
    return line.arg(Percent(chances.Win)).arg(Percent(chances.Draw)).arg(Percent(chances.Loss));
}

void TAdviceStrip::ShowAdvice(const TDuelAdvice& advice)
{
    // DeployIsBest counts only when Deploy holds a value; otherwise the mark and the yellow look
    // go to the sortie side.
    const bool deployBest = advice.Deploy && advice.DeployIsBest;
    const QString mark = QCoreApplication::translate("AdviceStrip", "★");
    DeployText->setText(advice.Deploy ? (deployBest ? mark : QString()) + ChancesText(true, *advice.Deploy)
                                      : QCoreApplication::translate("AdviceStrip", "布陣 不可"));
    SortieText->setText((deployBest ? QString() : mark) + ChancesText(false, advice.Sortie));
    DeployText->setStyleSheet(Look(deployBest));
    SortieText->setStyleSheet(Look(!deployBest));
}

void TAdviceStrip::Clear()
{
    for (QLabel* label : {DeployText, SortieText}) {
        label->clear();
        label->setStyleSheet(Look(false));
    }
}

void FitAdviceStrip(QDialog& window, TAdviceStrip*& strip, bool wanted)
{
    // The pointer itself tells whether the strip exists, so asking for the present state changes
    // nothing.
    if (wanted == (strip != nullptr))
        return;
    const QSize size = window.size();
    if (wanted) {
        strip = new TAdviceStrip(&window);
        // The old window height becomes the strip's top, replacing the constructor's y but keeping
        // its x; a window 450 high gets the strip at 450 and grows to 482.
        strip->move(strip->x(), size.height());
        window.setFixedSize(size.width(), size.height() + TAdviceStrip::StripHeight);
        strip->show();
    } else {
        delete strip;
        // Must be null again, or the next call would take the deleted strip for a live one.
        strip = nullptr;
        window.setFixedSize(size.width(), size.height() - TAdviceStrip::StripHeight);
    }
}

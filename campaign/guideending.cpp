/*
 * Shows how a campaign ended, as one fixed-size widget of painted background and text. The
 * constructor stacks five empty labels; ShowEnd then fills them with words and styles, and
 * paintEvent lays the title picture and a dark band beneath them. ShowEnd sets each text and style
 * afresh, so it can be called again on the same widget, for another ending or another language.
 */
#include "campaign/guideending.h"

#include "campaign/numberentry.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/roster.h"
#include "platform/language.h"
#include "platform/languagefonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

namespace {


// The title's name stays clear above the text.
constexpr int TitleBand = 92;

} // namespace

TGuideEnding::TGuideEnding(QWidget* parent) : QWidget(parent), Title(QStringLiteral(":/images/title.bmp"))
{
    setObjectName(QStringLiteral("GuideEnding"));
    setGeometry(0, 0, 632, 220);
    // The rows must lie between the bottom of the title band at 92 and the widget's height of 220:
    // the first starts at 96 and the last ends at 198 + 18 = 216.
    Outcome = AddLine("EndingOutcome", 96, 34);
    Story = AddLine("EndingStory", 132, 22);
    Battles = AddLine("EndingBattles", 156, 20);
    Duels = AddLine("EndingDuels", 176, 20);
    Prompt = AddLine("EndingPrompt", 198, 18);
}

QLabel* TGuideEnding::AddLine(const char* name, int top, int height)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, top, 616, height);
    label->setAlignment(Qt::AlignCenter);
    // Together with the transparent style from ShowEnd, this lets the painted picture show through
    // behind the words.
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void TGuideEnding::ShowEnd(const TCampaignEnd& end)
{
    const QString face = SheetFace();
    // look("gold", "bold 30px") gives "background: transparent; color: gold; font: bold 30px"
    // followed by the face.
    const auto look = [&face](const char* colour, const char* font) {
        return QStringLiteral("background: transparent; color: %1; font: %2 %3;")
            .arg(QLatin1String(colour), QLatin1String(font), face);
    };
    const QString nation = NameText(NationData(end.Kokka).KokkaName);
    const int turns = end.Tally.Turns;
    if (end.Unified) {
        Outcome->setStyleSheet(look("gold", "bold 30px"));
        Outcome->setText(QCoreApplication::translate("GuideEnding", "天下統一"));
        // translate() fills %n with the turns and picks the plural form by them; %1 is left for
        // the nation's name.
        Story->setText(QCoreApplication::translate("GuideEnding", "%1は%nターンで天下を統一した。", nullptr, turns).arg(nation));
    } else {
        Outcome->setStyleSheet(look("red", "bold 30px"));
        Outcome->setText(QCoreApplication::translate("GuideEnding", "滅亡"));
        Story->setText(QCoreApplication::translate("GuideEnding", "%1は%nターン目に滅亡した。", nullptr, turns).arg(nation));
    }
    // Appended to the text set just above, so repeated calls never pile up numbers.
    if (end.Number != 0)
        //: After the story: the campaign's number, e.g. "(No. 123)".
        Story->setText(Story->text() + QCoreApplication::translate("GuideEnding", "（%1）").arg(CampaignNumberText(end.Number)));
    Story->setStyleSheet(look("white", "bold 18px"));
    const TCampaignTally& tally = end.Tally;
    Battles->setStyleSheet(look("white", "16px"));
    Battles->setText(QCoreApplication::translate("GuideEnding", "合戦 %1勝 %2敗 %3分").arg(tally.Battles.Won).arg(tally.Battles.Lost).arg(tally.Battles.Drawn));
    Duels->setStyleSheet(look("white", "16px"));
    Duels->setText(QCoreApplication::translate("GuideEnding", "一騎討ち %1勝 %2敗 %3分").arg(tally.Duels.Won).arg(tally.Duels.Lost).arg(tally.Duels.Drawn));
    Prompt->setStyleSheet(look("silver", "14px"));
    Prompt->setText(QCoreApplication::translate("GuideEnding", "新たな戦いは ﾌｧｲﾙ → 創業 から"));
}

void TGuideEnding::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Black goes down first, so the widget is covered even if the picture failed to load.
    painter.fillRect(rect(), Qt::black);
    if (!Title.isNull())
        painter.drawPixmap(rect(), Title);
    // The text sits on a darkened lower part of the picture.
    painter.fillRect(QRect(0, TitleBand, width(), height() - TitleBand), QColor(0, 0, 0, 210));
}

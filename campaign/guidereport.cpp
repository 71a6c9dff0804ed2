/*
 * Lays out the report of one battle as a grid: the result across the top, one column for each
 * army, and a button below. The constructor turns the report into labels once, using the static
 * text methods for each side's lines. The mode then decides the window's behaviour: WaitForKey
 * closes on a key press or the button, while ShowOnly hides the button, avoids the focus and
 * places itself by the information box in showEvent.
 */
#include "campaign/guidereport.h"

#include "battle/rules/battletexts.h"
#include "campaign/frmwait.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "campaign/rules/roster.h"
#include "platform/formsupport.h"
#include "platform/language.h"
#include "platform/languagefonts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {


QString Mincho() { return SheetFace(); }

// The caller's part must end with its own semicolon, since the font family is put straight after
// it.
QString Look(const QString& rest) { return rest + QStringLiteral(" font-family: ") + Mincho() + QLatin1Char(';'); }

// No entry may be null, as each is dereferenced unchecked. An empty list gives an empty text, so
// the callers test for that first and write their "none" wording instead.
QString Names(const std::vector<CardPtr>& generals)
{
    QStringList names;
    for (const CardPtr& general : generals)
        names << NameText(general->Name);
    return names.join(QCoreApplication::translate("GuideReport", "、"));
}

QString ArmyName(int kokka) { return QCoreApplication::translate("GuideReport", "%1軍").arg(NameText(NationData(kokka).KokkaName)); }

} // namespace

// Only the mode is kept; the report is read in full here and need not outlive the constructor.
TGuideReport::TGuideReport(const TBattleReport& report, Mode mode, QWidget* parent)
    : QDialog(parent), Shows(mode)
{
    setObjectName(QStringLiteral("GuideReport"));
    setWindowTitle(QCoreApplication::translate("GuideReport", "合戦報告"));
    setStyleSheet(Look(QStringLiteral("font-size: 16px;")));
    auto* grid = new QGridLayout(this);
    // The dialog takes its size from its contents and the player cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);

    const TReportSide& side1 = report.Sides[0];
    const std::string& name1 = NationData(side1.Kokka).KokkaName;
    const QString bold21 = QStringLiteral("font-size: 21px; font-weight: bold;");
    // The colours follow side 1 alone: red when it was routed, aqua for any other result.
    const bool routed = report.Result == TBattleResult::Side1Routed;
    QLabel* result = AddLabel("GuideResult", QString::fromStdString(KassenCaption(report.Result, name1)),
                              (routed ? QStringLiteral("background-color: red; color: yellow;")
                                      : QStringLiteral("background-color: aqua; color: black;"))
                                  + bold21);
    result->setAlignment(Qt::AlignCenter);
    grid->addWidget(result, 0, 0, 1, 2);

    const char* colours[] = {"blue", "red"};
    // Side 0 goes to column 0 in blue with object names ending in 1, side 1 to column 1 in red
    // with names ending in 2.
    for (int s = 0; s < 2; ++s) {
        const TReportSide& side = report.Sides[static_cast<std::size_t>(s)];
        const QString n = QString::number(s + 1);
        // The qPrintable buffer lasts only until this statement ends, which is enough because
        // AddLabel copies the name into a QString.
        QLabel* head = AddLabel(qPrintable(QStringLiteral("GuideArmy") + n),
                                QCoreApplication::translate("GuideReport", "%1  %n点", nullptr, side.Points).arg(ArmyName(side.Kokka)),
                                QStringLiteral("color: %1;").arg(QLatin1String(colours[s])) + bold21);
        grid->addWidget(head, 1, s);
        const QString plain = QStringLiteral("color: black;");
        // The order here is the order on screen: entries 0 to 2 go to grid rows 2 to 4, between
        // the army heading in row 1 and the button in row 5.
        QLabel* lines[] = {
            AddLabel(qPrintable(QStringLiteral("GuideProvinces") + n), ProvinceText(side),
                     side.Fell ? QStringLiteral("color: red; font-weight: bold;") : plain),
            AddLabel(qPrintable(QStringLiteral("GuideSlain") + n), SlainText(side), plain),
            AddLabel(qPrintable(QStringLiteral("GuideCaptured") + n), CapturedText(side), plain),
        };
        for (int row = 0; row < 3; ++row) {
            lines[row]->setWordWrap(true);
            // With the width fixed and wrapping on, a long list of names makes the report taller,
            // not wider.
            lines[row]->setFixedWidth(220);
            lines[row]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            grid->addWidget(lines[row], row + 2, s);
        }
    }

    Button1 = new QPushButton(QCoreApplication::translate("GuideReport", "了解"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(225, 33);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(Button1, 5, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowMinimumHeight(5, 41);

    if (Shows == Mode::ShowOnly) {
        // Beside the information box: shown, never asking for anything.
        Button1->hide();
        // The flags leave out a close button. Refusing focus and showing without activation are
        // both needed, so that the report takes the keyboard neither when it appears nor later.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                       | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    } else {
        // Closing by the title bar rejects the dialog instead of accepting it, which makes no
        // difference to ShowBattleReport, as it ignores the result.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }
    // Works the layout out now, so that the size is settled before showEvent uses it to place the
    // window.
    grid->activate();
}

// The label belongs to the dialog, which deletes it; the caller has only to put it in the grid.
QLabel* TGuideReport::AddLabel(const char* name, const QString& text, const QString& look)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(look);
    return label;
}

QString TGuideReport::ProvinceText(const TReportSide& side)
{
    // The sign picks the wording. With a change of -3 and 9 provinces left, the text reads "領土
    // 3ｶ国喪失（計9ｶ国）". The loss is negated because translate() fills %n only for counts of zero or
    // more.
    const int change = side.Provinces();
    QString text;
    if (change > 0)
        text = QCoreApplication::translate("GuideReport", "領土 %nｶ国獲得", nullptr, change);
    else if (change < 0)
        text = QCoreApplication::translate("GuideReport", "領土 %nｶ国喪失", nullptr, -change);
    else
        text = QCoreApplication::translate("GuideReport", "領土 増減なし");
    text += QCoreApplication::translate("GuideReport", "（計%1ｶ国）").arg(side.CountryAfter);
    if (side.Fell)
        text += QCoreApplication::translate("GuideReport", " 滅亡");
    return text;
}

QString TGuideReport::SlainText(const TReportSide& side)
{
    return side.Slain.empty() ? QCoreApplication::translate("GuideReport", "討死 なし") : QCoreApplication::translate("GuideReport", "討死 %1").arg(Names(side.Slain));
}

QString TGuideReport::CapturedText(const TReportSide& side)
{
    return side.Captured.empty() ? QCoreApplication::translate("GuideReport", "捕縛 なし") : QCoreApplication::translate("GuideReport", "捕縛 %1").arg(Names(side.Captured));
}

void TGuideReport::keyPressEvent(QKeyEvent* e)
{
    // One key closes the report; a key still held from the battle does not.
    if (Shows == Mode::WaitForKey && !e->isAutoRepeat() && e->key() != Qt::Key_F1) {
        // A modifier pressed alone may be the start of a key combination, so it does not close the
        // report. Other keys accept and return at once, without reaching QDialog's own handling.
        switch (e->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr: break;
        default: accept(); return;
        }
    }
    // F1, repeats, lone modifiers and every key in ShowOnly mode come here.
    QDialog::keyPressEvent(e);
}

void TGuideReport::showEvent(QShowEvent* e)
{
    // Centring comes first as the fallback: it stands unless the report is in ShowOnly mode and
    // the information box exists and is visible.
    AttachToOwner(this);
    CenterOnScreen(this);
    if (Shows == Mode::ShowOnly && frmwait && frmwait->isVisible()) {
        // Just below the information box.
        const QRect box = frmwait->frameGeometry();
        // Centred under the box with a small gap: for a box centred on x = 500 with its bottom at
        // 399, a report 480 wide goes to x = 500 - 240 = 260 and y = 407.
        PlaceOnScreen(this, QPoint(box.center().x() - frameGeometry().width() / 2, box.bottom() + 8));
    }
    QDialog::showEvent(e);
}

// exec() blocks until the report is closed, so the dialog can live on the stack and the caller
// goes on only afterwards.
void ShowBattleReport(const TBattleReport& report)
{
    TGuideReport dialog(report, TGuideReport::Mode::WaitForKey, DialogOwner());
    dialog.exec();
}

/*
 * Lets the player pick a replay and hands back what to do with it. The dialog loads its entries in
 * the constructor, and Fill makes one line of each in the same order; UpdateButtons and Choose
 * take row n for Entries[n], so the list must not be sorted on its own. Choose and OpenBtnClick
 * set Choice before accept closes the dialog, and ChooseReplay returns it, or an empty choice
 * after a cancel.
 */
#include "campaign/replaylist.h"

#include "campaign/numberentry.h"
#include "campaign/rules/roster.h"
#include "platform/language.h"
#include "platform/openfile.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>

TFrmReplays::TFrmReplays(TReplayListMode mode, QWidget* parent) : TGameDialog(parent), Mode(mode)
{
    SetupForm(this, TitleButtons::Close, "replays");
    setObjectName(QStringLiteral("FrmReplays"));
    OpenBtn->setVisible(Mode == TReplayListMode::Replays);
    connect(PlayBtn, &QPushButton::clicked, this, [this] { Choose(TReplayChoice::Action::Play); });
    connect(AgainBtn, &QPushButton::clicked, this, [this] { Choose(TReplayChoice::Action::PlayAgain); });
    connect(OpenBtn, &QPushButton::clicked, this, &TFrmReplays::OpenBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A double click or Enter on a line plays it.
    connect(List, &QTreeWidget::itemActivated, this, [this] { Choose(TReplayChoice::Action::Play); });
    PlayBtn->setDefault(true);
    connect(List, &QTreeWidget::currentItemChanged, this, &TFrmReplays::UpdateButtons);
    // Read from disk once, before Fill needs them; files added while the dialog is open do not
    // appear.
    Entries = ListReplays(Mode == TReplayListMode::Recent ? RecentCampaigns : KeptReplays);
    Fill();
}

void TFrmReplays::changeEvent(QEvent* e)
{
    TGameDialog::changeEvent(e);
    // The lines hold text translated when they were made, so they are built again. The base class
    // goes first, so the title and headings that Fill sets are the last word.
    if (e->type() == QEvent::LanguageChange)
        Fill();
}

void TFrmReplays::Fill()
{
    if (Mode == TReplayListMode::Recent)
        setWindowTitle(tr("最近の戦"));
    List->setHeaderLabels({tr("日付"), tr("国"), tr("番号"), tr("結果"), tr("ターン")});
    // Remembered before clear() drops the selection. On the first fill it is -1, which becomes row
    // 0, the newest replay; later the player's row comes back.
    const int current = List->currentIndex().row();
    List->clear();
    for (const TReplayEntry& entry : Entries) {
        // Giving the list as parent both appends the item and makes the list its owner, so clear()
        // deletes it.
        auto* item = new QTreeWidgetItem(List, ReplayLine(entry.Replay));
        for (int column : {2, 4})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    List->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (List->topLevelItemCount() > 0)
        List->setCurrentItem(List->topLevelItem(std::max(current, 0)));
    // Needed for an empty list too, where no line is selected above and the buttons must still be
    // switched off.
    UpdateButtons();
}

void TFrmReplays::UpdateButtons()
{
    const int row = List->currentIndex().row();
    const bool chosen = row >= 0 && static_cast<std::size_t>(row) < Entries.size();
    PlayBtn->setEnabled(chosen);
    // Playing again needs a number, because a campaign begun with 0 would draw a new one instead
    // of repeating this one.
    AgainBtn->setEnabled(chosen && Entries[static_cast<std::size_t>(row)].Replay.Number != 0);
}

// The tests of UpdateButtons are repeated because activating a line comes here without passing
// through a button.
void TFrmReplays::Choose(TReplayChoice::Action action)
{
    const int row = List->currentIndex().row();
    if (row < 0 || static_cast<std::size_t>(row) >= Entries.size())
        return;
    const TReplay& replay = Entries[static_cast<std::size_t>(row)].Replay;
    if (action == TReplayChoice::Action::PlayAgain && replay.Number == 0)
        return;
    Choice = {action, replay, {}};
    accept();
}

void TFrmReplays::OpenBtnClick()
{
    const QString path = AskFileToOpen(this, tr("ﾘﾌﾟﾚｲを開く"), ReplayFolder(),
                                       //: A file type in the open dialog; keep the pattern in brackets as it is.
                                       tr("ﾘﾌﾟﾚｲ (*.%1)").arg(QLatin1String(ReplayExtension)),
                                       QStringLiteral("*.") + QLatin1String(ReplayExtension));
    // Cancelling the file dialog leaves the list open for another choice.
    if (path.isEmpty())
        return;
    // Only the path is passed on; the file is not read or checked here.
    Choice = {TReplayChoice::Action::OpenFile, {}, path};
    accept();
}

TReplayChoice ChooseReplay(TReplayListMode mode, QWidget* parent)
{
    TFrmReplays dialog(mode, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.Choice;
}

QStringList ReplayLine(const TReplay& replay)
{
    // Shown in local time, while WriteReplayFile names the file in UTC, so the two can differ by
    // hours.
    const QDateTime ended = QDateTime::fromSecsSinceEpoch(replay.EndedAt).toLocalTime();
    // A replay without a number, stored as 0, shows a dash; number 42 with a day set shows "42
    // (本日)".
    QString number = replay.Number != 0 ? QString::number(replay.Number) : QStringLiteral("－");
    if (replay.Day != 0)
        //: Marks today's campaign in the list, after its number.
        number = QCoreApplication::translate("TFrmReplays", "%1 (本日)").arg(number);
    return {ended.toString(QStringLiteral("yyyy-MM-dd HH:mm")), NameText(NationData(replay.Nation).KokkaName),
            number,
            replay.Outcome == TReplayOutcome::Unified ? QCoreApplication::translate("TFrmReplays", "統一")
                                                      : QCoreApplication::translate("TFrmReplays", "滅亡"),
            QString::number(replay.Turns)};
}

QString ReplayFaultText(ReplayFault fault)
{
    switch (fault) {
    case ReplayFault::TooLarge:
        return QCoreApplication::translate("TFrmReplays", "このﾘﾌﾟﾚｲは大きすぎるため開けません（1 MBまで）。");
    case ReplayFault::OtherVersion:
        return QCoreApplication::translate("TFrmReplays", "このﾘﾌﾟﾚｲは別の版のゲームで記録されたため再生できません。");
    case ReplayFault::Inconsistent:
        return QCoreApplication::translate("TFrmReplays", "このﾘﾌﾟﾚｲは戦いの流れと合わないため再生できません。");
    // These share the general text below. ReadReplayFile reports a file it cannot open as
    // NotAReplay, so that gets it too. None also ends there, so call this only after a failure.
    case ReplayFault::NotAReplay:
    case ReplayFault::Damaged:
    case ReplayFault::None:
        break;
    }
    return QCoreApplication::translate("TFrmReplays", "このﾘﾌﾟﾚｲは壊れているため再生できません。");
}

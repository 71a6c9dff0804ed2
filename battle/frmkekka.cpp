/*
 * Shows the battle report as a modal dialog: ShowKekka fills in names, points and one list for
 * each side, then blocks until the dialog is closed.
 */
#include "battle/frmkekka.h"

#include "battle/rules/battletexts.h"
#include "campaign/rules/kokka.h"
#include "platform/language.h"

#include <QApplication>

namespace {

// Pairs results and generals by position and stops at the shorter list, so a general sent out but
// without a result yet is left off: three generals and two results give two lines.
void FillReport(QListWidget* list, const Army& generals, const std::vector<int>& kekka)
{
    list->addItem(QString::fromStdString(KekkaHeader()));
    list->addItem(QString());
    for (std::size_t i = 0; i < kekka.size() && i < generals.size(); ++i)
        list->addItem(QString::fromStdString(KekkaLine(kekka[i], *generals[i])));
}

} // namespace

TfrmKekka::TfrmKekka(QWidget* parent) : TNoticeDialog(parent)
{
    SetupForm(this, TitleButtons::Close, "result");
    setObjectName(QStringLiteral("TfrmKekka"));
    SetOnlyButton(Button1);
}

void ShowKekka(const TKokka& kokka1, const TKokka& kokka2, int point1, int point2, const Army& sent1,
               const Army& army2, const std::vector<int>& kekka1, const std::vector<int>& kekka2)
{
    // Lives on the stack, so each call builds a fresh report and nothing is carried over.
    TfrmKekka dialog(DialogOwner());
    //: A kingdom's army, as the heading of its half of the report; %1 is the kingdom.
    dialog.lblkokka1->setText(TfrmKekka::tr("%1軍").arg(NameText(kokka1.KokkaName)));
    dialog.lblkokka2->setText(TfrmKekka::tr("%1軍").arg(NameText(kokka2.KokkaName)));
    dialog.lblpoint1->setText(QString::number(point1));
    dialog.lblpoint2->setText(QString::number(point2));
    FillReport(dialog.lb1, sent1, kekka1);
    FillReport(dialog.lb2, army2, kekka2);
    dialog.exec();
}

/*
 * Builds the campaign's modal notices and fills them with translated text. Each of the four small
 * dialog classes joins a form to the shared notice base; the Show functions and SelectKokka make
 * one on the stack, set it up and wait in exec until it closes. SelectKokka also reads an answer
 * back and goes through the decision path, so that a decision already made can stand in for the
 * player's. ShowTouyou differs in filling Form8, a window that exists beforehand.
 */
#include "campaign/notices.h"

#include "campaign/form8.h"
#include "campaign/rules/decisions.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/roster.h"
#include "campaign/startup.h"
#include "platform/dialogdriver.h"
#include "platform/gamedialog.h"
#include "platform/language.h"
#include "ui_tform4.h"
#include "ui_tform5.h"
#include "ui_tform6.h"
#include "ui_tform7.h"

namespace {

class TForm4 : public TNoticeDialog, public Ui::TForm4 {
public:
    TForm4() : TNoticeDialog(DialogOwner())
    {
        SetupForm(this, TitleButtons::Close, "start");
        SetOnlyButton(Button1);
    }
};

class TForm5 : public TNoticeDialog, public Ui::TForm5 {
public:
    TForm5() : TNoticeDialog(DialogOwner())
    {
        SetupForm(this, TitleButtons::Close, "start");
        SetOnlyButton(Button1);
    }
    // Tests two of the three buttons: 0 means rdo0 or no button checked at all, so the result lies
    // within 0 to 2 however the form was closed.
    int ItemIndex() const
    {
        if (rdo1->isChecked())
            return 1;
        if (rdo2->isChecked())
            return 2;
        return 0;
    }
};

class TForm6 : public TNoticeDialog, public Ui::TForm6 {
public:
    TForm6() : TNoticeDialog(DialogOwner())
    {
        SetupForm(this, TitleButtons::Close, "aim");
        SetOnlyButton(Button1);
    }
};

class TForm7 : public TNoticeDialog, public Ui::TForm7 {
public:
    TForm7() : TNoticeDialog(DialogOwner())
    {
        SetupForm(this, TitleButtons::Close, "aim");
        SetOnlyButton(Button1);
    }
};

QString KokkaName(int kokkaNo) { return NameText(NationData(kokkaNo).KokkaName); }

} // namespace

// The name goes in last, so a percent sign within it is not taken for a placeholder. Level 5 and
// name X give "  5     X" in the untranslated text.
QString RosterLine(std::int32_t shouki, const QString& name, bool kunshu)
{
    //: One list line: level, then name, in a fixed-width font; the spaces keep the columns under the header.
    return QCoreApplication::translate("Notices", "  %1     %2").arg(shouki).arg(name)
           //: Appended to the ruler's list line.
           + (kunshu ? QCoreApplication::translate("Notices", "     君主") : QString());
}

// A number other than 0, 1 or 2 gives an empty string, and ShowUnification would then show an
// empty panel.
QString UnificationText(int kokkaNo)
{
    switch (kokkaNo) {
    case 0:
        //: The unification notice. The Japanese gives the ruler's name and courtesy name together; English uses the name alone.
        return QCoreApplication::translate("Notices", "魏は天下を統一した。曹操孟徳、中原に覇を唱え、中華一千年の基礎を築く．．．");
    case 1:
        return QCoreApplication::translate("Notices", "呉は天下を統一した。孫権仲謀、中原に覇を唱え、中華一千年の基礎を築く．．．");
    case 2:
        return QCoreApplication::translate("Notices", "蜀は天下を統一した。劉備玄徳、中原に覇を唱え、漢朝再興の悲願を果たした．．．");
    default:
        return {};
    }
}

void ShowBushouList(const TKokka& nation)
{
    TForm4 form;
    //: Window title; %1 is a kingdom.
    form.setWindowTitle(QCoreApplication::translate("Notices", "%1国 武将一覧").arg(KokkaName(nation.KokkaNo)));
    //: Column headings, level and name, over lines in a fixed-width font.
    form.ListBox1->addItem(QCoreApplication::translate("Notices", "将器    名称"));
    // The empty row parts the heading from the generals, so general i stands in row i + 2.
    form.ListBox1->addItem(QString());
    for (int i = 0; i < nation.BushouCount(); ++i) {
        const TCard& card = *nation.GetBushou(i);
        form.ListBox1->addItem(RosterLine(card.Shouki, NameText(card.Name), card.Kunshu));
    }
    form.exec();
}

int SelectKokka(TDecisionPath& decisions)
{
    TForm5 form;
    QRadioButton* const buttons[] = {form.rdo0, form.rdo1, form.rdo2};
    // Only an answer of exactly one value is used; otherwise the choice stays with the player. The
    // lambda copies the nation because `decided` ends with this if statement, before exec is
    // reached.
    if (const auto decided = decisions.Ask(TDecisionKind::Nation); decided && decided->Values.size() == 1)
        DecideOnceShown(form, [&form, &buttons, nation = decided->Values.front()] {
            if (nation >= 0 && nation < 3)
                buttons[nation]->setChecked(true);
            form.Button1->click();
        });
    form.exec();
    const int nation = form.ItemIndex();
    // Handed over whether the player or the decision path chose, and read from the form, so it is
    // what was really checked.
    decisions.Take(TDecisionKind::Nation, {nation});
    return nation;
}

void ShowFall(TKokka& nation)
{
    TForm6 form;
    //: %1 is the fallen kingdom, %2 its ruler's name.
    form.Panel1->setText(QCoreApplication::translate("Notices", "%1は滅亡した。%2、中原の露と消える．．．")
                             .arg(KokkaName(nation.KokkaNo), NameText(nation.KunshuName)));
    // Marked before exec, which runs an event loop: whatever runs while the notice is open already
    // finds the fall announced.
    nation.FallAnnounced = true;
    form.exec();
}

void ShowUnification(int kokkaNo)
{
    TForm7 form;
    form.Panel1->setText(UnificationText(kokkaNo));
    form.exec();
}

// Form8 keeps its contents between calls, so all three labels are set anew before it is shown.
void ShowTouyou(int kokkaNo, const QString& name, std::int32_t shouki)
{
    Form8->bushou->setText(name);
    Form8->level->setText(QString::number(shouki));
    Form8->cap->setText(
        //: %1 is a kingdom; the general's name and level follow on lines of their own.
        QCoreApplication::translate("Notices", "%1国で、次の在野武将が新たに登用されました。").arg(KokkaName(kokkaNo)));
    // The sentence changes in length with the kingdom and the language; without this the label
    // would keep the size it had before.
    Form8->cap->adjustSize();
    Form8->exec();
}

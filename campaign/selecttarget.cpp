#include "campaign/selecttarget.h"

#include "campaign/rules/kokka.h"
#include "campaign/selectbushou.h"

#include <QApplication>

TForm10::TForm10(Army& bushouList, QWidget* parent) : TGameDialog(parent), BushouList(bushouList)
{
    SetupForm(this, TitleButtons::None, "select");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);

    QRadioButton* const buttons[KokkaCount] = {rd1, rd2, rd3};
    buttons[PlayerKokka]->setEnabled(false);
    for (int n = 0; n < KokkaCount; ++n)
        if (Kokka[n]->IsFallen())
            buttons[n]->setEnabled(false);
    for (QRadioButton* button : buttons) {
        if (button->isEnabled()) {
            button->setChecked(true);
            break;
        }
    }
    Button1->setFocus();
}

int TForm10::CheckedKokka() const
{
    if (rd1->isChecked())
        return 0;
    if (rd2->isChecked())
        return 1;
    if (rd3->isChecked())
        return 2;
    return -1;
}

void TForm10::reject()
{
    // Every turn begins with an attack: there is no way out but "決定".
}

void TForm10::Button1Click()
{
    // With no nation to attack there is nothing to decide (never the case in
    // a running campaign); in particular the player never attacks himself.
    const int target = CheckedKokka();
    if (target < 0)
        return;
    if (SelectBushou(target, BushouList, false, 0))
        accept();
}

void SelectTarget(int& target, Army& list)
{
    TForm10 form(list, DialogOwner());
    form.exec();
    if (const int checked = form.CheckedKokka(); checked >= 0)
        target = checked;
}

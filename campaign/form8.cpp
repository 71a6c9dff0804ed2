/*
 * Sets up a notice dialog whose only button is Button1.
 */
#include "campaign/form8.h"

TForm8::TForm8(QWidget* parent) : TNoticeDialog(parent)
{
    SetupForm(this, TitleButtons::Close, "turn");
    setObjectName(QStringLiteral("Form8"));
    SetOnlyButton(Button1);
}

#include "campaign/form8.h"

TForm8::TForm8(QWidget* parent) : TNoticeDialog(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("Form8"));
    SetupFixedWindow(this, TitleButtons::Close);
    SetOnlyButton(Button1);
}

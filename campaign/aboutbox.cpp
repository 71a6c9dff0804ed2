#include "campaign/aboutbox.h"

TAboutBox::TAboutBox(QWidget* parent) : TNoticeDialog(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("AboutBox"));
    SetupFixedWindow(this, TitleButtons::Close);
    SetOnlyButton(OKButton);
}

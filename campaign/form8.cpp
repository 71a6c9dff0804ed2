#include "campaign/form8.h"
#include "platform/fonts.h"

TForm8::TForm8(QWidget* parent) : TNoticeDialog(parent)
{
    setupUi(this);
    ResolveFontFaces(this);
    setObjectName(QStringLiteral("Form8"));
    SetupFixedWindow(this, TitleButtons::Close);
    SetOnlyButton(Button1);
}

void TForm8::changeEvent(QEvent* e)
{
    TNoticeDialog::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslateUi(this);
}

#include "campaign/aboutbox.h"

#include <QPainter>
#include <qdrawutil.h>

TAboutBox::TAboutBox(QWidget* parent) : TNoticeDialog(parent)
{
    SetupForm(this, TitleButtons::Close, "menu");
    setObjectName(QStringLiteral("AboutBox"));
    SetOnlyButton(OKButton);
#ifdef Q_OS_WIN
    // Windows plays the music through its MIDI sequencer, not FluidSynth.
    Comments->setText(tr("Qt 6 と Windows の MIDI シーケンサで動作します。"));
#endif
    Panel1->installEventFilter(this);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* e)
{
    // Panel1's double bevel: lowered outside, raised inside.
    if (watched == Panel1 && e->type() == QEvent::Paint) {
        QPainter painter(Panel1);
        const QRect outer = Panel1->rect();
        qDrawShadePanel(&painter, outer, Panel1->palette(), true, 1);
        qDrawShadePanel(&painter, outer.adjusted(1, 1, -1, -1), Panel1->palette(), false, 1);
    }
    return TNoticeDialog::eventFilter(watched, e);
}

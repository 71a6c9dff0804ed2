/*
 * Declares a notice dialog that paints one panel's bevel in its event filter, then passes the
 * event on.
 */
#pragma once

#include "platform/gamedialog.h"
#include "ui_aboutbox.h"

// The version box.
class TAboutBox : public TNoticeDialog, public Ui::TAboutBox {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

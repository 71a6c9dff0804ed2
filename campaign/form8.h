#pragma once

#include "platform/gamedialog.h"
#include "ui_tform8.h"

// The recruitment notice, created once at start-up and reused.
class TForm8 : public TNoticeDialog, public Ui::TForm8 {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
};

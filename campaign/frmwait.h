#pragma once

#include "ui_frmwait.h"

#include <QWidget>

// The information box: shown for a few seconds without taking input, always
// on top, with three lines of text.
class Tfrmwait : public QWidget, public Ui::Tfrmwait {
    Q_OBJECT
public:
    explicit Tfrmwait(QWidget* parent = nullptr);

    void ClearInfo();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
};

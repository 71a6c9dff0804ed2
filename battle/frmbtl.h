#pragma once

#include "campaign/rules/card.h"

#include <QDialog>

// Placeholder until the battle window is built.
class TFrmBtl : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBtl(QWidget* parent = nullptr);

    // Plays one whole battle and applies its outcome to both nations.
    void StartBattle(int kokka1, int kokka2, Army& army1, Army& army2);
};

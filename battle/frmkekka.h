#pragma once

#include "campaign/rules/card.h"
#include "platform/gamedialog.h"
#include "ui_tfrmkekka.h"

#include <vector>

class TKokka;

// The battle report: every finished duel of both sides and the points.
class TfrmKekka : public TNoticeDialog, public Ui::TfrmKekka {
    Q_OBJECT
public:
    explicit TfrmKekka(QWidget* parent = nullptr);
};

void ShowKekka(const TKokka& kokka1, const TKokka& kokka2, int point1, int point2, const Army& sent1,
               const Army& army2, const std::vector<int>& kekka1, const std::vector<int>& kekka2);

#pragma once

#include "battle/rules/battlereport.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The guide's short report of one battle: the points, and for each side the
// provinces won or lost, who was slain and who was captured. After a battle
// of the player's it waits for one key; after a battle between the computers
// it only shows, without taking input, for as long as the information box.
class TGuideReport : public QDialog {
    Q_OBJECT
public:
    enum class Mode { WaitForKey, ShowOnly };

    TGuideReport(const TBattleReport& report, Mode mode, QWidget* parent = nullptr);

    // The texts of the report, as shown (tests read them back).
    static QString ProvinceText(const TReportSide& side);
    static QString SlainText(const TReportSide& side);
    static QString CapturedText(const TReportSide& side);

    QPushButton* Button1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QLabel* AddLabel(const char* name, const QString& text, const QString& look);

    Mode Shows;
};

// The report of a battle of the player's: modal until a key is pressed.
void ShowBattleReport(const TBattleReport& report);

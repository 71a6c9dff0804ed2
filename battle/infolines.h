#pragma once

#include <QString>

// The information box as a battle uses it: three lines that report a war
// between the computers or scout the next enemy, shown without taking input.
class TInfoLines {
public:
    virtual void ClearInfo() = 0;
    // Line 1, 2 or 3.
    virtual void SetInfoLine(int line, const QString& text) = 0;
    virtual void ShowInfo() = 0;
    virtual void HideInfo() = 0;

protected:
    ~TInfoLines() = default;
};

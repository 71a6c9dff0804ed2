#pragma once

#include <QString>
#include <cstdint>

// The campaign's notices and small dialogs; each builds its window, shows it
// modally and destroys it (the recruitment notice is reused).
class TDecisionPath;
class TKokka;

void ShowBushouList(const TKokka& nation);
// The nation of a new campaign, chosen through `decisions`.
int SelectKokka(TDecisionPath& decisions);
// Announces the fall and marks it announced.
void ShowFall(TKokka& nation);
void ShowUnification(int kokkaNo);
void ShowTouyou(int kokkaNo, const QString& name, std::int32_t shouki);

// The text lines of the dialogs, exposed for their tests.
QString RosterLine(std::int32_t shouki, const QString& name, bool kunshu);
QString UnificationText(int kokkaNo);

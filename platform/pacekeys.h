#pragma once

#include <QList>

class QAction;
class QObject;

// Ctrl+1, Ctrl+2 and Ctrl+3 choose the first, second and third battle pace
// from any window of the game, a running battle included, by triggering that
// item of the 速度 menu, which shows the keys. Lives as long as `owner`.
void InstallPaceKeys(QObject* owner, const QList<QAction*>& paceItems);

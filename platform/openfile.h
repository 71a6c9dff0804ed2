#pragma once

#include <QString>

class QWidget;

// Asks the player for one existing file to open, starting in `folder` and
// showing the files that match `pattern` ("*.kvr"), described by `filter`
// ("Replays (*.kvr)"). Empty when the player cancels.
QString AskFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                      const QString& pattern);

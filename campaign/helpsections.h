#pragma once

#include <QString>

class QWidget;

// The anchor of the manual's section about a window of the game: the window
// itself or, for a window the manual does not describe (a message box, say),
// the nearest window it belongs to. The manual's top when none is known.
QString HelpSection(const QWidget* window);

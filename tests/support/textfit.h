#pragma once

#include <QStringList>

class QMenu;
class QWidget;

// Every visible label and button of the window whose text, in the font it
// resolves to, is wider than the control itself: "name: text (needs N, has M)".
QStringList TextOverflows(const QWidget* window);

// Every item of the menu whose text, in the menu's font, is wider than the
// room the menu gives it.
QStringList MenuOverflows(const QMenu* menu);
// Every visible text of the window (title, labels, buttons, list lines, menus
// and their items) that holds Japanese script: "name: text".
QStringList JapaneseTexts(const QWidget* window);

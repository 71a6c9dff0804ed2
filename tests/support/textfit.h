#pragma once

#include <QStringList>

class QWidget;

// Every visible label and button of the window whose text, in the font it
// resolves to, is wider than the control itself: "name: text (needs N, has M)".
QStringList TextOverflows(const QWidget* window);

// Every visible text of the window (title, labels, buttons, list lines, menus
// and their items) that holds Japanese script: "name: text".
QStringList JapaneseTexts(const QWidget* window);

#pragma once

#include <QStringList>

class QWidget;

// Every visible label and button of the window whose text, in the font it
// resolves to, is wider than the control itself: "name: text (needs N, has M)".
QStringList TextOverflows(const QWidget* window);

#pragma once

#include <QMessageBox>
#include <QString>

// The game's two message boxes. Confirm offers "はい(&Y)" (the default, or
// No for a question that would destroy something) and "いいえ(&N)" (also
// Escape) and returns the button chosen; closing the box any other way
// answers No. Inform shows one "OK" button.
QMessageBox::StandardButton Confirm(const QString& text, QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
void Inform(const QString& text);

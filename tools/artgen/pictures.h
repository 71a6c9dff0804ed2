#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

// The game's pictures, drawn in full colour; the caller reduces them to 256
// colours where the game needs bitmaps.
QImage DrawTitle();                  // 632 x 220
QImage DrawCard(int kind);           // 80 x 100, card kinds 1..17
// A special card (kinds 10..17) with its name in another language and face.
QImage DrawCard(int kind, const QString& title, const QString& family);
// The Japanese name a special card (kinds 10..17) is drawn with.
QString CardTitle(int kind);
QImage DrawPortrait(QColor top, QColor bottom, bool halberdLeft); // 80 x 100
QImage DrawIcon(int size);
QByteArray IconSvg();

// File name (without folder) of the picture of each card kind 1..17.
QString CardFileName(int kind);

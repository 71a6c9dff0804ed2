#pragma once

#include <QImage>
#include <QString>

// Writes an 8-bit indexed picture as an uncompressed Windows bitmap with a
// full 256-entry colour table, rows bottom-up and padded to 4 bytes.
// QImage's own writer stores only the colours in use, which the game's
// pictures must not do.
bool WriteBmp8(const QString& path, const QImage& indexed);

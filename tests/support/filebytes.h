#pragma once

#include <QByteArray>
#include <QString>

// The whole file, or nothing when it cannot be opened.
QByteArray FileBytes(const QString& path);

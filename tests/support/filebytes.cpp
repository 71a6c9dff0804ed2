/*
 * Reads a file whole; an empty result may also mean it did not open.
 */
#include "support/filebytes.h"

#include <QFile>

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

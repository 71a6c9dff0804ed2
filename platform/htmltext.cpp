#include "platform/htmltext.h"

#include <QTextCodec>

QString DecodeHtmlText(const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForHtml(bytes, QTextCodec::codecForName("UTF-8"));
    return codec->toUnicode(bytes);
}

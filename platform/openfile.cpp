/*
 * Compiled only where Qt has its file dialog, which takes the pattern from the filter's
 * parentheses.
 */
#include "platform/openfile.h"

#include <QtWidgets/qtwidgetsglobal.h>

#if QT_CONFIG(filedialog)
#include <QFileDialog>

QString AskFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                      const QString&)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}
#endif

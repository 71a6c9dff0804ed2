/*
 * Builds each box with its own translated buttons, runs it modally with exec() and, for a
 * question, takes the answer from the button clicked.
 */
#include "platform/messagebox.h"

#include "platform/formsupport.h"

#include <QApplication>
#include <QPushButton>

QMessageBox::StandardButton Confirm(const QString& text, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("MessageBox", "確認"), text, QMessageBox::NoButton,
                    DialogOwner());
    box.setObjectName(QStringLiteral("ConfirmBox"));
    QPushButton* yes = box.addButton(QCoreApplication::translate("MessageBox", "はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("MessageBox", "いいえ(&N)"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    // Any value other than No makes Yes the default.
    box.setDefaultButton(defaultButton == QMessageBox::No ? no : yes);
    // Escape and the window's close button count as a click on this button.
    box.setEscapeButton(no);
    box.exec();
    // For buttons added by text, exec() returns no StandardButton, so the pointers are compared;
    // anything but yes answers No.
    return box.clickedButton() == yes ? QMessageBox::Yes : QMessageBox::No;
}

void Inform(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("MessageBox", "情報"), text, QMessageBox::NoButton,
                    DialogOwner());
    box.setObjectName(QStringLiteral("InformBox"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    // With a single button, dismissing the box is the same as OK.
    box.setEscapeButton(ok);
    box.exec();
}

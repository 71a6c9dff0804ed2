#include "platform/helpviewer.h"

#include "platform/formsupport.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), Browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenExternalLinks(false);
    SetTexts();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(720, 560);
}

void HelpViewer::SetTexts()
{
    setWindowTitle(tr("Korvantis ヘルプ"));
    Browser->setStyleSheet(tr("font: 16px \"ＭＳ Ｐゴシック\";"));
}

void HelpViewer::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        SetTexts();
}

bool HelpViewer::ShowContext(const QString& fileName, int context)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        QMessageBox box(QMessageBox::Warning, tr("ヘルプ"),
                        tr("ヘルプファイル \"%1\" を開けません。").arg(QFileInfo(fileName).fileName()),
                        QMessageBox::Ok, parentWidget());
        box.setObjectName(QStringLiteral("HelpErrorBox"));
        box.exec();
        return false;
    }
    Browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    Browser->setHtml(QString::fromUtf8(file.readAll()));
    Browser->scrollToAnchor(QStringLiteral("context-%1").arg(context));
    if (!isVisible()) {
        // A comfortable reading size that still fits a small or scaled screen.
        if (const QScreen* screen = this->screen()) {
            const QSize room = screen->availableGeometry().size() * 9 / 10;
            resize(size().boundedTo(room));
        }
        CenterOnScreen(this);
    }
    show();
    raise();
    activateWindow();
    return true;
}

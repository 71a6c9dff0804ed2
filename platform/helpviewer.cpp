#include "platform/helpviewer.h"

#include "platform/formsupport.h"
#include "platform/helpfile.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), Browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Korvantis ヘルプ"));
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenExternalLinks(false);
    Browser->setStyleSheet(QStringLiteral("font: 16px \"ＭＳ Ｐゴシック\";"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(720, 560);
}

bool HelpViewer::ShowContext(const QString& fileName, int context)
{
    const std::optional<QString> html = ReadHelpFile(fileName);
    if (!html) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("ヘルプ"),
                        QStringLiteral("ヘルプファイル \"%1\" を開けません。").arg(QFileInfo(fileName).fileName()),
                        QMessageBox::Ok, parentWidget());
        box.setObjectName(QStringLiteral("HelpErrorBox"));
        box.exec();
        return false;
    }
    Browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    Browser->setHtml(*html);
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

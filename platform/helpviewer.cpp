/*
 * Shows a help file in a text browser with two buttons and shortcuts. ShowContext reads the file
 * before it touches the browser, so a refused one leaves the page as it was; it then sets the
 * folder, the text and the home context and brings up the window. ShowSection goes through
 * ShowContext and moves on to its own anchor. What a page refers to is asked of
 * HelpBrowser::loadResource, which depends on Folder, so Folder has to be set before the text.
 */
#include "platform/helpviewer.h"

#include "platform/formsupport.h"
#include "platform/helpfile.h"
#include "platform/languagefonts.h"

#include <QBuffer>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Loads only what the help file's own folder holds, within the limits the
// viewer lays out quickly: nothing of the system (/dev/zero), no FIFO, no
// picture larger than MaxHelpImagePixels. A refusal is an empty value, not
// an invalid one: the document would then open the file itself.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Relative names are looked up here, and local files outside it are refused. It stays the
    // first file's folder while the reader follows links.
    QString Folder;

    QVariant loadResource(int type, const QUrl& name) override
    {
        switch (type) {
        case QTextDocument::HtmlResource: {
            const QString path = HelpFileInFolder(Folder, name);
            // A linked page passes the same checks as the first file; one that fails shows as an
            // empty page.
            const std::optional<QString> html = path.isEmpty() ? std::nullopt : ReadHelpFile(path);
            return html ? QVariant(*html) : QVariant(QString());
        }
        case QTextDocument::StyleSheetResource: {
            const std::optional<QByteArray> bytes = ReadHelpResource(Folder, name);
            return QVariant(bytes ? QString::fromUtf8(*bytes) : QString());
        }
        case QTextDocument::ImageResource: {
            const std::optional<QByteArray> bytes = ReadHelpResource(Folder, name);
            if (!bytes)
                return QVariant(QImage());
            QBuffer buffer;
            buffer.setData(*bytes);
            QImageReader reader(&buffer);
            // The reader takes the size without decoding the picture, so one that is too large is
            // refused before memory is spent on its pixels. A picture whose size cannot be told
            // this way is refused too.
            const QSize size = reader.size();
            // Multiplied in 64 bits: 65536 by 65536 would overflow an int and could slip under the
            // limit.
            if (!size.isValid() || qint64(size.width()) * size.height() > MaxHelpImagePixels)
                return QVariant(QImage());
            return QVariant(reader.read());
        }
        default:
            return QVariant(QByteArray());
        }
    }
};

} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), Browser(new HelpBrowser(this)), HomeButton(new QPushButton(this)),
      BackButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed in this browser, and so through loadResource, instead of being handed to
    // the desktop.
    Browser->setOpenExternalLinks(false);
    SetTexts();
    HomeButton->setObjectName(QStringLiteral("HelpHome"));
    BackButton->setObjectName(QStringLiteral("HelpBack"));
    BackButton->setEnabled(false);
    for (QPushButton* button : {HomeButton, BackButton})
        button->setAutoDefault(false);
    connect(HomeButton, &QPushButton::clicked, this, &HelpViewer::Home);
    connect(BackButton, &QPushButton::clicked, this, &HelpViewer::Back);
    // The browser's history decides when the button can be used; it starts disabled, as there is
    // nothing to go back to.
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QPushButton::setEnabled);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, this, &HelpViewer::Back);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Home), this), &QShortcut::activated, this, &HelpViewer::Home);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addWidget(HomeButton);
    buttons->addWidget(BackButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(Browser);
    resize(720, 560);
}

// Run by the constructor and again on each language change, so texts that depend on the language
// belong here. The style sheet is among them because its face follows the language.
void HelpViewer::SetTexts()
{
    setWindowTitle(tr("Korvantis ヘルプ"));
    // The language's face stays unresolved here: laid out through the
    // substitution, a long manual takes about a third less time than with the
    // installed face named directly.
    Browser->setStyleSheet(QStringLiteral("font: 16px %1;").arg(NamedSheetFace(FontRole::Gothic)));
    HomeButton->setText(tr("目次(&C)"));
    BackButton->setText(tr("戻る(&B)"));
}

void HelpViewer::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        SetTexts();
}

void HelpViewer::SetOwnerWindow(QWidget* owner)
{
    // A window cannot be its own transient parent; without another owner the present one is kept.
    if (!owner || owner == this)
        return;
    // winId creates the native window. Before the first show windowHandle() would otherwise be
    // null, and the next lines need both handles.
    winId();
    owner->winId();
    windowHandle()->setTransientParent(owner->window()->windowHandle());
}

bool HelpViewer::ShowSection(const QString& fileName, const QString& anchor)
{
    // Opened at context 1 first, so that the home button leads to the contents and not back to
    // this section.
    if (!ShowContext(fileName, 1))
        return false;
    Browser->setSource(QUrl(QLatin1Char('#') + anchor));
    // Drops the stop at context 1 made on the way, so that Back does not lead to a page the player
    // never asked for.
    Browser->clearHistory();
    return true;
}

void HelpViewer::Back() { Browser->backward(); }

// The anchor is built from the number ShowContext was last given: 3 leads to "context-3".
void HelpViewer::Home() { Browser->setSource(QUrl(QStringLiteral("#context-%1").arg(HomeContext))); }

bool HelpViewer::ShowContext(const QString& fileName, int context)
{
    const std::optional<QString> html = ReadHelpFile(fileName);
    if (!html) {
        QMessageBox box(QMessageBox::Warning, tr("ヘルプ"),
                        tr("ヘルプファイル \"%1\" を開けません。").arg(QFileInfo(fileName).fileName()),
                        QMessageBox::Ok, DialogOwner(this));
        box.setObjectName(QStringLiteral("HelpErrorBox"));
        box.exec();
        return false;
    }
    static_cast<HelpBrowser*>(Browser)->Folder = QFileInfo(fileName).absolutePath();
    Browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    Browser->setHtml(*html);
    // Without this, Back could still lead to places in the file shown before.
    Browser->clearHistory();
    HomeContext = context;
    // A viewer already open keeps the size and place the player gave it.
    if (!isVisible()) {
        // A comfortable reading size that still fits, frame and all, on a
        // small or scaled screen.
        if (const QScreen* screen = this->screen()) {
            // The tenth left over makes room for the frame. On a free area of 800 by 600 the room
            // is 720 by 540, so a window of 720 by 560 loses 20 in height; a smaller window is not
            // enlarged.
            const QSize room = screen->availableGeometry().size() * 9 / 10;
            resize(size().boundedTo(room));
        }
        CenterOnScreen(this);
    }
    show();
    Home();
    raise();
    activateWindow();
    return true;
}

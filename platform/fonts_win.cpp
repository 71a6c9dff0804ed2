#include "platform/fonts_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace {

// Each group of shipped fonts is loaded only where Windows lacks the face
// that makes it unnecessary.
struct TBundledFonts {
    const char* InstalledFamily;
    const char* Files;
};

const TBundledFonts BundledFonts[] = {
    {"ＭＳ 明朝", "ipa*.ttf"},                  // the Japanese windows
    {"Liberation Serif", "Liberation*.ttf"}, // the English ones
};

} // namespace

void LoadBundledFonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const TBundledFonts& fonts : BundledFonts) {
        if (QFontDatabase::hasFamily(QString::fromUtf8(fonts.InstalledFamily)))
            continue;
        const QStringList files = folder.entryList({QString::fromLatin1(fonts.Files)}, QDir::Files);
        for (const QString& file : files)
            QFontDatabase::addApplicationFont(folder.filePath(file));
    }
}

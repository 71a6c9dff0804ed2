#include "platform/fonts_win.h"

#include "platform/languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

void LoadBundledFonts()
{
    // Each language's shipped fonts are loaded only where Windows lacks the
    // face that makes them unnecessary: its first serif face.
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const TLanguageRow& row : LanguageTable()) {
        if (QFontDatabase::hasFamily(row.Fonts.Serif.front()))
            continue;
        for (const QString& file : row.Fonts.WindowsFiles)
            if (const QString path = folder.filePath(BundledFontName(file)); QFileInfo::exists(path))
                QFontDatabase::addApplicationFont(path);
    }
}

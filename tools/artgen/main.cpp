// Draws every picture of the game into the given resources folder.
#include "bmpwriter.h"
#include "languagecards.h"
#include "pictures.h"
#include "quantize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {
// Quantizes first, because WriteBmp8 accepts only indexed pictures. The folder must already exist;
// main creates it.
bool Bitmap(const QString& path, const QImage& picture)
{
    if (WriteBmp8(path, QuantizeTo256(picture)))
        return true;
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
    return false;
}

// Creates the parent folder itself, since each icon size has its own.
bool Png(const QString& path, const QImage& picture)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (picture.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
    return false;
}
}

int main(int argc, char** argv)
{
    // Font lookup and text drawing need the application object, so it comes before any picture. Qt
    // also takes its own options out of argc, so the check below counts only what remains.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(resources.filePath(QStringLiteral("pictures")));
    QDir().mkpath(resources.filePath(QStringLiteral("images")));

    // From here on `&=` is used rather than `&&`, because it still evaluates its right side after
    // a failure: one bad file does not stop the others, and the exit status becomes 1.
    bool ok = Bitmap(resources.filePath(QStringLiteral("images/title.bmp")), DrawTitle());
    for (int kind = 1; kind <= 17; ++kind)
        ok &= Bitmap(resources.filePath(QStringLiteral("pictures/") + CardFileName(kind)), DrawCard(kind));
    // The special cards in every other language, named by the glossary.
    QString error;
    // The translations folder is expected beside the resources folder.
    const std::vector<TCardFace> faces = LanguageCardFaces(resources.filePath(QStringLiteral("../translations")), &error);
    if (faces.empty()) {
        std::fprintf(stderr, "artgen: %s\n", qPrintable(error));
        ok = false;
    }
    for (const TCardFace& face : faces) {
        QDir().mkpath(resources.filePath(QStringLiteral("pictures/") + face.Code));
        ok &= Bitmap(resources.filePath(QStringLiteral("pictures/%1/%2").arg(face.Code, CardFileName(face.Kind))),
                     DrawCard(face.Kind, face.Title, face.Family));
    }
    ok &= Bitmap(resources.filePath(QStringLiteral("pictures/chara1.bmp")),
                 DrawPortrait(QColor(70, 120, 230), QColor(10, 30, 110), true));
    ok &= Bitmap(resources.filePath(QStringLiteral("pictures/chara2.bmp")),
                 DrawPortrait(QColor(255, 170, 60), QColor(170, 70, 0), false));
    QImage black(80, 100, QImage::Format_RGB32);
    black.fill(Qt::black);
    ok &= Bitmap(resources.filePath(QStringLiteral("pictures/imgblack.bmp")), black);

    ok &= Png(resources.filePath(QStringLiteral("images/icon.png")), DrawIcon(32));
    // Both %1 marks take the same number: 16 gives icons/hicolor/16x16/apps/korvantis.png.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok &= Png(resources.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/korvantis.png").arg(size)), DrawIcon(size));
    const QString svgPath = resources.filePath(QStringLiteral("icons/hicolor/scalable/apps/korvantis.svg"));
    QDir().mkpath(QFileInfo(svgPath).absolutePath());
    QFile svg(svgPath);
    // Here `&&` is wanted: nothing is written unless the file opened.
    ok &= svg.open(QIODevice::WriteOnly | QIODevice::Truncate) && svg.write(IconSvg()) > 0;
    return ok ? 0 : 1;
}

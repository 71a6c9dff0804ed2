#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

namespace {
struct DesignedFace {
    QString Name;
    QStringList StandIns; // best first
};

const std::vector<DesignedFace>& DesignedFaces()
{
    static const std::vector<DesignedFace> faces = {
        {QStringLiteral("ＭＳ 明朝"), {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"), QStringLiteral("Noto Serif CJK JP")}},
        {QStringLiteral("ＭＳ Ｐ明朝"), {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")}},
        {QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")}},
    };
    return faces;
}

// Designed face and the installed face that replaces it in style sheets;
// only faces that are absent and have an installed stand-in are listed.
std::vector<std::pair<QString, QString>>& Replacements()
{
    static std::vector<std::pair<QString, QString>> replacements;
    return replacements;
}

// Whether a designed face is itself installed. Windows also knows a face by
// its name in another language, which only hasFamily() resolves; elsewhere
// hasFamily() runs every fontconfig rule for a name that is not listed, just
// before the first paint, only to find it absent.
bool DesignedFaceInstalled(const QString& name, const QStringList& installed)
{
#ifdef Q_OS_WIN
    Q_UNUSED(installed);
    return QFontDatabase::hasFamily(name);
#else
    return installed.contains(name, Qt::CaseInsensitive);
#endif
}
} // namespace

void InstallFontSubstitutions()
{
    Replacements().clear();
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&installed](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family);
    };
    for (const DesignedFace& face : DesignedFaces()) {
        QFont::insertSubstitutions(face.Name, face.StandIns);
        if (DesignedFaceInstalled(face.Name, installed))
            continue;
        for (const QString& standIn : face.StandIns)
            if (isInstalled(standIn)) {
                Replacements().emplace_back(face.Name, standIn);
                break;
            }
    }
}

QString ResolveFontFaces(const QString& styleSheet)
{
    QString resolved = styleSheet;
    for (const auto& [designed, installed] : Replacements())
        resolved.replace(designed, installed);
    return resolved;
}

void ResolveFontFaces(QWidget* root)
{
    if (Replacements().empty())
        return;
    const auto resolve = [](QWidget* widget) {
        const QString sheet = widget->styleSheet();
        if (sheet.isEmpty())
            return;
        const QString resolved = ResolveFontFaces(sheet);
        if (resolved != sheet)
            widget->setStyleSheet(resolved);
    };
    resolve(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        resolve(child);
}

#include "platform/fonts.h"

#include "platform/languages.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Every face a language names with its stand-ins, best first: the faces the
// windows are designed with and those of each translation.
std::vector<QStringList> NamedFaces()
{
    std::vector<QStringList> faces;
    for (const TLanguageRow& row : LanguageTable())
        for (const QStringList* role : {&row.Fonts.Serif, &row.Fonts.ProportionalSerif, &row.Fonts.Gothic,
                                        &row.Fonts.ListMono})
            if (!role->isEmpty() && std::none_of(faces.begin(), faces.end(), [role](const QStringList& known) {
                    return known.front() == role->front();
                }))
                faces.push_back(*role);
    return faces;
}

// A named face and the installed face that replaces it in style sheets;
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
    for (const QStringList& face : NamedFaces()) {
        const QString& name = face.front();
        const QStringList standIns = face.mid(1);
        if (standIns.isEmpty())
            continue;
        QFont::insertSubstitutions(name, standIns);
        if (DesignedFaceInstalled(name, installed))
            continue;
        for (const QString& standIn : standIns)
            if (isInstalled(standIn)) {
                Replacements().emplace_back(name, standIn);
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

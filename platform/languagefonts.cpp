/*
 * Rewrites the style sheets of a form so that its texts use the faces and sizes of the current
 * language. The first call for a form stores each widget's sheet and place as widget properties;
 * that call and later ones build the new sheet from the stored one, not from the sheet in use, so
 * repeated switches do not add up. Building replaces the designed faces, then sets a list font or
 * a size where the language has one, and resolves the faces last.
 */
#include "platform/languagefonts.h"

#include "platform/fonts.h"
#include "platform/language.h"
#include "platform/languages.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QVariant>

namespace {

// Kept on each widget by the first call for a form.
const char* const DesignedSheetProperty = "designedStyleSheet";
const char* const PlaceProperty = "fontPlace";
const char* const FormKeptProperty = "designedStyleSheetsKept";

QString DesignedFace(FontRole role)
{
    // These names must match the forms' sheets letter for letter, full-width letters included, or
    // nothing is replaced.
    switch (role) {
    case FontRole::Serif:
        return QStringLiteral("ＭＳ 明朝");
    case FontRole::ProportionalSerif:
        return QStringLiteral("ＭＳ Ｐ明朝");
    case FontRole::Gothic:
        return QStringLiteral("ＭＳ Ｐゴシック");
    }
    return {};
}

const QString& FaceOf(const TLanguageRow& language, FontRole role)
{
    switch (role) {
    case FontRole::ProportionalSerif:
        return language.Fonts.ProportionalSerif.front();
    case FontRole::Gothic:
        return language.Fonts.Gothic.front();
    case FontRole::Serif:
        break;
    }
    // front() needs a face for each role; ReadLanguageTable refuses rows without one.
    return language.Fonts.Serif.front();
}

QString Quoted(const QString& face) { return QLatin1Char('"') + face + QLatin1Char('"'); }

// A list in the language's list face, put first into the sheet's own
// QListWidget rule where it has one.
QString WithListFont(QString sheet, const TLanguageRow& language, const QString& place)
{
    const QString font = QStringLiteral("font: %1px %2;")
                             .arg(language.Fonts.Sizes.value(place, language.Fonts.ListSize))
                             .arg(Quoted(language.Fonts.ListMono.front()));
    const QString rule = QStringLiteral("QListWidget { ");
    if (const qsizetype at = sheet.indexOf(rule); at >= 0)
        return sheet.insert(at + rule.size(), font + QLatin1Char(' '));
    return rule + font + QStringLiteral(" } ") + sheet;
}

// The sheet's font declaration at another size, or one added in the
// language's serif face where the text had the form's.
QString WithSize(QString sheet, const TLanguageRow& language, int px)
{
    // The lazy group stops before the first digit of the size, so "font: bold 12px" at 10 becomes
    // "font: bold 10px"; a greedy one would keep the 1 and give 110px. Only the first such
    // declaration changes.
    static const QRegularExpression size(QStringLiteral("(font:[^;{}]*?)\\d+px"));
    if (const QRegularExpressionMatch match = size.match(sheet); match.hasMatch())
        return sheet.replace(match.capturedStart(), match.capturedLength(),
                             match.captured(1) + QString::number(px) + QStringLiteral("px"));
    // A sheet without a font size is extended: "color: red" at 10 becomes "color: red; font: 10px"
    // and the serif face.
    if (!sheet.isEmpty() && !sheet.trimmed().endsWith(QLatin1Char(';')))
        sheet += QLatin1Char(';');
    if (!sheet.isEmpty())
        sheet += QLatin1Char(' ');
    return sheet + QStringLiteral("font: %1px %2;").arg(px).arg(Quoted(FaceOf(language, FontRole::Serif)));
}

void KeepDesignedSheets(QWidget* form)
{
    const QString formName = form->objectName();
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        // A sheet already kept stays, with its place: by now the widget may carry a language's
        // sheet, which must not pass for the designed one.
        if (widget->styleSheet().isEmpty() || widget->property(DesignedSheetProperty).isValid())
            continue;
        widget->setProperty(DesignedSheetProperty, widget->styleSheet());
        const QString place = widget == form ? formName : formName + QLatin1Char('/') + widget->objectName();
        widget->setProperty(PlaceProperty, place);
    }
    form->setProperty(FormKeptProperty, true);
}

} // namespace

QString LanguageStyleSheet(const QString& designed, const TLanguageRow& language, const QString& place, bool list)
{
    QString sheet = designed;
    // No designed name occurs inside another, so replacing one does not damage the others.
    for (const FontRole role : {FontRole::Serif, FontRole::ProportionalSerif, FontRole::Gothic})
        sheet.replace(DesignedFace(role), FaceOf(language, role));
    // The list font carries its own size, so a list with a list face skips the size step.
    if (list && !language.Fonts.ListMono.isEmpty())
        sheet = WithListFont(sheet, language, place);
    else if (const auto size = language.Fonts.Sizes.constFind(place); size != language.Fonts.Sizes.cend())
        sheet = WithSize(sheet, language, size.value());
    return ResolveFontFaces(sheet);
}

QString SheetFace(FontRole role) { return ResolveFontFaces(NamedSheetFace(role)); }

QString NamedSheetFace(FontRole role) { return Quoted(FaceOf(CurrentLanguage().Row(), role)); }

int SheetFontSize(const QString& place, int designedPx)
{
    return CurrentLanguage().Row().Fonts.Sizes.value(place, designedPx);
}

void ApplyLanguageFonts(QWidget* form)
{
    if (!form->property(FormKeptProperty).toBool())
        KeepDesignedSheets(form);
    const TLanguageRow& language = CurrentLanguage().Row();
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        const QVariant designed = widget->property(DesignedSheetProperty);
        if (!designed.isValid())
            continue;
        const QString place = widget->property(PlaceProperty).toString();
        const bool list = qobject_cast<QListWidget*>(widget) != nullptr;
        const QString sheet = LanguageStyleSheet(designed.toString(), language, place, list);
        // Setting a sheet makes Qt style the widget and its children afresh, so an equal one is
        // left alone.
        if (sheet != widget->styleSheet())
            widget->setStyleSheet(sheet);
    }
}

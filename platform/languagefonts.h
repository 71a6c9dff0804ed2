#pragma once

#include <QString>

class QWidget;
struct TLanguageRow;

// The faces the forms are designed with, by role. A form keeps these in its
// style sheets; the language in use says which face each one becomes.
enum class FontRole { Serif, ProportionalSerif, Gothic };

// The current language's face for a role, quoted for a style sheet: the
// installed face standing in for it where the face named is absent.
QString SheetFace(FontRole role = FontRole::Serif);
// The face as the language names it, unresolved: text laid out through
// Qt's substitution (a long manual) is laid out faster.
QString NamedSheetFace(FontRole role);

// The size in px of the text at `place` ("Form/widget", or a name of a text
// made in code) in the current language: the designed size, or a smaller
// one where the language needs it in a fixed control.
int SheetFontSize(const QString& place, int designedPx);

// Sets the faces and sizes of a form and its children for the current
// language. The first call keeps each widget's designed style sheet, so it
// comes right after setupUi, while the form has its designed name; later
// calls (on a language change) start again from those.
void ApplyLanguageFonts(QWidget* form);

// A designed style sheet in a language: every designed face replaced by the
// language's, the language's size where `place` needs one, and for a list
// the language's list face.
QString LanguageStyleSheet(const QString& designed, const TLanguageRow& language, const QString& place, bool list);

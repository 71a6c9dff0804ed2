#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The faces a language's texts are set in, one list per role the forms are
// designed with (best first: the first installed one is used), and the
// sizes its texts need where a fixed control is too small for the designed
// size.
struct TLanguageFonts {
    QStringList Serif;             // in place of "ＭＳ 明朝"
    QStringList ProportionalSerif; // "ＭＳ Ｐ明朝"
    QStringList Gothic;            // "ＭＳ Ｐゴシック"
    // Lists whose columns line up by spaces; none: the form's own face.
    QStringList ListMono;
    int ListSize = 0; // px
    // "Form/widget" (object names; the form alone for itself, or a name of
    // a text made in code) -> px.
    QHash<QString, int> Sizes;
    // The font files the Windows package carries for Windows editions that
    // lack the first serif face, as Debian installs them; "FILE#FACE" is one
    // face of a font collection, cut down to the characters the game shows.
    QStringList WindowsFiles;
};

// The installed font file of a WindowsFiles entry.
QString InstalledFontFile(const QString& entry);
// The name the Windows package gives it: the file's own, or for a face cut
// out of a collection the face's name and the file's style, as in
// "NotoSerifCJKSC-Regular.otf".
QString BundledFontName(const QString& entry);

// One row of the language table (translations/languages.json).
struct TLanguageRow {
    QString Code;        // kept in the settings: "ja", "en"
    QString Name;        // in English, for the menu item's object name
    QString OwnName;     // the menu's caption, in the language itself
    QString Translation; // the .ts file; empty for the game's own Japanese
    QString Manual;      // the help file beside the executable
    TLanguageFonts Fonts;

    // The compiled translation among the resources, or empty.
    QString TranslationResource() const;
};

// Every language of the game, in the menu's order; the first is the game's
// own, used where no other is chosen.
const std::vector<TLanguageRow>& LanguageTable();

// The row of a language code, or null for a code the table lacks.
const TLanguageRow* FindLanguage(const QString& code);

// Reads a table; `error` tells what is wrong with one that cannot be used
// (the rows read so far are returned all the same).
std::vector<TLanguageRow> ReadLanguageTable(const QByteArray& json, QString* error = nullptr);

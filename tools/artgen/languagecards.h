#pragma once

#include <QString>
#include <vector>

// The special cards' faces in the languages of the table other than the
// game's own: each card's name from the glossary, drawn in the first
// installed face of the language's serif list.
struct TCardFace {
    QString Code;   // the language, also the pictures' folder
    int Kind = 0;   // 10..17
    QString Title;
    QString Family;
};

// Reads translations/glossary.tsv and translations/languages.json; an empty
// list with `error` set when either cannot be used.
std::vector<TCardFace> LanguageCardFaces(const QString& translationsFolder, QString* error);

#pragma once

#include <QLocale>
#include <QString>

#include <string>

struct TLanguageRow;

// A language of the game's texts, known by its code in the language table:
// Japanese, the game's own words, or a translation compiled in.
class Language {
public:
    explicit Language(const QString& code) : Id(code) {}

    // The game's own language, the table's first row.
    static const Language Japanese;
    // Named for the checks that treat English apart.
    static const Language English;

    const QString& Code() const { return Id; }
    // Its row of the table; the game's own for a code the table lacks.
    const TLanguageRow& Row() const;

    friend bool operator==(const Language&, const Language&) = default;

private:
    QString Id;
};

// The language remembered from the last run; on the first start the
// system's language where the table has it, else Japanese.
Language LoadLanguage();

// The table's language for a locale: its language, Chinese by its script
// (or, where it names none, by its region); Japanese for any other.
Language LanguageOfLocale(const QLocale& locale);
void SaveLanguage(const Language& language);

// Switches every text of the game at once: windows receive a language
// change and set their words (and their faces) again.
void ApplyLanguage(const Language& language);
Language CurrentLanguage();

// The manual in the current language, a file beside the executable.
QString HelpFileName();

// A general's, nation's or ruler's name in the current language.
QString NameText(const std::string& name);

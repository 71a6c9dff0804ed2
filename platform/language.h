#pragma once

#include <QString>

#include <string>

// The language of the game's texts: Japanese, the game's own words, or
// English through the compiled-in translation.
enum class Language { Japanese, English };

// The language remembered from the last run (Japanese on the first start).
Language LoadLanguage();
void SaveLanguage(Language language);

// Switches every text of the game at once: windows receive a language
// change and set their words (and their faces) again.
void ApplyLanguage(Language language);
Language CurrentLanguage();

// The manual in the current language, a file beside the executable.
QString HelpFileName();

// A general's, nation's or ruler's name in the current language.
QString NameText(const std::string& name);

#pragma once

#include <initializer_list>
#include <string>

// The game's words are written in Japanese where they are used. The windows
// may install a translator that turns them into the chosen language; without
// one every text comes back unchanged.

// Marks a text for the translation tools (lupdate reads this macro) without
// translating it; the same spelling as the window toolkit's own macro.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// Turns a source text of a context into the chosen language (UTF-8 both).
using TextTranslator = std::string (*)(const char* context, const char* source);
void SetTextTranslator(TextTranslator translator);

std::string TranslateText(const char* context, const char* source);

// A general's, nation's or ruler's name in the chosen language.
std::string TranslateName(const std::string& name);

// Replaces %1..%9 in a pattern by the arguments, in one pass, so that an
// argument containing "%" is never read as a marker.
std::string FillText(const std::string& pattern, std::initializer_list<std::string> args);

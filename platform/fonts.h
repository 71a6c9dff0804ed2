#pragma once

class QString;

// Maps the faces the languages name (the Japanese ones the windows are
// designed with first) onto the installed fonts, through the stand-ins of
// the language table, and decides once which installed face stands in for
// each.
void InstallFontSubstitutions();

// The style sheet with every named face replaced by its stand-in. Qt
// would otherwise look for the absent face and work out fallbacks for it
// as well as for its substitute, which costs more than the rest of the
// first paint's text.
QString ResolveFontFaces(const QString& styleSheet);

#pragma once

class QString;
class QWidget;

// Maps the Japanese faces the windows are designed with onto the installed
// fonts, and decides once which installed face stands in for each.
void InstallFontSubstitutions();

// The style sheet with every designed face replaced by its stand-in. Qt
// would otherwise look for the absent face and work out fallbacks for it
// as well as for its substitute, which costs more than the rest of the
// first paint's text.
QString ResolveFontFaces(const QString& styleSheet);
// Applies that to the style sheets of a window and its children; cheap
// only before the window is first polished (shown or sized).
void ResolveFontFaces(QWidget* root);

#pragma once

#include <QString>

// The game's own folder, with a trailing separator: the music and the help
// file are looked up there. Tests may point it elsewhere.
QString ApplicationFolder();
void SetApplicationFolder(const QString& folder);

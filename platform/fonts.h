#pragma once

// Maps the Japanese faces the windows are designed with onto the IPA fonts.
void InstallFontSubstitutions();

#pragma once

// Windows without the faces a language of the table names (Western editions
// lack the Japanese ones, every edition the Liberation faces of the English
// texts; Wine has neither) gets the fonts shipped in the "fonts" folder
// beside the game instead, for each language that needs them.
void LoadBundledFonts();

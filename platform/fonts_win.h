#pragma once

// Windows without the faces the windows are designed with (Western editions
// lack the Japanese ones, every edition the Liberation faces of the English
// texts; Wine has neither) gets the fonts shipped in the "fonts" folder
// beside the game instead.
void LoadBundledFonts();

#pragma once

// Maps the Windows font names the window asks for to fonts that Debian ships, so that
// Chinese text never shows as boxes.
void InstallFontSubstitutes();

// Lets the 67-pixel equation digits come from the glyph cache: above Qt's default of 64
// pixels every repaint fills each glyph's outline again.
void CacheLargeGlyphs();

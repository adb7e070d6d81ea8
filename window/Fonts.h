#pragma once

// Maps the Windows font names the window asks for to fonts that Debian ships, so that
// Chinese text never shows as boxes.
void InstallFontSubstitutes();

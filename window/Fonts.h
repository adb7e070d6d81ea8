#pragma once

// Maps the Windows font names the window asks for to fonts that Debian ships, so that
// Chinese text never shows as boxes. Call it before the first text is laid out.
void InstallFontSubstitutes();

// Starts loading fontconfig's configuration and font cache on a thread of its own, so that
// it overlaps the creation of the application. InstallFontSubstitutes() waits for it.
void StartLoadingFontConfiguration();

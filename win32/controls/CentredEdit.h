#pragma once

#include <windows.h>

namespace win {

// Makes a one-line edit show its line in the middle of its box, as other toolkits' line
// edits do, rather than at the top: the room above and below the line is taken from its
// client area and painted in the box's colour. It follows the edit's font.
void CentreEditLine(HWND edit);

} // namespace win

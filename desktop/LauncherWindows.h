#pragma once

#include "Untfun.h"

#include <optional>
#include <string>
#include <string_view>

// The shortcut on Windows, on the shell's own UTF-16 paths. The window uses these rather
// than the std::filesystem::path functions of Untfun.h and Launcher.h: with mingw a path
// brings in the whole of the C++ library's locale support, twice the rest of the program.
namespace desktop {

// The user's desktop folder as the shell knows it (known folder Desktop); empty when the
// shell has none.
std::wstring DesktopFolder();

// WriteLauncher's work: a .lnk through the shell's link object.
LauncherResult WriteShortcut(std::wstring_view desktopDir, std::string_view name,
                             std::wstring_view exePath);

// CreateDesktopShortcut's work: std::nullopt when the program's file is gone, otherwise
// what to tell the user about the shortcut written into desktopDir.
std::optional<Notice> CreateDesktopShortcutW(std::string_view name, std::wstring_view exePath,
                                             std::wstring_view desktopDir);

} // namespace desktop

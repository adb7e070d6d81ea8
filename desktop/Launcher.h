#pragma once

#include "Untfun.h"

#include <filesystem>
#include <string_view>

namespace desktop {

// The platform's writer: a .desktop file on Linux, a .lnk through the shell on Windows.
// Writes a launcher named `name` (UTF-8) for exePath into desktopDir, never replacing
// anything already there, even in a race, and leaving nothing behind when it fails.
LauncherResult WriteLauncher(const std::filesystem::path& desktopDir, std::string_view name,
                             const std::filesystem::path& exePath);

} // namespace desktop

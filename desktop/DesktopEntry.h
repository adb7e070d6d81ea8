#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The freedesktop launcher file, as UTF-8 text.
namespace desktop {

// The text of a launcher named `name` that starts exePath in its own folder (through
// /bin/sh when the path has a %). No Icon line when iconName is empty.
std::string DesktopEntryText(std::string_view name, const std::filesystem::path& exePath,
                             std::string_view iconName = {});

// One Exec argument, quoted where needed and with % doubled, before the string
// escape of the desktop file is applied.
std::string QuoteExecArgument(std::string_view path);

} // namespace desktop

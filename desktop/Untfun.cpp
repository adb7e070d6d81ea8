#include "Untfun.h"

#include "Launcher.h"

#include <system_error>

namespace desktop {

std::optional<Notice> CreateDesktopShortcut(std::string_view name,
                                            const std::filesystem::path& exePath,
                                            const std::filesystem::path& desktopDir)
{
    // The platform gives an empty path, or the old one, once the program's file has been
    // deleted.
    std::error_code error;
    if (!std::filesystem::is_regular_file(exePath, error))
        return std::nullopt;
    return NoticeFor(WriteLauncher(desktopDir, name, exePath));
}

} // namespace desktop

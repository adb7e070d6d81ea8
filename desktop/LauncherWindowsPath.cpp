// The shared writer's entry on Windows, apart from the rest so that a program which never
// makes a std::filesystem::path does not link one.
#include "Launcher.h"
#include "LauncherWindows.h"

namespace desktop {

LauncherResult WriteLauncher(const std::filesystem::path& desktopDir, std::string_view name,
                             const std::filesystem::path& exePath)
{
    return WriteShortcut(desktopDir.native(), name, exePath.native());
}

} // namespace desktop

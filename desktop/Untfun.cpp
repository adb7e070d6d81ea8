#include "Untfun.h"

#include "Launcher.h"

#include <system_error>

namespace desktop {

Notice NoticeFor(LauncherResult result)
{
    const std::string caption = "提示";
    switch (result) {
    case LauncherResult::Created:
        return {caption, "快捷方式己建立", NoticeIcon::Information};
    case LauncherResult::Exists:
        return {caption, "快捷方式己存在,不能重复建立", NoticeIcon::Warning};
    case LauncherResult::NoDesktopFolder:
        return {caption, "无法在桌面建立快捷方式：找不到桌面文件夹。", NoticeIcon::Warning};
    case LauncherResult::NotWritable:
        return {caption, "无法在桌面建立快捷方式：桌面文件夹不能写入。", NoticeIcon::Warning};
    case LauncherResult::WriteFailed:
        break;
    }
    return {caption, "无法在桌面建立快捷方式：写入失败。", NoticeIcon::Warning};
}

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

// What the user is told, apart from the writer: the Windows program links this alone, since
// the writer's std::filesystem calls would bring the C++ library's locale support with them.
#include "Untfun.h"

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

} // namespace desktop

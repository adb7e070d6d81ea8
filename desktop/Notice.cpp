// What the user is told, apart from the writer: the Windows program links this alone, since
// the writer's std::filesystem calls would bring the C++ library's locale support with them.
#include "Untfun.h"

namespace desktop {

namespace {
constexpr std::string_view Caption = "提示";
} // namespace

Notice NoticeFor(LauncherResult result)
{
    const std::string caption(Caption);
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

Notice HowToAddNotice()
{
    return {std::string(Caption),
            "请在浏览器的菜单中选择“添加到主屏幕”或“安装应用”，把本程序放到桌面上。",
            NoticeIcon::Information};
}

} // namespace desktop

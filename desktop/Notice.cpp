// What the user is told, apart from the writer: the Windows program links this alone, since
// the writer's std::filesystem calls would bring the C++ library's locale support with them.
#include "Untfun.h"

namespace desktop {

namespace {
constexpr std::string_view Caption = "提示";
} // namespace

// WriteFailed leaves the switch for the last return, which also catches a value outside the enum,
// so the caller gets a text in every case.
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

// The order of the tests matters, since user agents share words; an empty one matches nothing and
// ends as Other.
Browser BrowserFromUserAgent(std::string_view userAgent, int maxTouchPoints)
{
    const auto has = [userAgent](std::string_view part) {
        return userAgent.find(part) != std::string_view::npos;
    };
    // A Macintosh agent with 5 touch points is taken for an iPad here; with 0 or 1 it goes on to
    // the tests below.
    if (has("iPhone") || has("iPad") || has("iPod") || (has("Macintosh") && maxTouchPoints > 1))
        return Browser::SafariIos;
    if (has("Firefox/"))
        return has("Android") ? Browser::FirefoxAndroid : Browser::FirefoxDesktop;
    // Chrome on a Mac also sends Safari/, so that word alone proves nothing and the Chrome names
    // must be ruled out.
    if (has("Macintosh") && has("Safari/") && !has("Chrome/") && !has("Chromium/"))
        return Browser::SafariMac;
    return Browser::Other;
}

// The icon is Information for each browser, since nothing has failed and the text only gives steps
// to follow.
Notice HowToAddNotice(Browser browser)
{
    const auto notice = [](std::string_view text) {
        return Notice{std::string(Caption), std::string(text), NoticeIcon::Information};
    };
    switch (browser) {
    case Browser::SafariIos:
        return notice("请点浏览器的“分享”按钮，再选“添加到主屏幕”，把本程序放到主屏幕上。");
    case Browser::SafariMac:
        return notice("请在浏览器的菜单栏中选择“文件”→“添加到程序坞”，把本程序放到程序坞上。");
    case Browser::FirefoxDesktop:
        return notice("这个浏览器不能把本程序安装到桌面。请按 Ctrl+D（Mac 上按 ⌘D）把本页加入书签，"
                      "以后从书签打开。");
    case Browser::FirefoxAndroid:
        return notice("请在浏览器的菜单中选择“安装”，把本程序放到主屏幕上。");
    // Falls to the general text, which names both menu entries because the browser is unknown.
    case Browser::Other:
        break;
    }
    return notice("请在浏览器的菜单中选择“添加到主屏幕”或“安装应用”，把本程序放到桌面上。");
}

} // namespace desktop

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Puts a launcher for the program on the user's desktop. No window code: the window shows
// the notice that comes back.
namespace desktop {

// The name the launcher gets, in UTF-8.
inline constexpr std::string_view ShortcutName = "少儿数学软件-Mavrin工作室";

enum class LauncherResult
{
    Created,
    Exists,
    NoDesktopFolder,
    NotWritable,
    WriteFailed,
};

enum class NoticeIcon
{
    Information,
    Warning,
};

// What the user is told, as a message box with an OK button; texts in UTF-8.
struct Notice
{
    std::string caption;
    std::string text;
    NoticeIcon icon = NoticeIcon::Information;
};

// The caption of the notice's only button.
inline constexpr std::string_view NoticeButtonText = "确定";

Notice NoticeFor(LauncherResult result);

// The browsers that put a page on the home screen or desktop each in their own way.
enum class Browser
{
    Other,          // Chrome, Edge and the like: their menu installs the page
    SafariIos,      // every browser on an iPhone or iPad: the Share button
    SafariMac,      // the File menu adds the page to the Dock
    FirefoxDesktop, // cannot install a page at all
    FirefoxAndroid, // its menu installs the page
};

// Which of them a page is in, from its user agent and navigator.maxTouchPoints (an iPad
// says it is a Mac, but a Mac has no touch screen).
Browser BrowserFromUserAgent(std::string_view userAgent, int maxTouchPoints);

// Where the launcher comes from the system itself (a browser that cannot be asked to
// install the page): how the user adds it by hand in `browser`.
Notice HowToAddNotice(Browser browser);

// What the page shows while the practice is in its small always-on-top window, and the
// caption of the button that brings it back.
inline constexpr std::string_view AlwaysOnTopNote = "练习正在永在最前的小窗口里。";
inline constexpr std::string_view AlwaysOnTopBack = "回到这里";

// Writes the launcher for exePath into desktopDir and says what to tell the user;
// std::nullopt (nothing to say) when the program's file is gone.
std::optional<Notice> CreateDesktopShortcut(std::string_view name,
                                            const std::filesystem::path& exePath,
                                            const std::filesystem::path& desktopDir);

} // namespace desktop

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

// Where the launcher comes from the system itself (a browser that cannot be asked to
// install the page): how the user adds it by hand.
Notice HowToAddNotice();

// Writes the launcher for exePath into desktopDir and says what to tell the user;
// std::nullopt (nothing to say) when the program's file is gone.
std::optional<Notice> CreateDesktopShortcut(std::string_view name,
                                            const std::filesystem::path& exePath,
                                            const std::filesystem::path& desktopDir);

} // namespace desktop

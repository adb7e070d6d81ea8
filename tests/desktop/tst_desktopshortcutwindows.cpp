// The menu command's path on Windows: the shell's desktop folder, a shortcut written there
// and what the user is told, once and then again.
#include "LauncherWindows.h"
#include "Untfun.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::wstring ThisExe()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

TEST(DesktopShortcut, GoesOnTheUsersDesktopOnceAndIsReportedBothTimes)
{
    const fs::path desktopFolder = desktop::DesktopFolder();
    ASSERT_FALSE(desktopFolder.empty());
    const fs::path name = fs::path(u8"少儿数学软件-Mavrin工作室.lnk");
    const fs::path link = desktopFolder / name;
    fs::remove(link);
    const auto first =
        desktop::CreateDesktopShortcutW(desktop::ShortcutName, ThisExe(), desktopFolder.native());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->text, "快捷方式己建立");
    // Wine maps the known folder to the Desktop folder in the session's HOME.
    EXPECT_TRUE(fs::exists(fs::path(TOLVI_SESSION_DESKTOP) / name)) << desktopFolder;
    const auto second =
        desktop::CreateDesktopShortcutW(desktop::ShortcutName, ThisExe(), desktopFolder.native());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->text, "快捷方式己存在,不能重复建立");

    // Only the shortcut: no temporary file, and no launcher of wine's own beside it.
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(desktopFolder))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<fs::path>{name});
    fs::remove(link);
}

TEST(DesktopShortcut, SaysNothingWhenTheProgramFileIsGone)
{
    const std::wstring desktopFolder = desktop::DesktopFolder();
    EXPECT_FALSE(desktop::CreateDesktopShortcutW(desktop::ShortcutName, L"C:\\gone\\tolvi-math.exe",
                                                 desktopFolder));
    EXPECT_TRUE(fs::is_empty(desktopFolder));
}

} // namespace

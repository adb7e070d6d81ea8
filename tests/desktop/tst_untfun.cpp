// What the user is told about the desktop shortcut, with a stand-in for the platform's
// writer so it runs the same on every platform.
#include "Launcher.h"
#include "Untfun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using desktop::LauncherResult;
using desktop::NoticeIcon;

namespace {

struct WriterCall
{
    fs::path desktopDir;
    std::string name;
    fs::path exePath;
};

std::vector<WriterCall> writerCalls;
LauncherResult writerResult = LauncherResult::Created;

} // namespace

LauncherResult desktop::WriteLauncher(const fs::path& desktopDir, std::string_view name,
                                      const fs::path& exePath)
{
    writerCalls.push_back({desktopDir, std::string(name), exePath});
    return writerResult;
}

namespace {

struct Expected
{
    LauncherResult result;
    const char* text;
    NoticeIcon icon;
};

const Expected Notices[] = {
    {LauncherResult::Created, "快捷方式己建立", NoticeIcon::Information},
    {LauncherResult::Exists, "快捷方式己存在,不能重复建立", NoticeIcon::Warning},
    {LauncherResult::NoDesktopFolder, "无法在桌面建立快捷方式：找不到桌面文件夹。",
     NoticeIcon::Warning},
    {LauncherResult::NotWritable, "无法在桌面建立快捷方式：桌面文件夹不能写入。",
     NoticeIcon::Warning},
    {LauncherResult::WriteFailed, "无法在桌面建立快捷方式：写入失败。", NoticeIcon::Warning},
};

void ExpectNotice(const desktop::Notice& notice, const Expected& expected)
{
    EXPECT_EQ(notice.caption, "提示");
    EXPECT_EQ(notice.text, expected.text);
    EXPECT_EQ(notice.icon, expected.icon);
}

// A folder of its own holding a program file and a desktop folder.
class ShortcutFlow : public testing::Test
{
protected:
    void SetUp() override
    {
        root_ =
            fs::temp_directory_path() / ("tolvi-untfun-" + std::to_string(std::random_device{}()));
        desktop_ = root_ / "Desktop";
        exe_ = root_ / "bin" / "tolvi-math.exe";
        fs::create_directories(desktop_);
        fs::create_directories(exe_.parent_path());
        std::ofstream(exe_) << "program";
        writerCalls.clear();
        writerResult = LauncherResult::Created;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path desktop_;
    fs::path exe_;
};

} // namespace

TEST(NoticeFor, EachOutcomeHasItsTextAndIconUnderOneCaption)
{
    for (const Expected& expected : Notices) {
        SCOPED_TRACE(expected.text);
        ExpectNotice(desktop::NoticeFor(expected.result), expected);
    }
}

TEST_F(ShortcutFlow, WriterGetsNameProgramAndFolderAndItsResultIsTold)
{
    for (const Expected& expected : Notices) {
        SCOPED_TRACE(expected.text);
        writerCalls.clear();
        writerResult = expected.result;

        const auto notice = desktop::CreateDesktopShortcut(desktop::ShortcutName, exe_, desktop_);

        ASSERT_EQ(writerCalls.size(), 1u);
        EXPECT_EQ(writerCalls[0].name, "少儿数学软件-Mavrin工作室");
        EXPECT_EQ(writerCalls[0].exePath, exe_);
        EXPECT_EQ(writerCalls[0].desktopDir, desktop_);
        ASSERT_TRUE(notice.has_value());
        ExpectNotice(*notice, expected);
    }
}

TEST_F(ShortcutFlow, SaysNothingAndWritesNothingWhenTheProgramFileIsGone)
{
    const fs::path gone[] = {
        root_ / "bin" / "deleted.exe",
        fs::path(),
        fs::path(exe_.string() + " (deleted)"),
        root_ / "bin",
    };
    for (const fs::path& exe : gone) {
        SCOPED_TRACE(exe.string());
        EXPECT_FALSE(desktop::CreateDesktopShortcut(desktop::ShortcutName, exe, desktop_));
    }
    EXPECT_TRUE(writerCalls.empty());
}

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

// Takes the place of the platform's writer at link time, so CreateDesktopShortcut ends up here. It
// must match the declaration in Launcher.h and stay outside the unnamed namespace. It touches no
// disk: it records its arguments and returns the prepared result.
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

// Drives both the test of NoticeFor alone and the one of the whole flow, so a new LauncherResult
// needs a row here to be covered by either. Only Created carries the information icon.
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
        // The random suffix keeps simultaneous runs apart, which matters because TearDown deletes
        // the whole tree.
        root_ =
            fs::temp_directory_path() / ("tolvi-untfun-" + std::to_string(std::random_device{}()));
        desktop_ = root_ / "Desktop";
        exe_ = root_ / "bin" / "tolvi-math.exe";
        fs::create_directories(desktop_);
        fs::create_directories(exe_.parent_path());
        // The file has to exist: without it the flow returns no notice and does not reach the
        // writer.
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
        // Without clearing, the second row would find two calls where one is expected.
        writerCalls.clear();
        writerResult = expected.result;

        const auto notice = desktop::CreateDesktopShortcut(desktop::ShortcutName, exe_, desktop_);

        // ASSERT ends the test when the count is wrong, so writerCalls[0] is not read from an
        // empty vector; the one on notice guards its dereference in the same way.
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
    // A missing file, an empty path, the form Linux reports for a running program whose file was
    // deleted, and a folder. The last one exists, so existence alone is not enough to pass for a
    // program file.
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

TEST(HowToAddNotice, NamesTheStepsOfTheBrowserThePageIsIn)
{
    using desktop::Browser;
    struct Case
    {
        std::string_view userAgent;
        // Tells an iPad from a Mac: the two rows with the same Macintosh text expect SafariIos
        // with 5 touch points and SafariMac with 0.
        int maxTouchPoints;
        Browser browser;
        // A phrase the notice must contain, not its whole text; rows with the same browser can
        // look for different phrases.
        std::string_view says;
    };
    const Case cases[] = {
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
         "Chrome/126.0.0.0 Safari/537.36",
         0, Browser::Other, "“安装应用”"},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like "
         "Gecko) Chrome/126.0.0.0 Safari/537.36 Edg/126.0.0.0",
         0, Browser::Other, "“安装应用”"},
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, "
         "like Gecko) Version/17.5 Mobile/15E148 Safari/604.1",
         5, Browser::SafariIos, "“分享”"},
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, "
         "like Gecko) CriOS/126.0 Mobile/15E148 Safari/604.1",
         5, Browser::SafariIos, "“添加到主屏幕”"},
        // iPadOS asks for the desktop site and says it is a Mac.
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like "
         "Gecko) Version/17.5 Safari/605.1.15",
         5, Browser::SafariIos, "“分享”"},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like "
         "Gecko) Version/17.5 Safari/605.1.15",
         0, Browser::SafariMac, "“添加到程序坞”"},
        {"Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0", 0,
         Browser::FirefoxDesktop, "书签"},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 14.5; rv:128.0) Gecko/20100101 Firefox/128.0", 0,
         Browser::FirefoxDesktop, "不能"},
        {"Mozilla/5.0 (Android 14; Mobile; rv:128.0) Gecko/128.0 Firefox/128.0", 5,
         Browser::FirefoxAndroid, "“安装”"},
        {"", 0, Browser::Other, "“添加到主屏幕”"},
    };
    for (const Case& c : cases) {
        const Browser browser = desktop::BrowserFromUserAgent(c.userAgent, c.maxTouchPoints);
        EXPECT_EQ(browser, c.browser) << c.userAgent;
        // Built from the detected browser, not from c.browser, so a wrong detection can fail the
        // phrase check as well.
        const desktop::Notice notice = desktop::HowToAddNotice(browser);
        EXPECT_EQ(notice.caption, "提示");
        EXPECT_EQ(notice.icon, NoticeIcon::Information);
        EXPECT_NE(notice.text.find(c.says), std::string::npos) << c.userAgent;
    }
}

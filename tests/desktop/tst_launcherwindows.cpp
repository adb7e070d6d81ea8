// The shortcut writer on Windows: a .lnk made by the shell's link object, never replacing a
// file, with exactly one winner in a race and nothing left behind when it fails.
#include "Launcher.h"
#include "LauncherWindows.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using desktop::LauncherResult;
using Microsoft::WRL::ComPtr;

const fs::path linkName = fs::path(u8"少儿数学软件-Mavrin工作室.lnk");

fs::path ThisExe()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::vector<fs::path> Listing(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct LinkFields
{
    std::wstring target;
    std::wstring workingFolder;
    std::wstring icon;
    int iconIndex = -1;
};

LinkFields ReadLink(const fs::path& file)
{
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> persist;
    LinkFields fields;
    wchar_t text[MAX_PATH] = {};
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&link))) ||
        FAILED(link.As(&persist)) || FAILED(persist->Load(file.c_str(), STGM_READ)))
        return fields;
    if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
        fields.target = text;
    if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
        fields.workingFolder = text;
    if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &fields.iconIndex)))
        fields.icon = text;
    return fields;
}

// A fresh, empty desktop folder of its own for each test.
class ShortcutWriter : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("desktop-" + std::string(test->name()) + "-" +
                                              std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        CoUninitialize();
    }

    LauncherResult Write() const
    {
        return desktop::WriteLauncher(folder, desktop::ShortcutName, ThisExe());
    }

    fs::path folder;
};

TEST_F(ShortcutWriter, WritesALinkToTheProgramThatReadsBack)
{
    ASSERT_EQ(Write(), LauncherResult::Created);
    EXPECT_EQ(Listing(folder), std::vector<fs::path>{linkName});
    const LinkFields link = ReadLink(folder / linkName);
    EXPECT_EQ(link.target, ThisExe().native());
    EXPECT_EQ(link.workingFolder, ThisExe().parent_path().native() + L'\\');
    EXPECT_EQ(link.icon, ThisExe().native());
    EXPECT_EQ(link.iconIndex, 0);
}

TEST_F(ShortcutWriter, LeavesAnExistingFileAsItIs)
{
    std::ofstream(folder / linkName, std::ios::binary) << "not a shortcut";
    EXPECT_EQ(Write(), LauncherResult::Exists);
    EXPECT_EQ(Contents(folder / linkName), "not a shortcut");
    EXPECT_EQ(Listing(folder), std::vector<fs::path>{linkName});
}

TEST_F(ShortcutWriter, WritesAgainAfterTheUserDeletedIt)
{
    ASSERT_EQ(Write(), LauncherResult::Created);
    EXPECT_EQ(Write(), LauncherResult::Exists);
    fs::remove(folder / linkName);
    EXPECT_EQ(Write(), LauncherResult::Created);
}

// Both writers get past the first look for an existing file; only the move decides.
TEST_F(ShortcutWriter, OfTwoAtOnceExactlyOneCreates)
{
    for (int round = 0; round < 20; ++round) {
        fs::remove(folder / linkName);
        std::latch start(2);
        std::atomic<int> created = 0;
        std::atomic<int> exists = 0;
        auto writer = [&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            start.arrive_and_wait();
            const LauncherResult result = Write();
            if (result == LauncherResult::Created)
                ++created;
            if (result == LauncherResult::Exists)
                ++exists;
            CoUninitialize();
        };
        std::thread first(writer);
        std::thread second(writer);
        first.join();
        second.join();
        ASSERT_EQ(created, 1) << "round " << round;
        ASSERT_EQ(exists, 1) << "round " << round;
        ASSERT_EQ(Listing(folder), std::vector<fs::path>{linkName}) << "round " << round;
    }
    EXPECT_EQ(ReadLink(folder / linkName).target, ThisExe().native());
}

TEST_F(ShortcutWriter, MissingFolderIsSaidSoAndNothingIsMade)
{
    EXPECT_EQ(desktop::WriteLauncher(folder / "gone", desktop::ShortcutName, ThisExe()),
              LauncherResult::NoDesktopFolder);
    EXPECT_EQ(desktop::WriteLauncher({}, desktop::ShortcutName, ThisExe()),
              LauncherResult::NoDesktopFolder);
    std::ofstream(folder / "a file") << "x";
    EXPECT_EQ(desktop::WriteLauncher(folder / "a file", desktop::ShortcutName, ThisExe()),
              LauncherResult::NoDesktopFolder);
    EXPECT_EQ(Listing(folder), std::vector<fs::path>{"a file"});
}

// Wine ignores the read-only attribute of folders and root ignores folder permissions, but
// sysfs refuses new files to everyone: a folder that exists and cannot be written.
TEST_F(ShortcutWriter, UnwritableFolderIsSaidSo)
{
    const fs::path refusing = "Z:\\sys\\fs";
    if (!fs::is_directory(refusing))
        GTEST_SKIP() << "no sysfs here";
    EXPECT_EQ(desktop::WriteLauncher(refusing, desktop::ShortcutName, ThisExe()),
              LauncherResult::NotWritable);
    EXPECT_FALSE(fs::exists(refusing / linkName));
}

} // namespace

// The shortcut writer on Windows: a .lnk made by the shell's link object, never replacing a
// file, with exactly one winner in a race and nothing left behind when it fails.
#include "Launcher.h"
#include "LauncherWindows.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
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

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// What the test waits for any one step of a race, well below wine-run's limit for the whole.
constexpr DWORD StepLimitMs = 20000;

// A copy of shortcut_writer (beside this test), ended if the test gives up on it.
class WriterProcess
{
public:
    explicit WriterProcess(std::wstring commandLine)
    {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started = {};
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &started)) {
            CloseHandle(started.hThread);
            process_.reset(started.hProcess);
        }
    }
    ~WriterProcess()
    {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.get(), 1);
    }

    HANDLE handle() const { return process_.get(); }
    DWORD exitCode() const
    {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }

private:
    Handle process_;
};

std::wstring Quoted(const fs::path& path)
{
    return L'"' + path.native() + L'"';
}

// Starts two writers, lets them go together once both are ready and gives their exit
// codes, or nothing when one did not get that far.
std::vector<DWORD> RaceTwoWriters(const fs::path& folder, int round)
{
    const std::wstring race = L"Local\\tolvi-shortcut-race-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(round);
    const Handle ready(CreateSemaphoreW(nullptr, 0, 2, (race + L"-ready").c_str()));
    const Handle go(CreateEventW(nullptr, TRUE, FALSE, (race + L"-go").c_str()));
    if (!ready || !go) {
        ADD_FAILURE() << "no semaphore or event for the race: error " << GetLastError();
        return {};
    }
    const std::wstring command = Quoted(ThisExe().parent_path() / L"shortcut_writer.exe") + L" " +
                                 race + L" " + Quoted(folder) + L" " + Quoted(ThisExe());
    const WriterProcess first(command);
    const WriterProcess second(command);
    if (!first.handle() || !second.handle()) {
        ADD_FAILURE() << "shortcut_writer.exe did not start: error " << GetLastError();
        return {};
    }
    // A writer that ends before it is ready ends the wait too.
    const HANDLE readyOrEnded[] = {ready.get(), first.handle(), second.handle()};
    for (int writer = 0; writer < 2; ++writer) {
        if (WaitForMultipleObjects(3, readyOrEnded, FALSE, StepLimitMs) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "a writer was not ready within " << StepLimitMs << " ms";
            return {};
        }
    }
    SetEvent(go.get());
    const HANDLE both[] = {first.handle(), second.handle()};
    if (WaitForMultipleObjects(2, both, TRUE, StepLimitMs) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the writers had not finished after " << StepLimitMs << " ms";
        return {};
    }
    return {first.exitCode(), second.exitCode()};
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

// Two copies of the program choosing the menu command at once: both get past the first look
// for an existing file; only the move decides.
TEST_F(ShortcutWriter, OfTwoProgramsAtOnceExactlyOneCreates)
{
    for (int round = 0; round < 4; ++round) {
        fs::remove(folder / linkName);
        const std::vector<DWORD> results = RaceTwoWriters(folder, round);
        ASSERT_EQ(results.size(), 2u) << "round " << round;
        const auto count = [&](LauncherResult result) {
            return std::count(results.begin(), results.end(), static_cast<DWORD>(result));
        };
        ASSERT_EQ(count(LauncherResult::Created), 1)
            << "round " << round << ": " << testing::PrintToString(results);
        ASSERT_EQ(count(LauncherResult::Exists), 1)
            << "round " << round << ": " << testing::PrintToString(results);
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

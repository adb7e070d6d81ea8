// The taskbar button: the program's application window carries it under the application
// title, and the main window it owns keeps its own caption, minimises and restores with
// the button, and keeps its always-on-top item and its message boxes.
#include "AppIdentity.h"
#include "Layout.h"
#include "Program.h"
#include "Untfun.h"
#include "Utf16.h"
#include "WicDecoder.h"
#include "WindowProbe.h"

#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new probe::ProgramEnvironment);

std::wstring TextOf(HWND window)
{
    wchar_t text[128]{};
    GetWindowTextW(window, text, 128);
    return text;
}

// The windows of this thread that the taskbar and Alt+Tab list, as the shell picks them.
std::vector<HWND> TaskbarWindows()
{
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
            const bool listed = (exStyle & WS_EX_APPWINDOW) ||
                                (!(exStyle & WS_EX_TOOLWINDOW) && !GetWindow(window, GW_OWNER));
            if (IsWindowVisible(window) && listed)
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        LPARAM(&found));
    return found;
}

// Whether the window manager shows the window in the ICCCM state ("Normal", "Iconic"),
// as xprop reads it on the X side of wine; true where there is no X side. Minimising and
// restoring reach the window manager as requests it answers in its own time, and wine
// takes a late answer for the user's wish: an iconify carried out after the restore
// minimises the window again.
bool WindowManagerShows(HWND window, const std::string& state)
{
    using UnixSpawn = LONG(WINAPI*)(char* const argv[], int wait);
    // Through void (*)(), the cast GCC takes for "any function".
    const auto spawn = reinterpret_cast<UnixSpawn>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    const auto x11Window =
        reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
    if (!spawn || !x11Window)
        return true;
    std::string command = "xprop -id " + std::to_string(x11Window) +
                          " WM_STATE | grep -q 'window state: " + state + "'";
    std::string shell = "/bin/sh", option = "-c";
    char* const argv[] = {shell.data(), option.data(), command.data(), nullptr};
    return spawn(argv, 1) == 0;
}

// Handles this thread's messages until the condition holds or 20 s have passed; a loaded
// machine's window manager can take seconds.
bool Settles(const std::function<bool()>& condition)
{
    const ULONGLONG until = GetTickCount64() + 20000;
    for (;;) {
        probe::Pump();
        if (condition())
            return true;
        if (GetTickCount64() > until)
            return false;
        Sleep(20);
    }
}

class TaskbarButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = std::make_unique<TProgram>(decoder);
        ASSERT_TRUE(program->Frmmath.PicturesLoaded());
        program->Show();
        probe::Pump();
        application = program->Application.Handle();
        form = program->Frmmath.Handle();
        GetWindowRect(form, &place);
    }

    void TearDown() override
    {
        program.reset();
        probe::Pump();
    }

    resources::WicDecoder decoder;
    std::unique_ptr<TProgram> program;
    HWND application = nullptr;
    HWND form = nullptr;
    RECT place{};
};

TEST_F(TaskbarButton, IsTheApplicationWindowUnderTheApplicationTitle)
{
    EXPECT_EQ(TaskbarWindows(), std::vector<HWND>{application});
    EXPECT_EQ(TextOf(application), L"Tolvi\u7b97\u6570");
    EXPECT_EQ(TextOf(application), win::Widen(identity::Name));
    RECT size;
    GetWindowRect(application, &size);
    EXPECT_TRUE(IsRectEmpty(&size)) << "the application window is never seen";

    EXPECT_EQ(GetWindow(form, GW_OWNER), application);
    EXPECT_EQ(TextOf(form), win::Widen(layout::Caption));
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_EQ(GetActiveWindow(), form);
}

// The button's icon is made for the main window's dpi, and again when that window moves to
// a screen of another scale.
TEST_F(TaskbarButton, ItsIconsFollowTheMainWindowsDpi)
{
    const int first = program->Frmmath.Dpi();
    EXPECT_EQ(probe::IconWidth(application, ICON_BIG), MulDiv(32, first, win::DesignDpi));
    const int other = first == win::DesignDpi ? 2 * first : win::DesignDpi;
    RECT suggested;
    GetWindowRect(form, &suggested);
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(other, other), LPARAM(&suggested));
    probe::Pump();
    EXPECT_EQ(probe::IconWidth(application, ICON_BIG), MulDiv(32, other, win::DesignDpi));
    EXPECT_EQ(probe::IconWidth(application, ICON_SMALL), MulDiv(16, other, win::DesignDpi));
}

TEST_F(TaskbarButton, MinimisesAndRestoresTheMainWindowWhereItWas)
{
    // From the button, and from the main window (a window manager's minimise button).
    // Each step waits until the window manager has carried it out as well.
    for (HWND minimised : {application, form}) {
        ASSERT_TRUE(Settles([&] { return WindowManagerShows(application, "Normal"); }));
        SendMessageW(minimised, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(Settles(
            [&] { return IsIconic(application) && WindowManagerShows(application, "Iconic"); }));
        EXPECT_TRUE(IsIconic(application));
        EXPECT_FALSE(IsIconic(form));
        EXPECT_FALSE(IsWindowVisible(form));

        SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_TRUE(Settles(
            [&] { return !IsIconic(application) && WindowManagerShows(application, "Normal"); }));
        EXPECT_FALSE(IsIconic(application));
        EXPECT_TRUE(IsWindowVisible(form));
        EXPECT_EQ(GetActiveWindow(), form);
        RECT now;
        GetWindowRect(form, &now);
        EXPECT_TRUE(EqualRect(&now, &place));
    }
}

TEST_F(TaskbarButton, SwitchingToItActivatesTheMainWindow)
{
    // What a click on the button or Alt+Tab does.
    SetActiveWindow(application);
    probe::Pump();
    EXPECT_EQ(GetActiveWindow(), form);
}

TEST_F(TaskbarButton, AlwaysOnTopStillTogglesTheMainWindowInPlace)
{
    for (bool on : {true, false}) {
        SendMessageW(form, WM_COMMAND, program->Frmmath.N1->Id(), 0);
        probe::Pump();
        EXPECT_EQ((GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, on);
        EXPECT_EQ(program->Frmmath.N1->Checked(), on);
        RECT now;
        GetWindowRect(form, &now);
        EXPECT_TRUE(EqualRect(&now, &place));
    }
}

// What the message box showed by N3 looked like while it was open.
struct BoxSeen
{
    bool found = false;
    HWND owner = nullptr;
    bool activeAfterSwitch = false;
};

TEST_F(TaskbarButton, MessageBoxesBelongToTheMainWindowAndKeepTheActivation)
{
    const std::filesystem::path link = probe::DesktopShortcut();
    ASSERT_FALSE(link.empty());
    std::filesystem::remove(link);
    static BoxSeen seen;
    static HWND switchTo;
    seen = {};
    switchTo = application;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND box = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM found) -> BOOL {
                wchar_t name[16]{};
                GetClassNameW(window, name, 16);
                if (std::wstring(name) != L"#32770" || !IsWindowVisible(window))
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            LPARAM(&box));
        if (!box || seen.found)
            return;
        seen.found = true;
        seen.owner = GetWindow(box, GW_OWNER);
        SetActiveWindow(switchTo);
        seen.activeAfterSwitch = GetActiveWindow() == box;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    SendMessageW(form, WM_COMMAND, program->Frmmath.N3->Id(), 0);
    KillTimer(nullptr, timer);
    std::filesystem::remove(link);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.owner, form);
    EXPECT_TRUE(seen.activeAfterSwitch);
    EXPECT_TRUE(IsWindowEnabled(form));
}

TEST_F(TaskbarButton, ClosingItClosesTheMainWindow)
{
    SendMessageW(application, WM_CLOSE, 0, 0);
    probe::Pump();
    EXPECT_FALSE(IsWindow(form));
    EXPECT_TRUE(IsWindow(application));
}

} // namespace

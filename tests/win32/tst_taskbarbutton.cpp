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

#include <filesystem>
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

TEST_F(TaskbarButton, MinimisesAndRestoresTheMainWindowWhereItWas)
{
    // From the button, and from the main window (a window manager's minimise button).
    for (HWND minimised : {application, form}) {
        SendMessageW(minimised, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        probe::Pump();
        EXPECT_TRUE(IsIconic(application));
        EXPECT_FALSE(IsIconic(form));
        EXPECT_FALSE(IsWindowVisible(form));

        SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
        probe::Pump();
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

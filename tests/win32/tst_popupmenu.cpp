// The pop-up menu: where it opens, always-on-top and the desktop shortcut.
#include "Frmmath.h"

namespace {

// Drives the pop-up menu with real window messages and checks which windows and points open it and
// what its commands change. The first two tests send WM_CONTEXTMENU, once with a screen point and
// once with the keyboard's marker, and compare whether a menu appears. The other two skip the menu
// and send WM_COMMAND with an item's id, so they test the command's effect alone. The shortcut
// test works on a real file on the desktop and removes it before and after.
TEST_F(Frmmath, PopupMenuOpensOnThePictureAndTheAnswerListOnly)
{
    // WM_CONTEXTMENU carries screen coordinates, so client points are converted first. The point
    // is taken by value, as ClientToScreen overwrites it.
    const auto screenPoint = [](HWND window, POINT client) {
        ClientToScreen(window, &client);
        return MAKELPARAM(client.x, client.y);
    };
    const HWND area = form->pnl2->Handle();
    const auto inArea = [this](int x, int y) { return POINT{scale(x), scale(y)}; };
    EXPECT_TRUE(
        probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area), screenPoint(area, inArea(100, 200))));
    // The message still goes to the picture area's own window. Only the point differs from the
    // accepted case, so the refusal must come from the position.
    EXPECT_FALSE(probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area),
                                  screenPoint(area, inArea(60, 120)))); // on lbl1
    EXPECT_FALSE(probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area),
                                  screenPoint(area, inArea(100, 30)))); // on pb1
    EXPECT_FALSE(probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area),
                                  screenPoint(area, inArea(380, 200)))); // on Image1

    const HWND choice = form->rg3->ItemHandle(3);
    EXPECT_TRUE(probe::OpensMenu(choice, WM_CONTEXTMENU, WPARAM(choice), screenPoint(choice, {})));
    const HWND bar = form->GroupBox1->Handle();
    EXPECT_FALSE(probe::OpensMenu(bar, WM_CONTEXTMENU, WPARAM(bar), screenPoint(bar, {20, 20})));
    const HWND button = form->btn2->Handle();
    EXPECT_FALSE(probe::OpensMenu(button, WM_CONTEXTMENU, WPARAM(button), screenPoint(button, {})));

    wchar_t text[32]{};
    GetMenuStringW(form->pm1.get(), form->N1->Id(), text, 32, MF_BYCOMMAND);
    EXPECT_EQ(text, Wide(layout::N1Caption));
    GetMenuStringW(form->pm1.get(), form->N3->Id(), text, 32, MF_BYCOMMAND);
    EXPECT_EQ(text, Wide(layout::N3Caption));
    EXPECT_TRUE(GetMenuState(form->pm1.get(), 1, MF_BYPOSITION) & MF_SEPARATOR);
}

// The Menu key and Shift+F10 ask for the menu with (-1, -1) from the focused control.
TEST_F(Frmmath, MenuKeyOpensTheMenuOnTheOperationsAndTheAnswersOnly)
{
    // Both words become 0xFFFF, which read as signed 16-bit coordinates give -1 and -1.
    const LPARAM fromKeyboard = MAKELPARAM(-1, -1);
    struct Case
    {
        const char* part;
        HWND focus;
        bool opens;
    };
    const Case cases[] = {
        {"operation", form->RadioButton3->Handle(), true},
        {"answer", form->rg3->ItemHandle(2), true},
        {"range arrows", form->SpinEdit1->UpDownHandle(), false},
    };
    for (const Case& c : cases) {
        SetFocus(c.focus);
        EXPECT_EQ(probe::OpensMenu(c.focus, WM_CONTEXTMENU, WPARAM(c.focus), fromKeyboard), c.opens)
            << c.part;
    }
    // A right click on an operation is no request from the keyboard.
    const HWND operation = form->RadioButton3->Handle();
    // Focus, window and WPARAM match the "operation" case that opened the menu, so the real
    // coordinates alone must make the difference.
    SetFocus(operation);
    RECT box;
    GetWindowRect(operation, &box);
    EXPECT_FALSE(probe::OpensMenu(operation, WM_CONTEXTMENU, WPARAM(operation),
                                  MAKELPARAM(box.left + 2, box.top + 2)));
}

TEST_F(Frmmath, AlwaysOnTopTogglesAndTheWindowKeepsItsPlace)
{
    const HWND window = form->Handle();
    RECT place;
    GetWindowRect(window, &place);
    // The same command is sent twice and must switch on, then off. This relies on the window
    // starting out not topmost.
    for (bool on : {true, false}) {
        SendMessageW(window, WM_COMMAND, form->N1->Id(), 0);
        probe::Pump();
        // The extended style shows the window's actual state and Checked() the item's mark, so the
        // two cannot drift apart unnoticed.
        EXPECT_EQ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, on);
        EXPECT_EQ(form->N1->Checked(), on);
        RECT now;
        GetWindowRect(window, &now);
        EXPECT_TRUE(EqualRect(&now, &place));
    }
}

TEST_F(Frmmath, DesktopShortcutIsMadeOnceAndTheUserIsToldEachTime)
{
    const std::filesystem::path link = probe::DesktopShortcut();
    ASSERT_FALSE(link.empty());
    // A link left from an earlier run would give Exists instead of Created. Removing a file that
    // is not there is no error.
    std::filesystem::remove(link);
    const auto chooseN3 = [](void* window) {
        auto* self = static_cast<TFrmmath*>(window);
        SendMessageW(self->Handle(), WM_COMMAND, self->N3->Id(), 0);
    };

    const auto first = probe::CloseNextMessageBox(chooseN3, form.get());
    EXPECT_EQ(first.caption, L"提示");
    EXPECT_EQ(first.text, Wide(desktop::NoticeFor(desktop::LauncherResult::Created).text));
    EXPECT_TRUE(std::filesystem::exists(link));

    // The first link is deliberately left in place, as the Exists notice depends on it.
    const auto second = probe::CloseNextMessageBox(chooseN3, form.get());
    EXPECT_EQ(second.caption, L"提示");
    EXPECT_EQ(second.text, Wide(desktop::NoticeFor(desktop::LauncherResult::Exists).text));
    std::filesystem::remove(link);
}

} // namespace

#include "TApplication.h"

#include "ProgramIcon.h"

#include <stdexcept>

namespace win {
namespace {

constexpr wchar_t ApplicationClass[] = L"TolviApplication";
// A caption and a minimise box, so that the taskbar's menu for the button can minimise,
// restore and close; the window has no size, so none of it is ever seen.
constexpr DWORD ApplicationStyle =
    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;

WNDCLASSEXW ApplicationClassLooks()
{
    WNDCLASSEXW looks{};
    SetProgramIcons(looks);
    looks.lpszClassName = ApplicationClass;
    return looks;
}

} // namespace

TApplication::TApplication()
{
    RegisterOwnClass(ApplicationClassLooks());
    // No size, at the middle of the screen, where a window manager that maps it puts it
    // behind the main window.
    const POINT middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    CreateOwnWindow(ApplicationClass, 0, ApplicationStyle, L"",
                    {middle.x, middle.y, middle.x, middle.y}, nullptr);
    if (!handle_)
        throw std::runtime_error("the application window could not be created");
}

TApplication::~TApplication()
{
    if (handle_)
        DestroyWindow(handle_);
}

void TApplication::SetTitle(const std::wstring& title)
{
    SetWindowTextW(handle_, title.c_str());
}

void TApplication::Show()
{
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TApplication::ActivateMainWindow() const
{
    if (!mainWindow_ || !IsWindowVisible(mainWindow_))
        return;
    // A message box the main window shows has it disabled; the box takes the activation.
    const HWND popup = GetLastActivePopup(mainWindow_);
    SetActiveWindow(popup && IsWindowEnabled(popup) ? popup : mainWindow_);
}

LRESULT TApplication::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            ActivateMainWindow();
        return 0;
    case WM_SIZE:
        // Owned windows go with their owner when it is minimised and come back with it.
        if (wParam == SIZE_MINIMIZED) {
            ShowOwnedPopups(handle_, FALSE);
        } else if (wParam == SIZE_RESTORED) {
            ShowOwnedPopups(handle_, TRUE);
            ActivateMainWindow();
        }
        return 0;
    case WM_CLOSE:
        // Closing from the taskbar closes the main window, which ends the program.
        if (mainWindow_)
            PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

// wine answers HWND_NOTOPMOST for an owned window by placing it just above its owner,
// where it stays topmost; without its owner for the moment, it leaves them as asked.
void EnsureNotTopmost(HWND window)
{
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
        return;
    const LONG_PTR owner = GetWindowLongPtrW(window, GWLP_HWNDPARENT);
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, 0);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, owner);
}

} // namespace win

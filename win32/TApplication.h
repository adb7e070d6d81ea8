#pragma once

#include "ProgramIcon.h"
#include "WindowOwner.h"

#include <windows.h>

#include <string>

namespace win {

// The program's application window: an unowned top-level window of no size that carries
// the taskbar button and the Alt+Tab entry under the application title, while the main
// window, which it owns, keeps its own caption. Minimising it hides the main window,
// restoring it shows the main window again, and whenever it is activated it hands the
// activation on to the main window or to the message box that window is showing.
class TApplication : WindowOwner
{
public:
    TApplication();
    ~TApplication();

    // The owner to give the main window.
    HWND Handle() const { return handle_; }
    void SetMainWindow(HWND window) { mainWindow_ = window; }
    // The text of the taskbar button.
    void SetTitle(const std::wstring& title);
    // Shows the button; the window itself stays of no size.
    void Show();
    // The button's icons, in the sizes for the main window's dpi.
    void SetIconsForDpi(int dpi) { icons_.Apply(handle_, dpi); }

private:
    void Attach(HWND window) override { handle_ = window; }
    void Detach() override { handle_ = nullptr; }
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ActivateMainWindow() const;

    HWND handle_ = nullptr;
    HWND mainWindow_ = nullptr;
    WindowIcons icons_;
};

// Makes sure an owned window has left the topmost windows after SetWindowPos was asked
// HWND_NOTOPMOST for it.
void EnsureNotTopmost(HWND window);

} // namespace win

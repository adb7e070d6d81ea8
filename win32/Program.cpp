/*
 * Ties the two top-level windows together: the main window is created with the application window
 * as its owner, and reports its dpi changes back so that both carry icons for the same dpi.
 */
#include "Program.h"

#include "AppIdentity.h"
#include "Utf16.h"

#include <commctrl.h>

void InitializeControls()
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
}

TProgram::TProgram(const resources::PictureDecoder& decoder)
    : Frmmath(decoder, Application.Handle())
{
    Application.SetMainWindow(Frmmath.Handle());
    Application.SetIconsForDpi(Frmmath.Dpi());
    // The callback captures this, so the program object must stay at one address while the form
    // can call it.
    Frmmath.OnDpiChanged = [this](int dpi) { Application.SetIconsForDpi(dpi); };
    Application.SetTitle(win::Widen(identity::Name));
}

void TProgram::Show()
{
    Application.Show();
    Frmmath.Show();
}

#include "Program.h"

#include "AppIdentity.h"
#include "Utf16.h"

TProgram::TProgram(const resources::PictureDecoder& decoder)
    : Frmmath(decoder, Application.Handle())
{
    Application.SetMainWindow(Frmmath.Handle());
    Application.SetTitle(win::Widen(identity::Name));
}

void TProgram::Show()
{
    Application.Show();
    Frmmath.Show();
}

/*
 * Starts the program: WinMain sets up what has to outlast the window, and Run builds the program,
 * shows it and stays in the message loop. An exception ends in an error report and exit code 1.
 */
#include "ComApartment.h"
#include "Handles.h"
#include "Layout.h"
#include "MessageLoop.h"
#include "Program.h"
#include "RunningMark.h"
#include "Text.h"
#include "WicDecoder.h"

#include <commctrl.h>

#include <exception>

namespace {

int Run()
{
    const resources::WicDecoder decoder;
    TProgram program(decoder);
    TFrmmath& Frmmath = program.Frmmath;
    // Tested before Show, so missing pictures give a message and no window.
    if (!Frmmath.PicturesLoaded()) {
        MessageBoxW(nullptr, win::Widen(layout::PicturesMissingText).c_str(),
                    win::Widen(layout::PicturesMissingCaption).c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    Frmmath.QuitWhenDestroyed();
    program.Show();
    return win::RunMessageLoop(Frmmath.Handle());
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const win::RunningMark running; // held until the program has ended
    const win::ComApartment com;    // the shell link and the picture decoder use COM
    InitializeControls();
    try {
        return Run();
    } catch (const std::exception& error) {
        win::ReportError(error.what());
        return 1;
    }
}

#pragma once

#include "PictureDecoder.h"
#include "TApplication.h"
#include "Untmath.h"

// What WinMain sets up before any window is made: the common controls' classes.
void InitializeControls();

// What WinMain starts: the application window, then the main window it owns, and then the
// application title on the taskbar button.
class TProgram
{
public:
    explicit TProgram(const resources::PictureDecoder& decoder);

    // Shows the taskbar button and the main window, centred.
    void Show();

    win::TApplication Application;
    TFrmmath Frmmath;
};

#include "ComApartment.h"
#include "Handles.h"
#include "MessageLoop.h"
#include "Program.h"
#include "WicDecoder.h"

#include <commctrl.h>

#include <exception>

namespace {

int Run()
{
    const resources::WicDecoder decoder;
    TProgram program(decoder);
    TFrmmath& Frmmath = program.Frmmath;
    if (!Frmmath.PicturesLoaded()) {
        MessageBoxW(nullptr, L"程序自带的图片无法读取，程序不能运行。请重新安装本软件。", L"提示",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
    Frmmath.QuitWhenDestroyed();
    program.Show();
    return win::RunMessageLoop(Frmmath.Handle());
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const win::ComApartment com; // the shell link and the picture decoder use COM
    InitializeControls();
    try {
        return Run();
    } catch (const std::exception& error) {
        win::ReportError(error.what());
        return 1;
    }
}

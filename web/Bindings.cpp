// The window's handlers as the page's event listeners: each export forwards to the one
// TFrmmath, which main() makes.
#include "Untmath.h"

#include <emscripten/bind.h>

#include <memory>

namespace {

using emscripten::val;

std::unique_ptr<TFrmmath> form;

void btn2Click(val)
{
    form->btn2Click();
}
void rg3Click(val)
{
    form->rg3Click();
}
void RadioButton1Click(val event)
{
    form->RadioButton1Click(event["target"]);
}
void SpinEdit1Change(val)
{
    form->SpinEdit1Change();
}
void N1Click(val)
{
    form->N1Click();
}
void N3Click(val)
{
    form->N3Click();
}
void resized(val)
{
    form->Resized();
}
void keyDown(val event)
{
    form->KeyDown(event);
}
void popupMenu(val event)
{
    form->PopupMenu(event);
}
void longPressStarted(val event)
{
    form->LongPressStarted(event);
}
void longPressEnded(val)
{
    form->LongPressEnded();
}
void longPressFired(double x, double y)
{
    form->LongPressFired(x, y);
}
void pointerDown(val event)
{
    form->PointerDown(event);
}
void userGesture(val)
{
    form->UserGesture();
}

void rangeStepped(val event)
{
    form->RangeStepped(event);
}

void backFromAlwaysOnTop(val)
{
    form->BackFromAlwaysOnTop();
}

void soundDecoded(int index, val buffer)
{
    form->SoundDecoded(index, buffer);
}
void alwaysOnTopOpened(val window)
{
    form->AlwaysOnTopOpened(window);
}
void alwaysOnTopClosed(val)
{
    form->AlwaysOnTopClosed();
}
void installPromptReady(val event)
{
    form->InstallPromptReady(event);
}
void installChoice(val choice)
{
    form->InstallChoice(choice);
}
void appInstalled(val)
{
    form->AppInstalled();
}
void closeNotice(val)
{
    form->CloseNotice();
}

} // namespace

EMSCRIPTEN_BINDINGS(tolvi_window)
{
    using emscripten::function;
    function("btn2Click", &btn2Click);
    function("rg3Click", &rg3Click);
    function("RadioButton1Click", &RadioButton1Click);
    function("SpinEdit1Change", &SpinEdit1Change);
    function("N1Click", &N1Click);
    function("N3Click", &N3Click);
    function("resized", &resized);
    function("keyDown", &keyDown);
    function("popupMenu", &popupMenu);
    function("longPressStarted", &longPressStarted);
    function("longPressEnded", &longPressEnded);
    function("longPressFired", &longPressFired);
    function("pointerDown", &pointerDown);
    function("soundDecoded", &soundDecoded);
    function("userGesture", &userGesture);
    function("rangeStepped", &rangeStepped);
    function("backFromAlwaysOnTop", &backFromAlwaysOnTop);
    function("alwaysOnTopOpened", &alwaysOnTopOpened);
    function("alwaysOnTopClosed", &alwaysOnTopClosed);
    function("installPromptReady", &installPromptReady);
    function("installChoice", &installChoice);
    function("appInstalled", &appInstalled);
    function("closeNotice", &closeNotice);
}

void StartWindow(val host)
{
    form = std::make_unique<TFrmmath>(host);
}

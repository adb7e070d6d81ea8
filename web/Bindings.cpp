// The window's handlers as the page's event listeners: one table names each export and
// forwards it to the one TFrmmath, which main() makes.
#include "Untmath.h"

#include <emscripten/bind.h>

#include <memory>
#include <utility>

namespace {

using emscripten::val;

std::unique_ptr<TFrmmath> form;

// Listeners the window adds with web::On, which, like web::Handler, refuses a name missing
// here.
using Listener = void (*)(val);
const std::pair<const char*, Listener> Listeners[] = {
    {"btn2Click", [](val) { form->btn2Click(); }},
    {"rg3Click", [](val) { form->rg3Click(); }},
    {"RadioButton1Click", [](val event) { form->RadioButton1Click(event["target"]); }},
    {"SpinEdit1Change", [](val) { form->SpinEdit1Change(); }},
    {"SpinEdit1Exit", [](val) { form->SpinEdit1Exit(); }},
    {"N1Click", [](val) { form->N1Click(); }},
    {"N3Click", [](val) { form->N3Click(); }},
    {"resized", [](val) { form->Resized(); }},
    {"keyDown", [](val event) { form->KeyDown(event); }},
    {"popupMenu", [](val event) { form->PopupMenu(event); }},
    {"longPressStarted", [](val event) { form->LongPressStarted(event); }},
    {"longPressEnded", [](val) { form->LongPressEnded(); }},
    {"pointerDown", [](val event) { form->PointerDown(event); }},
    {"userGesture", [](val) { form->UserGesture(); }},
    {"rangeStepped", [](val event) { form->RangeStepped(event); }},
    {"backFromAlwaysOnTop", [](val) { form->BackFromAlwaysOnTop(); }},
    {"alwaysOnTopOpened", [](val window) { form->AlwaysOnTopOpened(window); }},
    {"alwaysOnTopClosed", [](val) { form->AlwaysOnTopClosed(); }},
    {"installPromptReady", [](val event) { form->InstallPromptReady(event); }},
    {"installChoice", [](val choice) { form->InstallChoice(choice); }},
    {"appInstalled", [](val) { form->AppInstalled(); }},
    {"closeNotice", [](val) { form->CloseNotice(); }},
};

void longPressFired(double x, double y)
{
    form->LongPressFired(x, y);
}

void soundDecoded(int index, val buffer)
{
    form->SoundDecoded(index, buffer);
}

} // namespace

EMSCRIPTEN_BINDINGS(tolvi_window)
{
    for (const auto& [name, listener] : Listeners)
        emscripten::function(name, listener);
    // Called back with other arguments than an event.
    emscripten::function("longPressFired", &longPressFired);
    emscripten::function("soundDecoded", &soundDecoded);
}

void StartWindow(val host)
{
    form = std::make_unique<TFrmmath>(host);
}

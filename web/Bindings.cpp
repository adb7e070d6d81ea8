// The window's one export: Module.dispatch(event, argument), which web::On and web::Listener
// bind to each event (web/Events.h) and hand to the page, forwarded to the one TFrmmath that
// main() makes.
#include "Events.h"
#include "Untmath.h"

#include <emscripten/bind.h>

#include <memory>

namespace {

using emscripten::val;
using web::Event;

// Empty until StartWindow has run. dispatch uses it unchecked, so no event that reaches the form
// may arrive earlier.
std::unique_ptr<TFrmmath> form;

// The number is the enumerator's position in web::Event, put there by web::Listener: btn2Click is
// 0, KeyDown is 6. Both sides use the same enum, so reordering it is harmless as long as
// everything is compiled together. A new enumerator needs a case here, or its event passes through
// without effect.
void dispatch(int event, val argument)
{
    switch (Event(event)) {
    case Event::btn2Click:
        return form->btn2Click();
    case Event::rg3Click:
        return form->rg3Click();
    case Event::RadioButton1Click:
        // The handler gets the clicked element, not the event around it.
        return form->RadioButton1Click(argument["target"]);
    case Event::SpinEdit1Change:
        return form->SpinEdit1Change(argument);
    case Event::SpinEdit1Exit:
        return form->SpinEdit1Exit();
    case Event::RangeStepped:
        return form->RangeStepped(argument);
    case Event::KeyDown:
        return form->KeyDown(argument);
    case Event::N1Click:
        return form->N1Click();
    case Event::N3Click:
        return form->N3Click();
    case Event::PopupMenu:
        return form->PopupMenu(argument);
    case Event::PointerDown:
        return form->PointerDown(argument);
    case Event::LongPressStarted:
        return form->LongPressStarted(argument);
    case Event::LongPressEnded:
        return form->LongPressEnded();
    case Event::LongPressFired:
        return form->LongPressFired(argument);
    case Event::UserGesture:
        return form->UserGesture();
    // A promise's value does not say which sound was decoded, so each sound has its own event and
    // the two meet again in one handler.
    case Event::RightSoundDecoded:
        return form->SoundDecoded(practice::Sound::Right, argument);
    case Event::WrongSoundDecoded:
        return form->SoundDecoded(practice::Sound::Wrong, argument);
    case Event::AlwaysOnTopOpened:
        return form->AlwaysOnTopOpened(argument);
    case Event::AlwaysOnTopClosed:
        return form->AlwaysOnTopClosed();
    case Event::BackFromAlwaysOnTop:
        return form->BackFromAlwaysOnTop();
    case Event::InstallPromptReady:
        return form->InstallPromptReady(argument);
    case Event::InstallChoice:
        return form->InstallChoice(argument);
    case Event::AppInstalled:
        return form->AppInstalled();
    case Event::CloseNotice:
        return form->CloseNotice();
    case Event::RangeKeyDown:
        return form->RangeKeyDown(argument);
    case Event::AnswersFocused:
        return form->AnswersFocused(argument);
    case Event::AnswersLeft:
        return form->AnswersLeft(argument);
    case Event::MenuContextMenu:
        // Handled without the form: cancelling the event is all it takes to keep the browser's
        // menu shut.
        return argument.call<void>("preventDefault");
    case Event::PageLoaded:
        return form->PageLoaded();
    case Event::MenuGone:
        return form->MenuGone();
    }
}

} // namespace

EMSCRIPTEN_BINDINGS(tolvi_window)
{
    // The exported name must stay the one web::Listener looks up with ModuleFunction("dispatch").
    emscripten::function("dispatch", &dispatch);
}

void StartWindow(val host)
{
    // form is set only after the constructor has returned, so an event dispatched during
    // construction would still find it empty. A second call would replace the first window and
    // destroy it.
    form = std::make_unique<TFrmmath>(host);
}

#pragma once

#include <emscripten/val.h>

#include <string_view>

namespace web {

// Every event the page hands the window, through the one function the module exports
// (Module.dispatch, web/Bindings.cpp): an event misspelt here fails to compile.
enum class Event
{
    btn2Click,
    rg3Click,
    RadioButton1Click,
    SpinEdit1Change,
    SpinEdit1Exit,
    RangeStepped,
    KeyDown,
    N1Click,
    N3Click,
    PopupMenu,
    PointerDown,
    LongPressStarted,
    LongPressEnded,
    LongPressFired,
    UserGesture,
    RightSoundDecoded,
    WrongSoundDecoded,
    AlwaysOnTopOpened,
    AlwaysOnTopClosed,
    BackFromAlwaysOnTop,
    InstallPromptReady,
    InstallChoice,
    AppInstalled,
    CloseNotice,
    RangeKeyDown,
    AnswersFocused,
    AnswersLeft,
    MenuContextMenu,
    PageLoaded,
    MenuGone,
};

// A JavaScript function that hands `event` to the window with its one argument (the DOM
// event, a promise's value, or what was bound to it).
emscripten::val Listener(Event event);

// Hands `event` to the window whenever `type` fires on `target`.
void On(emscripten::val target, std::string_view type, Event event);

} // namespace web

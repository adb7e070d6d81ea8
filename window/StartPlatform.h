#pragma once

#include <string>

// What start-up knows before Qt chooses its platform plugin: the variables that name a
// display or a platform (empty when unset).
struct DisplayEnvironment
{
    std::string qtQpaPlatform;  // QT_QPA_PLATFORM
    std::string x11Display;     // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
};

DisplayEnvironment CurrentDisplayEnvironment();

enum class StartPlatform
{
    // Nothing names a display: say so in one line instead of letting Qt abort.
    NoDisplay,
    // Qt chooses, from the user's setting or its own default.
    QtChoice,
    // A Wayland session with XWayland: X11 keeps the window centred and on top, which
    // Wayland's xdg-shell gives a client no means to ask for.
    Xcb,
};

// The user's QT_QPA_PLATFORM or -platform argument always wins; -display names an X
// server as DISPLAY does.
StartPlatform ChooseStartPlatform(const DisplayEnvironment& env, int argc, const char* const* argv);

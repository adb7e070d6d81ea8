/*
 * Decides from three environment variables and the command line which platform to start on,
 * calling nothing of Qt's. CurrentDisplayEnvironment takes the snapshot and ChooseStartPlatform
 * judges it from its arguments alone, so the outcome can be tried with made-up values.
 */
#include "StartPlatform.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt takes "--option" as "-option", and ignores an option whose value is missing.
bool HasOptionWithValue(std::string_view option, int argc, const char* const* argv)
{
    // Stops one short of the end, so an option standing last, with no value after it, does not
    // count.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == option)
            return true;
    }
    return false;
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment()
{
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

StartPlatform ChooseStartPlatform(const DisplayEnvironment& env, int argc, const char* const* argv)
{
    if (!env.qtQpaPlatform.empty() || HasOptionWithValue("-platform", argc, argv))
        return StartPlatform::QtChoice;
    const bool x11 = !env.x11Display.empty() || HasOptionWithValue("-display", argc, argv);
    const bool wayland = !env.waylandDisplay.empty();
    if (x11 && wayland)
        return StartPlatform::Xcb;
    return x11 || wayland ? StartPlatform::QtChoice : StartPlatform::NoDisplay;
}

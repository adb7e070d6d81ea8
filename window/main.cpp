#include "Fonts.h"
#include "ResourceLookup.h"
#include "Startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a long message when it cannot reach a display; say it in one line.
bool DisplayReachable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!DisplayReachable()) {
        std::fputs(
            "tolvi-math: no display found (DISPLAY is not set); start it from a desktop session.\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QApplication::setWindowIcon(resources::ProgramIcon());

    return RunMainWindow();
}

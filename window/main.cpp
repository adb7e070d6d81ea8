/*
 * Settles the display platform first, then creates the application, prepares fonts, translations
 * and icon, and returns the main window's result as the exit code.
 */
#include "Fonts.h"
#include "PaintReport.h"
#include "ResourceLookup.h"
#include "StartPlatform.h"
#include "Startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    switch (ChooseStartPlatform(CurrentDisplayEnvironment(), argc, argv)) {
    case StartPlatform::NoDisplay:
        // Qt would abort with a long message; say it in one line.
        std::fputs(
            "tolvi-math: no display found (DISPLAY is not set); start it from a desktop session.\n",
            stderr);
        return 1;
    case StartPlatform::Xcb:
        // Qt reads this variable while QApplication is being constructed, so setting it later
        // would have no effect.
        qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    case StartPlatform::QtChoice:
        break;
    }
    QApplication app(argc, argv);
    NoteStartupPhase("application");
    EndIdlePaintThreads();
    InstallFontSubstitutes();
    InstallQtTranslations();
    QApplication::setWindowIcon(resources::ProgramIcon());

    return RunMainWindow();
}

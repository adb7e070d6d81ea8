// A small program that puts its own launcher on the desktop when told to: it says
// "ready", waits for a line on its input (the test may delete its file meanwhile), then
// prints each notice the user would see and "done".
#include "Untfun.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    desktop::SetNotifier(
        [](const desktop::Notice& n) { std::printf("notice: %s\n", qPrintable(n.text)); });
    std::puts("ready");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    desktop::CreateDesktopShortcut(QStringLiteral("少儿数学软件-Mavrin工作室"));
    std::puts("done");
    return 0;
}

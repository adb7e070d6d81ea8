// A small copy of the program window that puts its own launcher on the desktop when told
// to: it says "ready", waits for a line on its input (the test may delete its file
// meanwhile), then uses the menu command, prints each notice the user would see and "done".
#include "NoticeBox.h"
#include "Untmath.h"

#include <QAction>
#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TFrmmath window;
    SetNotifier([](const desktop::Notice& n) { std::printf("notice: %s\n", n.text.c_str()); });
    std::puts("ready");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    window.N3->trigger();
    std::puts("done");
    return 0;
}

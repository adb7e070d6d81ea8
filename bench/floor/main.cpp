// The floor for the start-up benchmark: a bare window of the program's size with Qt
// Multimedia loaded and one sound effect, reporting its first paint the same way.
#include "PaintReport.h"

#include <QApplication>
#include <QSoundEffect>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(546, 362);
    new QSoundEffect(&window);
    ReportFirstPaint(&window);
    window.show();
    return app.exec();
}

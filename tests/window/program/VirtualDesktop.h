#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

struct WindowPlace;

// The tests' private desktop (tests/common/virtual-desktop: Xvfb with openbox managing
// it), started for the test and stopped with it.
class VirtualDesktop
{
public:
    VirtualDesktop() = default;
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // The programs the desktop and the test drive it with; empty when all are there.
    static QString MissingTools();

    // Starts the server and the window manager and waits (bounded) until both serve;
    // on failure says why.
    bool Start(QString& why);
    // ":N", for DISPLAY.
    QString Display() const { return display_; }

    // Runs an X client tool on this display, bounded; false when it fails or hangs.
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    // Asks the window manager to close `window` (an id as xdotool prints it) as its close
    // button does; false when the request could not be sent.
    bool RequestClose(const QString& window);
    // Starts `path` in `program` on this display, on the platform Qt chooses, with `env`
    // otherwise, and waits (bounded) until it shows a window: gives the window's id and
    // place, or false saying why (with the program's output) when it ends or shows none.
    bool StartShown(QProcess& program, const QString& path, QProcessEnvironment env,
                    QString& window, WindowPlace& place, QString& why, int timeoutMs);
    // The whole screen, also saved as `path` for a person to look at.
    QImage Screenshot(const QString& path);
    // The `client` part of the screen once it is `ready` and has stopped changing, or the
    // last one taken after five seconds; the whole screen is saved as `path`.
    QImage SteadyScreenshot(const QString& path, const QRect& client,
                            const std::function<bool(const QImage&)>& ready);

private:
    QProcessEnvironment Environment() const;

    QTemporaryDir dir_;
    QString display_;
};

// Where a top-level window's client area is on the screen and whether it is shown.
struct WindowPlace
{
    QRect client;
    bool viewable = false;
};

// Reads xwininfo's report on one window.
WindowPlace ParseWindowInfo(const QString& xwininfo);

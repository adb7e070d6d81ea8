/*
 * Starts a private X desktop through an external launcher and drives it with command line tools,
 * each a child process with a time limit. Start stores the display name that the tools, the
 * started program and the close request all use, so it has to succeed before them. StartShown
 * polls xdotool and xwininfo until the program's window is viewable; the rectangle it yields is
 * what the tests pass to SteadyScreenshot to cut the window out of the screen. Closing a window
 * goes straight to the X server over xcb.
 */
#include "VirtualDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int startTimeoutMs = 60000;
constexpr int toolTimeoutMs = 10000;

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(2000);
}

// Matches only at the start of a report line, so a name is not found inside a longer label: "
// Width: 546" gives 546. Without such a line the result is -1.
int Field(const QString& report, const QString& name)
{
    const QRegularExpression pattern("^\\s*" + QRegularExpression::escape(name) + ":\\s*(-?\\d+)",
                                     QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(report);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

struct XcbDisconnect
{
    // xcb_connect returns an object even when connecting failed, and that one has to be released
    // too.
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Replies and errors are malloc'ed by xcb.
template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// Needs a connection without error, because a failed one has no setup data; RequestClose checks
// that first. On a server with one root, screen 0 skips the loop and gets that root, while screen
// 1 steps past the end, leaves rem at 0 and gets XCB_WINDOW_NONE.
xcb_window_t RootOf(xcb_connection_t* connection, int screen)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return XCB_WINDOW_NONE;
    return screens.data->root;
}

} // namespace

// The path of dir_ tells the launcher which desktop to stop. Members are destroyed after this
// body, so the folder still exists while the launcher works.
VirtualDesktop::~VirtualDesktop()
{
    // Also after a failed or timed-out start, which may have left a server behind.
    QProcess::execute(TOLVI_VIRTUAL_DESKTOP, {"stop", dir_.path()});
}

QString VirtualDesktop::MissingTools()
{
    QStringList missing;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing.join(", ");
}

QProcessEnvironment VirtualDesktop::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir_.path() + "/home");
    env.insert("DISPLAY", display_);
    // These two belong to the desktop the tests were started from: its X cookies and its session
    // bus.
    env.remove("XAUTHORITY");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

bool VirtualDesktop::Start(QString& why)
{
    QProcess launcher;
    launcher.start(TOLVI_VIRTUAL_DESKTOP, {"start", dir_.path(), "1024x768"});
    const bool finished = launcher.waitForFinished(startTimeoutMs);
    if (!finished || launcher.exitStatus() != QProcess::NormalExit || launcher.exitCode() != 0) {
        // After a timeout the launcher is still running, so it is ended before its error text is
        // collected.
        Stop(launcher);
        why = QString::fromLocal8Bit(launcher.readAllStandardError());
        return false;
    }
    // Trimmed because a line end left in the name would become part of DISPLAY.
    display_ = QString::fromLatin1(launcher.readAllStandardOutput()).trimmed();
    return true;
}

bool VirtualDesktop::Run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(toolTimeoutMs)) {
        Stop(tool);
        return false;
    }
    // Filled even when the tool exits with an error code, but left untouched after a timeout.
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The EWMH close request, which openbox answers as it does a click on the close button:
// with WM_DELETE_WINDOW. Unlike Alt+F4 it names the window, so it does not depend on which
// window openbox believes has the focus when it reads the key.
bool VirtualDesktop::RequestClose(const QString& window)
{
    bool isId = false;
    const xcb_window_t id = window.toUInt(&isId);
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, XcbDisconnect> connection(
        xcb_connect(display_.toLatin1().constData(), &screen));
    xcb_connection_t* c = connection.get();
    if (!isId || xcb_connection_has_error(c))
        return false;
    const char name[] = "_NET_CLOSE_WINDOW";
    // The 0 asks the server to create the atom if it does not exist yet, so a null reply means
    // that the request itself failed.
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    const xcb_window_t root = RootOf(c, screen);
    if (!atom || root == XCB_WINDOW_NONE)
        return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom->atom;
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = 2; // from a pager or task bar: the user's own request
    // EWMH wants the message sent to the root window, with the window to close named inside it.
    // The two masks direct it to the client that manages the root's children, the window manager.
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&request));
    // Waits for the server's verdict, which also makes sure the event has left before the
    // connection closes. No error means the server took the event, not that the window has closed.
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(c, sent), &std::free);
    return !error;
}

bool VirtualDesktop::StartShown(QProcess& program, const QString& path, QProcessEnvironment env,
                                QString& window, WindowPlace& place, QString& why, int timeoutMs)
{
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", display_);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(path, {});
    const QString pid = QString::number(program.processId());
    // Each round overwrites `window` and `place`, so they hold a usable result only when this
    // returns true.
    const bool shown = QTest::qWaitFor(
        [&] {
            QString found;
            if (program.state() != QProcess::Running ||
                !Run("xdotool", {"search", "--onlyvisible", "--pid", pid}, &found))
                return false;
            window = found.split('\n', Qt::SkipEmptyParts).value(0);
            QString info;
            // The result can be ignored: a window that vanished since the search yields no
            // viewable state, and the next round searches again.
            Run("xwininfo", {"-id", window}, &info);
            place = ParseWindowInfo(info);
            return place.viewable;
        },
        timeoutMs);
    if (!shown)
        why = "no window of the program was shown: " + QString::fromLocal8Bit(program.readAll());
    return shown;
}

QImage VirtualDesktop::Screenshot(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!Run("import", {"-window", "root", path}))
        return {};
    // One fixed format without alpha lets screenshots be compared with each other pixel by pixel.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QImage VirtualDesktop::SteadyScreenshot(const QString& path, const QRect& client,
                                        const std::function<bool(const QImage&)>& ready)
{
    QImage previous;
    QElapsedTimer clock;
    clock.start();
    // Two successive equal shots are needed, so even a still screen takes at least two rounds. The
    // time is checked only between rounds, and the shot returned at the end may never have been
    // `ready`; callers have to check what they get.
    while (clock.elapsed() < 5000) {
        const QImage shown = Screenshot(path).copy(client);
        if (ready(shown) && shown == previous)
            return shown;
        previous = shown;
        QTest::qWait(50);
    }
    return previous;
}

// A report that lacks the size gives a width and height of -1, an invalid rectangle, and one that
// lacks the map state counts as not viewable.
WindowPlace ParseWindowInfo(const QString& xwininfo)
{
    WindowPlace place;
    place.client =
        QRect(Field(xwininfo, "Absolute upper-left X"), Field(xwininfo, "Absolute upper-left Y"),
              Field(xwininfo, "Width"), Field(xwininfo, "Height"));
    place.viewable = xwininfo.contains("Map State: IsViewable");
    return place;
}
